/*
 * Runs an AdvertManager in a headless scene against the local advert service and judges it by
 * captured log lines, advert event-log lines and the service's counters. The manager sends its
 * loads on its first frame, and answers arrive only as the scene steps, so the tests step or
 * settle between a request and the state they check. An interstitial request with an advert held
 * counts down from 2 and shows at 0, while one without an advert only asks for a load and leaves
 * the countdown alone. The rewarded tests follow the callback, which reports whether the advert
 * was earned.
 */
#include "ads/advert_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"
#include "platform/core/game_object.h"

namespace dojo::testing {
namespace {

constexpr const char* kUnit = "ca-app-pub-0000000000000000/0000000000";

class AdmobManagerTest : public AdsTest {
  protected:
    // Sets the unit and keyword before any frame has run, because the first frame loads with the
    // values it finds then.
    AdvertManager& add_manager(platform::Scene& scene) {
        AdvertManager& m = scene.create("AdmobManager").add_component<AdvertManager>();
        m.interstitial_unit_id = kUnit;
        m.keyword = "game";
        return m;
    }
    /// The manager after its first frame, with its first advert loaded.
    AdvertManager& ready_manager() {
        AdvertManager& m = add_manager(scene_);
        // The load goes out in the first frame that settle runs before it starts polling; polled
        // any earlier, nothing would be in flight.
        settle();
        return m;
    }
};

TEST_F(AdmobManagerTest, CreatedWithCountdownTwoAndPublishedAsTheInstance) {
    AdvertManager& m = add_manager(scene_);
    EXPECT_EQ(m.requests_to_skip, 2);
    EXPECT_EQ(AdvertManager::instance.get(), &m);
    EXPECT_TRUE(advert_actions().empty()) << "nothing is loaded before the first frame";
}

TEST_F(AdmobManagerTest, FirstFrameInitialisesTheServiceAndLoadsForTheUnitWithTheKeyword) {
    add_manager(scene_);
    frames(1);
    EXPECT_EQ(infos("Loading the interstitial ad."), 1);
    const auto loads = platform::EventLog::lines("advert");
    // One frame sends the request but brings no answer, so "load" is the only line. The assert
    // stops the test before loads[0] could index an empty list.
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_EQ(loads[0]["action"], "load");
    EXPECT_EQ(loads[0]["unit"], kUnit);
    EXPECT_EQ(loads[0]["keywords"], nlohmann::json::array({"game"}));

    settle();
    EXPECT_TRUE(adverts_->initialized());
    EXPECT_EQ(infos(std::string("Interstitial ad loaded with response : ") + kUnit), 1);
    EXPECT_EQ(errors(), 0);
    EXPECT_EQ(adverts_->shown_count(), 0) << "loading never shows";
}

// With an advert held the countdown goes 2, 1, 0 over two requests, and the third shows and sets
// it back to 2.
TEST_F(AdmobManagerTest, EveryThirdRequestShowsAndTheCountdownStartsAgain) {
    AdvertManager& m = ready_manager();

    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 0);
    EXPECT_EQ(m.requests_to_skip, 1);
    settle();
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 0);
    EXPECT_EQ(m.requests_to_skip, 0);
    settle();
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1) << "the third request shows";
    EXPECT_EQ(m.requests_to_skip, 2);
    EXPECT_EQ(adverts_->showing_unit(), kUnit);

    // The shown advert is used up: the next request only asks for a fresh one.
    frames(180);  // the house advert closes after 2 s
    // Counted once the advert has closed, so the one extra load below can only come from the
    // request itself.
    const int loads_before = advert_count("load");
    m.show_interstitial();
    EXPECT_EQ(advert_count("load"), loads_before + 1);
    EXPECT_EQ(m.requests_to_skip, 2);
    settle();

    // Ready again: two skipped, then the third shows.
    m.show_interstitial();
    // These two requests take the countdown from 2 to 0 without showing, which leaves the next one
    // to show.
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1);
    EXPECT_EQ(m.requests_to_skip, 0);
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 2);
    EXPECT_EQ(m.requests_to_skip, 2);
}

TEST_F(AdmobManagerTest, FailedLoadLogsTheErrorAndARequestThenOnlyAsksAgain) {
    // Set before the manager's first frame, so that its very first load already fails.
    adverts_->set_fail_loads(true);
    AdvertManager& m = add_manager(scene_);
    settle();
    EXPECT_EQ(errors("interstitial ad failed to load an ad with error : "
                     "no advert available (loads are set to fail)"),
              1);
    EXPECT_EQ(errors(), 1);
    EXPECT_EQ(infos("Interstitial ad loaded"), 0);

    // Includes 0, where a held advert would show at once, and a negative count: without an advert
    // the countdown must not matter.
    for (int countdown : {2, 1, 0, -3}) {
        SCOPED_TRACE("countdown " + std::to_string(countdown));
        m.requests_to_skip = countdown;
        const int loads_before = advert_count("load");
        m.show_interstitial();
        EXPECT_EQ(m.requests_to_skip, countdown)
            << "a request without an advert leaves the countdown";
        EXPECT_EQ(advert_count("load"), loads_before + 1) << "it asks for a new one";
        settle();
        EXPECT_EQ(adverts_->shown_count(), 0);
    }
    // One failure from the first frame plus one for each of the four countdowns makes 5.
    EXPECT_EQ(errors("interstitial ad failed to load"), 5) << "one line per failed load";

    // The next request after the network comes back finds an advert on the retry.
    adverts_->set_fail_loads(false);
    // At 0 the first request finds no advert and only loads, leaving the countdown at 0, so the
    // second one shows straight away.
    m.requests_to_skip = 0;
    m.show_interstitial();
    settle();
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1);
}

TEST_F(AdmobManagerTest, RequestWhileTheLoadIsPendingAsksAgainAndKeepsOneAdvert) {
    AdvertManager& m = add_manager(scene_);
    frames(1);                                      // first frame: the load is on its way
    ASSERT_EQ(adverts_->requests_in_flight(), 2u);  // initialise and load
    m.show_interstitial();
    EXPECT_EQ(m.requests_to_skip, 2);
    EXPECT_EQ(advert_count("load"), 2);
    EXPECT_EQ(adverts_->shown_count(), 0);

    settle();
    EXPECT_EQ(advert_count("loaded"), 2);
    // Both answers came back; one advert is kept and it serves the third request.
    m.show_interstitial();
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 0);
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(AdmobManagerTest, LoadingDropsTheHeldAdvertFirst) {
    AdvertManager& m = ready_manager();
    // At 0 a held advert would show on the next request, so a shown count still at 0 proves that
    // loading dropped it.
    m.requests_to_skip = 0;
    m.load_interstitial();
    EXPECT_EQ(infos("Loading the interstitial ad."), 2);
    m.show_interstitial();  // the old advert is gone, the new one not yet here
    EXPECT_EQ(adverts_->shown_count(), 0);
    EXPECT_EQ(m.requests_to_skip, 0);
    settle();
    m.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1);
}

TEST_F(AdmobManagerTest, AdvertNoticesLogTheirLineAndClosingLoadsTheNextAdvert) {
    // The loads field is how many load requests the notice itself must add.
    struct Case {
        void (AdvertManager::*notice)();
        const char* line;
        int loads;
    };
    const Case cases[] = {
        {&AdvertManager::handle_ad_loaded, "HandleAdLoaded event received", 0},
        {&AdvertManager::handle_ad_opened, "HandleAdOpened event received", 0},
        {&AdvertManager::handle_ad_closed, "HandleAdClosed event received", 1},
    };
    AdvertManager& m = ready_manager();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const int loads_before = advert_count("load");
        (m.*c.notice)();
        // The count runs from the start of the test, so 1 also shows that the real load in
        // ready_manager did not write the "HandleAdLoaded" line.
        EXPECT_EQ(infos(c.line), 1);
        EXPECT_EQ(advert_count("load"), loads_before + c.loads);
        settle();
    }
    EXPECT_EQ(m.requests_to_skip, 2);
    EXPECT_EQ(adverts_->shown_count(), 0);
}

TEST_F(AdmobManagerTest, ManagerRemovedWhileItsLoadRunsIgnoresTheAnswer) {
    AdvertManager& m = add_manager(scene_);
    frames(1);
    // Destroyed after the load was sent but before its answer. The service still records "loaded",
    // yet the manager logs nothing and the instance is empty; m must not be used from here on.
    scene_.destroy(m.game_object());
    settle();
    EXPECT_EQ(advert_count("loaded"), 1);
    EXPECT_EQ(infos("Interstitial ad loaded with response"), 0);
    EXPECT_FALSE(AdvertManager::instance);
}

TEST_F(AdmobManagerTest, CopyStartsItsOwnCountdownAndNeverSharesTheAdvert) {
    AdvertManager& original = ready_manager();
    // Differs from the starting value of 2, so the check on the copy shows that the countdown is
    // not carried over. It also lets the original show on its next request.
    original.requests_to_skip = 0;
    AdvertManager* copy = scene_.spawn(original.game_object()).get_component<AdvertManager>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(AdvertManager::instance.get(), copy) << "the last one created wins";
    EXPECT_EQ(copy->interstitial_unit_id, kUnit);
    EXPECT_EQ(copy->keyword, "game");
    EXPECT_EQ(copy->requests_to_skip, 2);

    copy->requests_to_skip = 0;
    copy->show_interstitial();  // the copy holds no advert yet: it only asks for one
    EXPECT_EQ(adverts_->shown_count(), 0);
    original.show_interstitial();
    EXPECT_EQ(adverts_->shown_count(), 1) << "the original's advert is still its own";
}

// A plain TEST, since the AdsTest fixture would install the local advert service that has to be
// absent here.
TEST(AdmobManagerWithoutAdverts, LogsOneErrorAndDoesNothing) {
    auto log = std::make_shared<platform::MemorySink>();
    platform::Log::add_sink(log);
    for (bool with_module : {false, true}) {
        SCOPED_TRACE(with_module ? "services without adverts" : "no services module");
        log->clear();
        platform::Scene scene;
        if (with_module) scene.add_module<platform::ServicesModule>(platform::Services{});
        AdvertManager& m = scene.create("AdmobManager").add_component<AdvertManager>();
        m.interstitial_unit_id = kUnit;
        for (int i = 0; i < 10; ++i) scene.step(1.0f / 60.0f);
        for (int i = 0; i < 4; ++i) m.show_interstitial();
        m.handle_ad_closed();
        // Ten frames, four requests and a closing notice, which would otherwise start a load, must
        // together give a single error.
        EXPECT_EQ(log->count(platform::LogLevel::Error), 1);
        EXPECT_EQ(log->count(platform::LogLevel::Error, "no advert service"), 1);
        EXPECT_EQ(log->count(platform::LogLevel::Info, "Loading the interstitial ad."), 0);
        EXPECT_EQ(m.requests_to_skip, 2);
    }
    // The sink list outlives this test, so the sink is taken off again by hand, as the fixture's
    // TearDown does elsewhere.
    platform::Log::remove_sink(log);
}

}  // namespace
}  // namespace dojo::testing

namespace dojo::testing {
namespace {

constexpr const char* kRewardedUnit = "ca-app-pub-0000000000000000/0000000001";

class RewardedAdvertTest : public AdsTest {
  protected:
    // Sets both units, so settle waits for the interstitial and the rewarded load; an empty
    // rewarded unit leaves only the first.
    AdvertManager& ready_manager(const char* rewarded_unit = kRewardedUnit) {
        AdvertManager& m = scene_.create("AdmobManager").add_component<AdvertManager>();
        m.interstitial_unit_id = "ca-app-pub-0000000000000000/0000000000";
        m.rewarded_unit_id = rewarded_unit;
        settle();
        return m;
    }
    // Shows the rewarded advert and runs until it has closed; what the closing said.
    std::vector<bool> watch(AdvertManager& m) {
        std::vector<bool> closings;
        // EXPECT rather than ASSERT, because a gtest ASSERT cannot be used in a function that
        // returns a value. The callback writes to a local by reference, so the advert has to close
        // before this returns: 130 frames are about 2.2 s, just past the 2 s it stays up.
        EXPECT_TRUE(m.show_rewarded([&](bool earned) { closings.push_back(earned); }));
        frames(130);
        return closings;
    }
};

TEST_F(RewardedAdvertTest, WatchedToItsEndItEarnsAndTheNextOneLoads) {
    AdvertManager& m = ready_manager();
    ASSERT_TRUE(m.rewarded_ready()) << "loaded on the first frame";
    // Comparing the whole list also checks that the callback ran exactly once.
    EXPECT_EQ(watch(m), std::vector<bool>{true});
    settle();
    EXPECT_TRUE(m.rewarded_ready()) << "a fresh one for the next offer";
    EXPECT_EQ(adverts_->shown_count(), 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RewardedAdvertTest, NoneReadyShowsNothingAndAsksForOne) {
    adverts_->set_fail_loads(true);
    AdvertManager& m = ready_manager();
    EXPECT_FALSE(m.rewarded_ready());
    EXPECT_EQ(errors("rewarded ad failed to load"), 1);
    adverts_->set_fail_loads(false);
    bool called = false;
    // A refused request returns false and drops its callback: the load it starts succeeds during
    // settle, yet called stays false.
    EXPECT_FALSE(m.show_rewarded([&](bool) { called = true; }));
    settle();
    EXPECT_TRUE(m.rewarded_ready());
    EXPECT_FALSE(called);
}

TEST_F(RewardedAdvertTest, ShowFailingBehindAnotherAdvertClosesUnearnedAndKeepsIt) {
    AdvertManager& m = ready_manager();
    m.requests_to_skip = 0;
    m.show_interstitial();  // on screen now
    std::vector<bool> closings;
    // Returns true because an advert is held; that it could not be shown comes later, through the
    // callback.
    ASSERT_TRUE(m.show_rewarded([&](bool earned) { closings.push_back(earned); }));
    frames(2);
    // Two frames are far short of the 2 s the interstitial stays up, so this closing is the failed
    // show and not the end of a viewing.
    EXPECT_EQ(closings, std::vector<bool>{false});
    frames(130);
    EXPECT_TRUE(m.rewarded_ready()) << "still loaded for the next press";
}

TEST_F(RewardedAdvertTest, WithoutARewardedUnitNoneIsLoaded) {
    AdvertManager& m = ready_manager("");
    EXPECT_FALSE(m.rewarded_ready());
    EXPECT_EQ(advert_count("load"), 1) << "the interstitial alone";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace dojo::testing
