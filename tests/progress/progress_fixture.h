#pragma once
// A headless scene with an in-memory save store and the progress store on one object; the
// fight counters start at 0 as in a fresh program.

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/store/key_value_store.h"
#include "platform/store/store_module.h"
#include "progress/progress_store.h"

namespace dojo::testing {

class ProgressTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::add_sink(log_);
        ProgressStore::reset_for_new_program();
        scene_.add_module<platform::StoreModule>(*store_);
        prefs_ = &scene_.create("PlayerPreferences").add_component<ProgressStore>();
    }
    void TearDown() override { platform::Log::remove_sink(log_); }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    // Declared before the scene, whose store module refers to it.
    std::unique_ptr<platform::KeyValueStore> store_ = platform::KeyValueStore::in_memory();
    platform::Scene scene_;
    ProgressStore* prefs_ = nullptr;
};

}  // namespace dojo::testing
