/*
 * Gives animation tests a scene they advance by hand, with log output captured for counting. A
 * test creates characters that share one parsed controller, steps the scene a chosen number of
 * frames, then reads animator state, logged warnings and errors, or a journal of state changes.
 * The controller's state lengths are in seconds, so at speed 1 a frame moves the one-second
 * Default state by 0.02 of its length.
 */
#pragma once
// A headless scene with the animation module, stepped at a fixed 0.02 s, and the test
// character's controller description.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/controller_json.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace platform::testing {

/// The character fixture: an idle loop, a one-shot attack, death and revival, and a run.
inline constexpr const char* kCharacterJson = R"({
  "parameters": [
    {"name": "attack", "type": "trigger"},
    {"name": "velocity", "type": "float"},
    {"name": "direction", "type": "float"},
    {"name": "side", "type": "bool"},
    {"name": "number", "type": "int", "default": 3},
    {"name": "dead", "type": "bool"}
  ],
  "layers": [{
    "name": "Base",
    "default_state": "Default",
    "states": [
      {"name": "Default", "length": 1.0, "loop": true},
      {"name": "Attack1", "tag": "attack", "length": 1.0, "loop": false},
      {"name": "dead", "length": 1.5},
      {"name": "reviveUp", "length": 1.0},
      {"name": "Run", "length": 0.8, "loop": true, "locomotion": true}
    ],
    "transitions": [
      {"from": "Default", "to": "Attack1",
       "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "Attack1", "to": "Default", "has_exit_time": true, "exit_time": 1.0},
      {"from_any_state": true, "to": "dead", "can_transition_to_self": false,
       "conditions": [{"parameter": "dead", "mode": "If"}]},
      {"from": "dead", "to": "reviveUp", "conditions": [{"parameter": "dead", "mode": "IfNot"}]},
      {"from": "reviveUp", "to": "Default", "exit_time": 1.0},
      {"from": "Default", "to": "Run",
       "conditions": [{"parameter": "velocity", "mode": "Greater", "threshold": 0.01}]},
      {"from": "Run", "to": "Default",
       "conditions": [{"parameter": "velocity", "mode": "Less", "threshold": 0.01}]}
    ]
  }]
})";

// A parse failure is reported with a non-fatal check, because a fatal one cannot be used in a
// function that returns a value. The caller then receives a null controller.
inline std::shared_ptr<const AnimatorControllerDesc> character_controller() {
    auto loaded = load_controller_json(kCharacterJson, "character fixture");
    EXPECT_TRUE(loaded) << loaded.error();
    return loaded ? std::make_shared<const AnimatorControllerDesc>(std::move(*loaded)) : nullptr;
}

class AnimTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    // The sink joins after the members are built, so messages logged while the scene or controller
    // is being constructed are not counted.
    void SetUp() override { Log::add_sink(log_); }
    // Takes the sink out again so that later tests do not write into this test's log.
    void TearDown() override { Log::remove_sink(log_); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene_.step(kDt);
    }
    int warnings(std::string_view part = {}) const { return log_->count(LogLevel::Warning, part); }
    int errors(std::string_view part = {}) const { return log_->count(LogLevel::Error, part); }

    /// A character object playing the fixture controller.
    Animator& character(const std::string& name = "hero") {
        // Each character is given the same immutable description, while parameters and playback
        // belong to its own Animator.
        return scene_.create(name).add_component<Animator>(controller_);
    }

    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    Scene scene_;
    // Must stay declared after scene_, because members are initialised in declaration order and
    // this one uses the scene at once.
    AnimationSystem& system_ = scene_.add_module<AnimationSystem>(scene_);
    std::shared_ptr<const AnimatorControllerDesc> controller_ = character_controller();
};

/// Records "enter X" / "exit X" for the state listeners of one animator.
inline void journal_states(Animator& a, std::vector<std::string>& journal) {
    // The journal is captured by reference and must outlive the animator's listeners. The layer
    // argument is dropped, so entries from different layers would look alike.
    a.on_state_enter.add(
        [&journal](const AnimatorStateInfo& s, int) { journal.push_back("enter " + s.name); });
    a.on_state_exit.add(
        [&journal](const AnimatorStateInfo& s, int) { journal.push_back("exit " + s.name); });
}

}  // namespace platform::testing
