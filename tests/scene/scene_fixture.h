#pragma once
// The game's own authored scene, built from the shipped assets into a headless scene with the
// engine modules of a real run and an in-memory save store. Nothing has stepped yet.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplayer.h"
#include "app/engine_modules.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/log/event_log.h"
#include "platform/log/log.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/interface.h"
#include "progress/progress_store.h"
#include "scene/game_scene.h"
#include "scene/scene_assets.h"

namespace dojo::testing {

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Log::add_sink(log_);
        platform::EventLog::capture_in_memory();
        ProgressStore::reset_for_new_program();
        GameManager::fight_running = false;
        platform::Random::global().seed(7u);
        auto assets = scene::load_scene_assets(std::string(DOJO_SOURCE_DIR) + "/assets");
        ASSERT_TRUE(assets) << assets.error();
        assets_ = std::move(*assets);
        app::add_engine_modules(scene_, *store_, assets_.settings);
    }
    void build() {
        auto built = scene::build_game_scene(scene_, assets_);
        ASSERT_TRUE(built) << built.error();
        game_ = std::move(*built);
    }
    void TearDown() override {
        platform::EventLog::close();
        platform::Log::remove_sink(log_);
    }

    static constexpr float kFrame = 1.0f / 60.0f;

  public:
    void step_frame() { scene_.step(kFrame); }

  protected:
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene_.step(kFrame);
    }
    void run_for(float seconds) { frames(static_cast<int>(seconds / kFrame + 0.5f)); }
    int state() const { return game_.screens.main_state->current_state(); }
    // From the menu, just built, into the fight of the battle mode behind `modeButton`.
    void start_battle(const char* mode_button) {
        frames(2);
        press("BattleButton");
        frames(1);
        press(mode_button);
        frames(2);
    }
    void press(const char* control) {
        auto status = platform::Interface::of(scene_)->press(control);
        ASSERT_TRUE(status) << status.error();
    }
    std::vector<std::string> errors() const {
        std::vector<std::string> out;
        for (const auto& l : log_->lines())
            if (l.level == platform::LogLevel::Error) out.push_back(l.text);
        return out;
    }

    std::shared_ptr<platform::MemorySink> log_ = std::make_shared<platform::MemorySink>();
    std::unique_ptr<platform::KeyValueStore> store_ = platform::KeyValueStore::in_memory();
    platform::Scene scene_;
    scene::SceneAssets assets_;
    scene::GameScene game_;
};

// The built-in player plays on until `done` holds or `seconds` of game time pass.
template <typename Done>
bool autoplay_until(SceneTest& t, app::Autoplayer& player, float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
        if (done()) return true;
        player.before_frame();
        t.step_frame();
    }
    return done();
}

}  // namespace dojo::testing
