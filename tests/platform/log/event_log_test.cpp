/*
 * Checks that EventLog passes lines to its listeners whether or not the log is kept, and that a
 * listener may write further lines.
 */
#include "platform/log/event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

class EventLogTest : public ::testing::Test {
  protected:
    // Listeners, clock and log belong to the whole program, so they are put back after each test.
    // The clock and listener set below refer to locals of the test body.
    void TearDown() override {
        for (std::uint64_t id : ids_) EventLog::remove_listener(id);
        EventLog::set_clock(nullptr);
        EventLog::close();
    }
    std::vector<std::uint64_t> ids_;
};

TEST_F(EventLogTest, ListenersSeeEveryLineEvenWithTheLogOff) {
    EventLog::close();
    double now = 4.5;
    EventLog::set_clock([&now] { return now; });
    std::vector<nlohmann::json> seen;
    ids_.push_back(EventLog::add_listener([&seen](const nlohmann::json& l) { seen.push_back(l); }));

    EventLog::write("fight", {{"win", true}, {"points", 300}});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]["type"], "fight");
    EXPECT_EQ(seen[0]["t"], 4.5);
    EXPECT_EQ(seen[0]["points"], 300);
    EXPECT_TRUE(EventLog::lines().empty()) << "the log itself stays off";

    // TearDown removes this id a second time, so removing one that is already gone has to be
    // harmless.
    EventLog::remove_listener(ids_.back());
    EventLog::write("fight", {{"win", false}});
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(EventLogTest, ListenerMayWriteLinesOfItsOwn) {
    EventLog::capture_in_memory();
    ids_.push_back(EventLog::add_listener([](const nlohmann::json& l) {
        // The nested write calls this listener again; the check on the type is what ends the
        // recursion.
        if (l["type"] == "screen") EventLog::write("echo", {{"of", l["state"]}});
    }));
    EventLog::write("screen", {{"state", 2}});
    const auto lines = EventLog::lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1]["type"], "echo");
    EXPECT_EQ(lines[1]["of"], 2);
}

}  // namespace
}  // namespace platform
