/*
 * Checks how a ScreenStateMachine switches between three child screens of one root object. States
 * are child indexes in creation order, a Recorder on each screen writes its hooks into the shared
 * journal, and a listener collects the state numbers. No test runs a frame, so the effects checked
 * come from the change_state and exit calls themselves.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/screen_state_machine.h"
#include "platform/log/event_log.h"
#include "scene_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

class ScreenStateMachineTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        GameObject& root = scene_.create("MainState");
        machine_ = &root.add_component<ScreenStateMachine>();
        for (const char* name : {"menu", "game", "lose"}) {
            GameObject& screen = scene_.create(name, &root);
            // Switched off before the Recorder is added, so its created hook waits for the first
            // change that enables the screen.
            screen.set_active(false);
            screen.add_component<Recorder>(&journal, name);
        }
        machine_->add_listener([this](int state) { changes_.push_back(state); });
    }
    ScreenStateMachine* machine_ = nullptr;
    std::vector<int> changes_;
};

TEST_F(ScreenStateMachineTest, ChangeDisablesCurrentFirstThenEnablesChosen) {
    machine_->change_state(0);
    journal.clear();
    machine_->change_state(2);
    EXPECT_THAT(journal, ElementsAre("menu:disabled", "lose:created", "lose:enabled"));
    EXPECT_EQ(machine_->current_state(), 2);
    EXPECT_EQ(machine_->current_object()->name(), "lose");
    EXPECT_EQ(scene_.find("menu"), nullptr);
    EXPECT_THAT(changes_, ElementsAre(0, 2));
}

TEST_F(ScreenStateMachineTest, EveryChangeIsAScreenLineOfTheEventLog) {
    EventLog::capture_in_memory();
    machine_->change_state(1);
    machine_->exit();
    // Copied out before close(), which runs ahead of the ASSERT so that a failed check can't leave
    // the capture on for later tests.
    const auto lines = EventLog::lines("screen");
    EventLog::close();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["machine"], "MainState");
    EXPECT_EQ(lines[0]["state"], 1);
    EXPECT_EQ(lines[1]["state"], -1);
}

TEST_F(ScreenStateMachineTest, ChangingToCurrentStateDoesThePairAgainAndExitLeavesNone) {
    machine_->change_state(1);
    journal.clear();
    machine_->change_state(1);
    EXPECT_THAT(journal, ElementsAre("game:disabled", "game:enabled"));
    machine_->exit();
    EXPECT_EQ(machine_->current_state(), -1);
    EXPECT_EQ(machine_->current_object(), nullptr);
    EXPECT_EQ(scene_.find("game"), nullptr);
}

TEST_F(ScreenStateMachineTest, UnknownStateIsLoggedAndLeavesNone) {
    machine_->change_state(0);
    // The states are 0 to 2, so 6 matches none: menu is disabled all the same, and the machine
    // ends at -1 instead of keeping 0.
    machine_->change_state(6);
    EXPECT_EQ(errors("has no state 6"), 1);
    EXPECT_EQ(machine_->current_state(), -1);
    EXPECT_EQ(scene_.find("menu"), nullptr);
}

}  // namespace
}  // namespace platform::testing
