#pragma once
// A headless scene with the local outside services, stepped at 60 frames a second, with the log
// and the event log captured in memory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/services/local_advert_service.h"
#include "platform/services/local_analytics.h"
#include "platform/services/services_module.h"

namespace dojo::testing {

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::add_sink(log_);
        platform::EventLog::capture_in_memory();
        platform::Services services = platform::Services::local(scene_);
        adverts_ = std::dynamic_pointer_cast<platform::LocalAdvertService>(services.adverts);
        analytics_ = std::dynamic_pointer_cast<platform::LocalAnalytics>(services.analytics);
        ASSERT_TRUE(adverts_ && analytics_);
        scene_.add_module<platform::ServicesModule>(std::move(services));
    }
    void TearDown() override {
        platform::EventLog::close();
        platform::Log::remove_sink(log_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) scene_.step(1.0f / 60.0f);
    }
    /// Runs frames until every advert load and initialisation has answered (at most 2 s).
    void settle() {
        frames(1);
        for (int i = 0; i < 120 && adverts_->requests_in_flight() > 0; ++i) frames(1);
        ASSERT_EQ(adverts_->requests_in_flight(), 0u) << "the advert service never answered";
    }

    int infos(std::string_view part) const { return log_->count(platform::LogLevel::Info, part); }
    int errors(std::string_view part = {}) const {
        return log_->count(platform::LogLevel::Error, part);
    }
    /// The "action" of every advert event-log line, oldest first.
    static std::vector<std::string> advert_actions() {
        std::vector<std::string> out;
        for (const auto& line : platform::EventLog::lines("advert")) out.push_back(line["action"]);
        return out;
    }
    static int advert_count(std::string_view action) {
        int n = 0;
        for (const std::string& a : advert_actions()) n += a == action;
        return n;
    }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    platform::Scene scene_;
    std::shared_ptr<platform::LocalAdvertService> adverts_;
    std::shared_ptr<platform::LocalAnalytics> analytics_;
};

}  // namespace dojo::testing
