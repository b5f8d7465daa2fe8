/*
 * Drives the local advert service through loading, showing, closing and failing, counting frames
 * of a sixtieth of a second against its waits of 0.1 s for a load and 2 s on screen. A load or
 * show call returns at once, and its completion or events reach the handlers on a later frame, so
 * the tests call, step the scene, then look at what the handlers noted. The advert event lines and
 * the log serve as a second record of the same steps. The last tests also call update directly,
 * without a scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/services/local_advert_service.h"
#include "services_fixture.h"

namespace platform::services_test {
namespace {

using AdResult = Result<std::shared_ptr<Advert>>;

std::vector<std::string> advert_actions() {
    std::vector<std::string> out;
    for (const auto& line : EventLog::lines("advert")) out.push_back(line["action"]);
    return out;
}

class AdvertTest : public ServicesTest {
  protected:
    std::shared_ptr<LocalAdvertService> make(LocalAdvertService::Settings settings = {}) {
        return LocalAdvertService::create_in(scene_, settings);
    }

    /// Loads `unit` and runs frames until the completion arrives (at most one real second).
    std::optional<AdResult> load(AdvertService& service, const std::string& unit,
                                 int* frames_taken = nullptr) {
        // Empty means no answer yet, which keeps a load that never completes apart from one that
        // completes with an error; the loop stops on either kind of answer.
        std::optional<AdResult> got;
        service.load(unit, AdRequest{{"sword", "dojo"}}, [&](AdResult r) { got = std::move(r); });
        int n = 0;
        while (!got && n < 60) {
            frames(1);
            ++n;
        }
        if (frames_taken) *frames_taken = n;
        return got;
    }

    // Returns null after recording a failure, since the fatal ASSERT macros cannot be used in a
    // function that returns a value. Callers must therefore check the pointer with their own
    // ASSERT before using it.
    std::shared_ptr<Advert> loaded(AdvertService& service, const std::string& unit) {
        auto got = load(service, unit);
        if (!got || !got->has_value()) {
            ADD_FAILURE() << "advert " << unit << " did not load";
            return nullptr;
        }
        return got->value();
    }
};

TEST_F(AdvertTest, LoadCompletesOnALaterFrameAfterATenthOfARealSecond) {
    auto service = make();
    std::optional<AdResult> got;
    service->load("house-1", AdRequest{{"sword"}}, [&](AdResult r) { got = std::move(r); });
    EXPECT_FALSE(got) << "never inside the call";
    EXPECT_EQ(service->requests_in_flight(), 1u);
    // Five frames add up to 5/60, about 0.083 s; the sixth brings the wait to 0.1 s and the answer
    // with it.
    frames(5);
    EXPECT_FALSE(got) << "5 frames are less than 0.1 s";
    frames(1);
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->has_value()) << got->error();
    EXPECT_TRUE(got->value()->can_show());
    EXPECT_EQ(got->value()->ad_unit_id(), "house-1");
    EXPECT_EQ(service->requests_in_flight(), 0u);

    const auto lines = EventLog::lines("advert");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["action"], "load");
    EXPECT_EQ(lines[0]["unit"], "house-1");
    EXPECT_EQ(lines[0]["keywords"], nlohmann::json::array({"sword"}));
    EXPECT_EQ(lines[1]["action"], "loaded");
    EXPECT_EQ(lines[1]["unit"], "house-1");
}

// Asks for a load from one of its hooks, once, and notes the frames of the ask and the answer.
class Asker : public Cloneable<Asker, Behaviour> {
  public:
    enum class Hook { FirstFrame, PhysicsStep, EveryFrame, AfterFrame };
    AdvertService* service = nullptr;
    Hook hook = Hook::EveryFrame;
    // Frame numbers, with -1 for not yet. asked_in also serves as the once-only guard in ask.
    std::int64_t asked_in = -1, answered_in = -1;

  protected:
    void on_first_frame() override { ask(Hook::FirstFrame); }
    void on_physics_step() override { ask(Hook::PhysicsStep); }
    void on_update() override { ask(Hook::EveryFrame); }
    void on_after_update() override { ask(Hook::AfterFrame); }

  private:
    void ask(Hook from) {
        if (from != hook || asked_in >= 0) return;
        asked_in = time().frame_count();
        // The handler holds a plain pointer to this component, so the component has to stay alive
        // until the answer has come.
        service->load("house-1", {}, [this](AdResult) { answered_in = time().frame_count(); });
    }
};

TEST_F(AdvertTest, LoadAskedForInAnyHookIsAnsweredOnTheNextFrameEvenWithNoWait) {
    const struct {
        const char* name;
        Asker::Hook hook;
    } cases[] = {{"first frame", Asker::Hook::FirstFrame},
                 {"physics step", Asker::Hook::PhysicsStep},
                 {"every frame", Asker::Hook::EveryFrame},
                 {"after frame", Asker::Hook::AfterFrame}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // With no wait to run down, the remaining delay is the rule under test: the answer comes
        // one frame after the ask, whichever part of the frame the ask came from.
        auto service = make({.load_seconds = 0.0f});
        auto& asker = scene_.create(c.name).add_component<Asker>();
        asker.service = service.get();
        asker.hook = c.hook;
        frames(1, 0.05f);  // long enough for a physics step
        ASSERT_GE(asker.asked_in, 1);
        EXPECT_EQ(asker.answered_in, -1);
        frames(1, 0.05f);
        EXPECT_EQ(asker.answered_in, asker.asked_in + 1);
        // The answer has arrived by now, so no pending load still points at the asker when it is
        // destroyed.
        scene_.destroy(asker.game_object());
        frames(1);
    }
}

TEST_F(AdvertTest, InitializeCompletesOnALaterFrame) {
    auto service = make();
    std::optional<Status> status;
    service->initialize([&](Status s) { status = s; });
    EXPECT_FALSE(status);
    EXPECT_FALSE(service->initialized());
    frames(1);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->is_ok());
    EXPECT_TRUE(service->initialized());
}

TEST_F(AdvertTest, ShownAdvertCoversTheScreenAndClosesAfterTwoRealSecondsAtTimeScaleZero) {
    auto service = make();
    auto ad = loaded(*service, "house-1");
    ASSERT_TRUE(ad);
    std::vector<std::string> events;
    ad->on_opened = [&] { events.push_back("opened"); };
    ad->on_impression = [&] { events.push_back("impression"); };
    ad->on_closed = [&] { events.push_back("closed"); };

    // Stopping game time shows that the advert's two seconds are counted in real time: the close
    // still comes while time() stands still.
    scene_.time().set_time_scale(0.0f);
    const double game_time = scene_.time().time();
    ad->show();
    EXPECT_TRUE(service->showing());
    EXPECT_EQ(service->showing_unit(), "house-1");
    EXPECT_EQ(service->shown_count(), 1);
    EXPECT_FALSE(ad->can_show()) << "an advert shows once";
    EXPECT_EQ(advert_actions().back(), "shown");
    EXPECT_TRUE(events.empty()) << "events arrive on a later frame";

    frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression"}));
    // With the frame above this makes 119, or about 1.983 s, which leaves one frame of 1/60 s
    // before the close.
    frames(118);
    EXPECT_TRUE(service->showing()) << "119 frames are less than 2 s";
    EXPECT_NEAR(service->seconds_until_close(), 1.0f / 60.0f, 1e-4f);
    frames(1);
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(service->showing_unit(), "");
    EXPECT_EQ(events.back(), "closed");
    EXPECT_EQ(advert_actions(), (std::vector<std::string>{"load", "loaded", "shown", "closed"}));
    EXPECT_EQ(service->shown_count(), 1);
    EXPECT_EQ(scene_.time().time(), game_time) << "the game stayed paused";

    auto second = loaded(*service, "house-2");
    ASSERT_TRUE(second);
    second->show();
    EXPECT_EQ(service->shown_count(), 2);
}

TEST_F(AdvertTest, RewardedAdvertWatchedToItsEndEarnsItsRewardBeforeClosing) {
    auto service = make();
    // Written out instead of using the load helper, whose request leaves the format at its
    // default, an interstitial.
    std::optional<AdResult> got;
    AdRequest request;
    request.format = AdFormat::Rewarded;
    service->load("house-rewarded", request, [&](AdResult r) { got = std::move(r); });
    frames(6);
    ASSERT_TRUE(got && got->has_value());
    std::shared_ptr<Advert> ad = got->value();
    EXPECT_EQ(ad->format(), AdFormat::Rewarded);
    EXPECT_EQ(EventLog::lines("advert").front()["format"], "rewarded");
    std::vector<std::string> events;
    ad->on_earned_reward = [&] { events.push_back("reward"); };
    ad->on_closed = [&] { events.push_back("closed"); };
    ad->show();
    // Sixty frames are 1 s, half of the showing time. The next sixty reach 2 s, by which the
    // reward and the close have both arrived, in that order.
    frames(60);
    EXPECT_TRUE(events.empty()) << "no reward before the advert has played";
    frames(60);
    EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));

    // An interstitial earns nothing; a rewarded advert taken off screen early earns nothing.
    auto interstitial = loaded(*service, "house-1");
    ASSERT_TRUE(interstitial);
    EXPECT_EQ(interstitial->format(), AdFormat::Interstitial);
    bool rewarded = false;
    interstitial->on_earned_reward = [&] { rewarded = true; };
    interstitial->show();
    frames(130);
    EXPECT_FALSE(rewarded);
    // Emptied so that the check below can pass only on the new answer, not on the one left from
    // the first load.
    got.reset();
    service->load("house-rewarded", request, [&](AdResult r) { got = std::move(r); });
    frames(6);
    ASSERT_TRUE(got && got->has_value());
    got->value()->on_earned_reward = [&] { rewarded = true; };
    got->value()->show();
    // Half a second in, the advert is destroyed; the 130 frames after that run well past the
    // moment it would have played to its end.
    frames(30);
    got->value()->destroy();
    frames(130);
    EXPECT_FALSE(rewarded);
}

TEST_F(AdvertTest, ShowingADestroyedOrAlreadyShownAdvertDoesNothingAndWarns) {
    const struct {
        const char* name;
        bool destroy;
        const char* warning;
    } cases[] = {{"shown", false, "already shown"}, {"destroyed", true, "destroyed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto service = make();
        auto ad = loaded(*service, "house-1");
        ASSERT_TRUE(ad);
        if (c.destroy) {
            ad->destroy();
            EXPECT_FALSE(ad->can_show());
        } else {
            ad->show();
            frames(130);  // shown and closed again
        }
        // Taken before the refused show because the cases differ: the advert already shown has
        // counted once, the destroyed one not at all.
        const int shown = service->shown_count();
        log_->clear();
        ad->show();
        EXPECT_EQ(warnings(c.warning), 1);
        EXPECT_FALSE(service->showing());
        EXPECT_EQ(service->shown_count(), shown);
    }
}

TEST_F(AdvertTest, HandlersThatDestroyTheAdvertAndDropItsLastReferenceAreSafe) {
    auto service = make();
    // Closed: the game destroys the advert and lets go of it from inside the handler.
    auto ad = loaded(*service, "house-1");
    ASSERT_TRUE(ad);
    // The handlers capture a text by value and read it after the destroy, as game handlers do;
    // under the address sanitizer a handler freed while it runs shows up here.
    const std::string note(64, 'x');
    // Each of the two handlers adds 64 after dropping its advert, so the 128 checked at the end
    // proves that both ran through to their last line.
    std::size_t read_after = 0;
    int closed = 0;
    // ad is captured by reference, so the reset empties the test's own pointer, while note is a
    // copy stored inside the handler. Reading it last needs the handler object to outlive the
    // advert's destruction and the loss of the test's reference.
    ad->on_closed = [&, note] {
        ++closed;
        ad->destroy();
        ad.reset();
        read_after += note.size();
    };
    ad->show();
    frames(121);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad);
    EXPECT_FALSE(service->showing());

    // Opened: destroying the advert on screen takes it down; later events are not called.
    auto other = loaded(*service, "house-2");
    ASSERT_TRUE(other);
    int impressions = 0, closes = 0;
    // Opened and impression are due on the same frame, so destroying the advert here has to hold
    // back an event that is next in line as well as the later close.
    other->on_opened = [&, note] {
        other->destroy();
        other.reset();
        read_after += note.size();
    };
    other->on_impression = [&] { ++impressions; };
    other->on_closed = [&] { ++closes; };
    other->show();
    frames(1);
    EXPECT_FALSE(service->showing());
    frames(150);
    EXPECT_EQ(impressions, 0);
    EXPECT_EQ(closes, 0);
    const auto lines = EventLog::lines("advert");
    EXPECT_EQ(lines.back()["action"], "closed");
    EXPECT_EQ(lines.back()["reason"], "destroyed");
    EXPECT_EQ(read_after, 128u);
}

TEST_F(AdvertTest, SecondAdvertFailsToShowWhileOneIsOnScreenAndCanShowAfter) {
    auto service = make();
    auto first = loaded(*service, "house-1");
    auto second = loaded(*service, "house-2");
    ASSERT_TRUE(first && second);
    std::vector<std::string> failures;
    second->on_failed_to_show = [&](std::string e) { failures.push_back(e); };
    first->show();
    // The refusal does not use the advert up: it is reported through on_failed_to_show on a later
    // frame, and can_show stays true for another try.
    second->show();
    EXPECT_TRUE(failures.empty());
    frames(1);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("another advert"), std::string::npos);
    EXPECT_EQ(service->showing_unit(), "house-1");
    EXPECT_TRUE(second->can_show());
    // Together with the frame above, 121 frames pass since the first show, one more than its 2 s
    // need, so the screen is free.
    frames(120);
    second->show();
    EXPECT_EQ(service->showing_unit(), "house-2");
    EXPECT_EQ(service->shown_count(), 2);
}

TEST_F(AdvertTest, FailingLoadGivesAnErrorLogsItOnceAndHandsOutNoAdvert) {
    const struct {
        const char* name;
        bool by_setting;
    } cases[] = {{"setting", true}, {"test call", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with no event lines, since the action list below is compared whole and
        // would otherwise include those of the case before.
        EventLog::capture_in_memory();
        log_->clear();
        auto service = make({.fail_loads = c.by_setting});
        if (!c.by_setting) service->set_fail_loads(true);
        int frames_taken = 0;
        auto got = load(*service, "house-1", &frames_taken);
        ASSERT_TRUE(got);
        EXPECT_FALSE(got->has_value());
        EXPECT_FALSE(got->error().empty());
        EXPECT_EQ(frames_taken, 6) << "a failure takes as long as a load";
        EXPECT_EQ(warnings(got->error()), 1);
        EXPECT_EQ(advert_actions(), (std::vector<std::string>{"load", "failed"}));
        EXPECT_EQ(EventLog::lines("advert").back()["error"], got->error());
        frames(200);
        EXPECT_FALSE(service->showing());
        EXPECT_EQ(service->shown_count(), 0);
        EXPECT_EQ(warnings(got->error()), 1) << "logged once";

        service->set_fail_loads(false);
        auto again = load(*service, "house-1");
        ASSERT_TRUE(again);
        EXPECT_TRUE(again->has_value()) << "loads succeed again";
    }
}

TEST_F(AdvertTest, EmptyAdUnitIdFailsNamingIt) {
    auto service = make();
    auto got = load(*service, "");
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->has_value());
    EXPECT_NE(got->error().find("ad unit id is empty"), std::string::npos);
}

TEST_F(AdvertTest, ThrowingHandlerIsLoggedAndTheFrameGoesOn) {
    auto service = make();
    // The exception has to stop at the service: it is turned into one error message and does not
    // come out of the frame that ran the handler.
    service->load("house-1", {}, [](AdResult) { throw std::runtime_error("handler broke"); });
    EXPECT_NO_THROW(frames(10));
    EXPECT_EQ(errors("handler broke"), 1);
    auto ad = loaded(*service, "house-2");
    EXPECT_TRUE(ad) << "the service keeps working";
}

TEST_F(AdvertTest, ServiceGoneBeforeTheSceneOrTheAdvert) {
    auto service = make();
    auto ad = loaded(*service, "house-1");
    ASSERT_TRUE(ad);
    bool answered = false;
    service->load("house-2", {}, [&](AdResult) { answered = true; });
    // Drops the test's reference while one advert is loaded and another load is pending. The
    // checks below rely on neither the scene nor the loaded advert keeping the service alive.
    service.reset();
    EXPECT_NO_THROW(frames(20));
    EXPECT_FALSE(answered) << "a service that is gone answers nothing";
    EXPECT_FALSE(ad->can_show());
    ad->show();
    EXPECT_EQ(warnings("service is gone"), 1);
}

TEST_F(AdvertTest, ServiceOutlivingItsSceneFinishesWhatWasAskedWhenUpdatedByHand) {
    std::shared_ptr<LocalAdvertService> service;
    int answers = 0;
    bool got_advert = false;
    {
        Scene scene;
        for (int i = 0; i < 30; ++i) scene.step(1.0f / 60.0f);
        service = LocalAdvertService::create_in(scene);  // joins a scene already running
        scene.step(1.0f / 60.0f);
        service->load("house-1", {}, [&](AdResult r) {
            ++answers;
            got_advert = r.has_value();
        });
    }
    // The scene is gone by now, so time passes just through these calls: 0.05 s leaves the load
    // waiting, and the second 0.05 s completes it.
    service->update(0.05f);
    EXPECT_EQ(answers, 0);
    service->update(0.05f);
    EXPECT_EQ(answers, 1);
    EXPECT_TRUE(got_advert);
}

TEST_F(AdvertTest, UpdateDrivesTheServiceWithoutAScene) {
    LocalAdvertService service;
    std::optional<AdResult> got;
    service.load("house-1", {}, [&](AdResult r) { got = std::move(r); });
    service.update(0.05f);
    EXPECT_FALSE(got);
    service.update(0.05f);
    ASSERT_TRUE(got && got->has_value());
    got->value()->show();
    // Showing time is counted from the show call, not from the load: 1.99 s falls short of two
    // seconds and the last 0.01 s closes the advert.
    service.update(1.99f);
    EXPECT_TRUE(service.showing());
    service.update(0.01f);
    EXPECT_FALSE(service.showing());
}

}  // namespace
}  // namespace platform::services_test
