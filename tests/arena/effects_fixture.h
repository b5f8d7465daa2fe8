#pragma once
// A headless scene with physics for the visual effect behaviours, stepped in whole physics
// steps, with the engine's log captured.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"

namespace dojo::testing {

class EffectsTest : public ::testing::Test {
  protected:
    static constexpr float kStep = 0.02f;  // one physics step a frame

    void SetUp() override {
        platform::Log::add_sink(log_);
        platform::Random::global().seed(7u);
    }
    void TearDown() override { platform::Log::remove_sink(log_); }

    void frames(int n, float seconds = kStep) {
        for (int i = 0; i < n; ++i) scene_.step(seconds);
    }
    void run_for(float seconds) { frames(static_cast<int>(seconds / kStep + 0.5f)); }
    int errors() const { return log_->count(platform::LogLevel::Error); }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    platform::Scene scene_;
    platform::PhysicsWorld& physics_ = scene_.add_module<platform::PhysicsWorld>(scene_);
};

}  // namespace dojo::testing
