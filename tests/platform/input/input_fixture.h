#pragma once
// A headless scene with an Input module, stepped frame by frame, with the log captured, and a
// behaviour that records what the game sees of the input in its every-frame hook.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/log.h"

namespace platform::testing {

/// What a behaviour saw of the pointer and touches during one every-frame hook.
struct PointerView {
    bool pressed = false;
    bool held = false;
    bool released = false;
    Vec2 position{0.0f};
    std::vector<Touch> touches;
};

class InputProbe : public Cloneable<InputProbe, Behaviour> {
  public:
    std::vector<PointerView> seen;

  protected:
    void on_update() override {
        const Input& in = *Input::of(scene());
        seen.push_back({in.pointer_pressed_this_frame(), in.pointer_held(),
                        in.pointer_released_this_frame(), in.pointer_position(), in.touches()});
    }
};

class InputTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::add_sink(log_); }
    void TearDown() override { Log::remove_sink(log_); }

    /// Runs one frame of 1/60 s and returns what the probe saw in it.
    const PointerView& frame() {
        scene_.step(1.0f / 60.0f);
        return probe_.seen.back();
    }
    int errors(std::string_view part = {}) const { return log_->count(LogLevel::Error, part); }

    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    Scene scene_;
    Input& input_ = scene_.add_module<Input>(scene_);
    InputProbe& probe_ = scene_.create("probe").add_component<InputProbe>();
};

}  // namespace platform::testing
