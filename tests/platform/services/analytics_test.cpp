/*
 * Exercises the local analytics service: each accepted send leaves one event log line, one info
 * line and one entry in sent(), while a send with an empty name leaves only a warning. The fixture
 * captures the log and the event log in memory, so the tests read back what a send produced. The
 * last test ties the event log's clock to the scene and steps frames to check the time stamped on
 * a line.
 */
#include <gtest/gtest.h>

#include "platform/services/local_analytics.h"
#include "services_fixture.h"

namespace platform::services_test {
namespace {

using AnalyticsTest = ServicesTest;

TEST_F(AnalyticsTest, EachSendIsOneEventLogLineInOrderWithItsFields) {
    LocalAnalytics analytics;
    // Sends go through the interface, as a caller would make them, while sent() is read from the
    // concrete class.
    AnalyticsService& service = analytics;
    service.send("start_story", "level", 0);
    service.send("fight_won", "points", 1250);
    service.send("coins_spent", "amount", -30);

    const auto lines = EventLog::lines("analytics");
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* name;
        const char* param;
        int value;
    } expected[] = {
        {"start_story", "level", 0}, {"fight_won", "points", 1250}, {"coins_spent", "amount", -30}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lines[i]["name"], expected[i].name);
        EXPECT_EQ(lines[i]["param"], expected[i].param);
        EXPECT_EQ(lines[i]["value"], expected[i].value);
        EXPECT_TRUE(lines[i].contains("t"));
        EXPECT_EQ(analytics.sent()[i].name, expected[i].name);
        EXPECT_EQ(analytics.sent()[i].value, expected[i].value);
    }
    EXPECT_EQ(infos("analytics: start_story level=0"), 1);
    EXPECT_EQ(infos("analytics: coins_spent amount=-30"), 1);
}

TEST_F(AnalyticsTest, EmptyNamesAreRefusedWithOneWarningNamingThePart) {
    const struct {
        const char* event;
        const char* param;
        const char* named;
    } cases[] = {{"", "level", "name is empty"}, {"start_story", "", "parameter name is empty"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named);
        // The sink outlives a case, so clearing it limits the counts below to this one send.
        log_->clear();
        LocalAnalytics analytics;
        analytics.send(c.event, c.param, 1);
        EXPECT_TRUE(analytics.sent().empty());
        EXPECT_EQ(warnings(c.named), 1);
        EXPECT_EQ(infos(), 0);
    }
    // The event log is not cleared between cases, so this covers both refused sends.
    EXPECT_TRUE(EventLog::lines("analytics").empty());
}

TEST_F(AnalyticsTest, EventLineCarriesTheEventLogClock) {
    EventLog::set_clock([this] { return scene_.time().time(); });
    // 30 frames of 1/60 s bring the scene time to 0.5 s; the tolerance below absorbs float
    // rounding in the sum.
    frames(30);
    LocalAnalytics().send("start_story", "level", 2);
    // The clock is static and holds this test object, so it must be removed before the object is
    // destroyed.
    EventLog::set_clock(nullptr);
    const auto lines = EventLog::lines("analytics");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NEAR(lines[0]["t"].get<double>(), 0.5, 1e-4);
}

}  // namespace
}  // namespace platform::services_test
