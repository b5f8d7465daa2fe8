/*
 * Sends analytics events through a scene and compares what comes out with a table written by hand.
 * The table's order matters: the first test derives each expected value from the row's index, and
 * the second matches the catalogue to it row by row. One test reads the event log, another the
 * fixture's analytics service, so both ends of a send are covered. The last test leaves the
 * fixture out and builds scenes that have no analytics service.
 */
#include "ads/analytics_events.h"

#include <gtest/gtest.h>

#include <string>

#include "ads_fixture.h"

namespace dojo::testing {
namespace {

// The names the dashboards are keyed on, written out here so a typo in the catalogue shows.
struct Expected {
    AnalyticsEvent event;
    const char* name;
    const char* param;
};
const Expected kExpected[] = {
    {kStartStory, "start_story", "level"},         {kStartBattle, "start_battle", "mode_id"},
    {kStartBossFight, "start_bossfight", "level"}, {kLevelCompleted, "level_completed", "level"},
    {kLevelFailed, "level_failed", "level"},       {kBeltAwarded, "Belt", "Level"},
    {kOpenInventory, "open_inventory", "level"},   {kSetHeadItem, "set_head_item", "itemId"},
    {kSetWeaponItem, "set_weapon_item", "itemId"},
};

using AnalyticsEventsTest = AdsTest;

TEST_F(AnalyticsEventsTest, EveryCatalogueEventGoesOutWithItsExactNameAndParameter) {
    // Row i is sent with i - 2, so the values run through negative, zero and positive: row 0 sends
    // -2, row 2 sends 0 and row 8 sends 6. A mixed-up order would show in the value too.
    int value = -2;
    for (const Expected& e : kExpected) send_event(scene_, e.event, value++);

    const auto lines = platform::EventLog::lines("analytics");
    ASSERT_EQ(lines.size(), std::size(kExpected));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(kExpected[i].name);
        EXPECT_EQ(lines[i]["name"], kExpected[i].name);
        EXPECT_EQ(lines[i]["param"], kExpected[i].param);
        EXPECT_EQ(lines[i]["value"], static_cast<int>(i) - 2);
    }
    EXPECT_EQ(errors(), 0);
}

TEST(AnalyticsCatalogue, ListsEachEventOnceInTableOrder) {
    // Stops here on a size mismatch, as the loop indexes both tables with the same i.
    ASSERT_EQ(kAnalyticsEvents.size(), std::size(kExpected));
    for (std::size_t i = 0; i < kAnalyticsEvents.size(); ++i) {
        EXPECT_EQ(kAnalyticsEvents[i].name, kExpected[i].name);
        EXPECT_EQ(kAnalyticsEvents[i].parameter, kExpected[i].param);
    }
}

TEST_F(AnalyticsEventsTest, NameAndParameterFormSendsTheGivenValues) {
    send_event(scene_, "level_completed", "level", 3);
    ASSERT_EQ(analytics_->sent().size(), 1u);
    EXPECT_EQ(analytics_->sent()[0].name, "level_completed");
    EXPECT_EQ(analytics_->sent()[0].param, "level");
    EXPECT_EQ(analytics_->sent()[0].value, 3);
}

// The only test of this program that sends without a service, so the once-a-run error is its own.
TEST(AnalyticsEventsWithoutService, DropsEventsWithOneErrorForTheWholeRun) {
    auto log = std::make_shared<platform::MemorySink>();
    platform::Log::add_sink(log);
    {
        platform::Scene no_analytics;
        // A services module that holds no analytics service; the scene further down has no
        // services module at all. Both must drop the event.
        no_analytics.add_module<platform::ServicesModule>(platform::Services{});
        send_event(no_analytics, kStartStory, 1);
        send_event(no_analytics, kLevelFailed, 1);
        platform::Scene no_services;
        send_event(no_services, kBeltAwarded, 2);
    }
    EXPECT_EQ(log->count(platform::LogLevel::Error), 1);
    // Three events are dropped but only the first, start_story, is reported.
    EXPECT_EQ(log->count(platform::LogLevel::Error, "start_story"), 1);
    platform::Log::remove_sink(log);
}

}  // namespace
}  // namespace dojo::testing
