#pragma once
// A headless scene stepped frame by frame, with the log captured.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene.h"
#include "platform/log/log.h"

namespace platform::testing {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::add_sink(log_); }
    void TearDown() override { Log::remove_sink(log_); }

    /// Runs `n` frames of `dt` real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene_.step(dt);
    }
    int errors(std::string_view part = {}) const { return log_->count(LogLevel::Error, part); }

    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    // Declared before the scene: the scene's teardown hooks still write to it.
    std::vector<std::string> journal;
    Scene scene_;
};

/// Appends "<name>:<hook>" to a shared journal for every hook it gets.
class Recorder : public Cloneable<Recorder, Behaviour> {
  public:
    Recorder() = default;
    Recorder(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    std::vector<std::string>* journal_ = nullptr;
    std::string name_;

  protected:
    void note(const char* hook) {
        if (journal_) journal_->push_back(name_ + ":" + hook);
    }
    void on_created() override { note("created"); }
    void on_enabled() override { note("enabled"); }
    void on_first_frame() override { note("first"); }
    void on_physics_step() override { note("physics"); }
    void on_update() override { note("update"); }
    void on_after_update() override { note("after"); }
    void on_disabled() override { note("disabled"); }
    void on_destroyed() override { note("destroyed"); }
};

}  // namespace platform::testing
