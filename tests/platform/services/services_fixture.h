#pragma once
// A headless scene stepped frame by frame, with the log and the event log captured in memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"

namespace platform::services_test {

class ServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::add_sink(log_);
        EventLog::capture_in_memory();
    }
    void TearDown() override {
        EventLog::close();
        Log::remove_sink(log_);
    }

    /// Runs `n` frames of `dt` real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene_.step(dt);
    }
    int infos(std::string_view part = {}) const { return log_->count(LogLevel::Info, part); }
    int warnings(std::string_view part = {}) const { return log_->count(LogLevel::Warning, part); }
    int errors(std::string_view part = {}) const { return log_->count(LogLevel::Error, part); }

    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    Scene scene_;
};

}  // namespace platform::services_test
