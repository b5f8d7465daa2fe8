// Drawing a busy tap fight offscreen: three enemies, a piece burst into its 125 debris cubes and
// 15 flying coins, 300 frames of it, at 960x540 (a landscape window) and 1080x1920 (a phone).
// Counters: milliseconds, draw calls and triangles per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/engine_modules.h"
#include "app/headless_run.h"
#include "arena/explosion.h"
#include "game/game_manager.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/math/random.h"
#include "platform/render/camera.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/interface.h"
#include "progress/progress_store.h"
#include "render/frame_renderer.h"
#include "render/gl_context.h"
#include "rewards/coin_spawner.h"
#include "scene/game_scene.h"
#include "scene/scene_assets.h"

namespace {

// Builds the game scene on an offscreen context, plays it into a fight, adds enemies, a burst and
// coins, then draws that one frozen moment repeatedly. Set-up failures skip the benchmark with the
// error's text. All stepping of the scene happens before the timed loop, which only renders, reads
// back and adds up the renderer's figures. The function runs once for each window size, so it
// resets the game's static state and the random seed on entry.
void BM_RenderBusyFight(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    auto context = render::GlContext::create_offscreen(width, height);
    if (!context) {
        state.SkipWithError(("no offscreen context: " + context.error()).c_str());
        return;
    }
    auto assets = dojo::scene::load_scene_assets(app::default_assets_dir());
    if (!assets) {
        state.SkipWithError(assets.error().c_str());
        return;
    }
    dojo::ProgressStore::reset_for_new_program();
    dojo::GameManager::fight_running = false;
    platform::Random::global().seed(11u);
    // Declared before the scene, which is handed a reference to it through the modules, so that it
    // is destroyed after the scene.
    auto store = platform::KeyValueStore::in_memory();
    platform::Scene scene;
    app::add_engine_modules(scene, *store, assets->settings);
    (void)platform::Input::of(scene)->set_screen_size(width, height);
    auto game = dojo::scene::build_game_scene(scene, *assets);
    if (!game) {
        state.SkipWithError(game.error().c_str());
        return;
    }
    // Declared after the context, so it is destroyed while the context still exists.
    render::FrameRenderer renderer;
    if (auto s = renderer.init(); !s) {
        state.SkipWithError(s.error().c_str());
        return;
    }

    for (int i = 0; i < 120; ++i) scene.step(app::kFrameSeconds);
    (void)platform::Interface::of(scene)->press("StartButton");
    for (int i = 0; i < 90; ++i) scene.step(app::kFrameSeconds);
    // Three enemies in view, a burst and a flight of coins.
    const platform::Transform& cam = platform::Camera::main(scene)->game_object().transform();
    // The camera's direction is flattened and then normalised, so the 7 below is a distance along
    // the ground whatever the camera's pitch. A forward of (0, -0.6, 0.8) becomes (0, 0, 0.8),
    // then (0, 0, 1), which puts the point 7 m ahead in z. The camera must not look straight down,
    // as nothing would be left to normalise.
    platform::Vec3 ahead = cam.forward();
    ahead.y = 0.0f;
    platform::Vec3 ground = cam.position() + glm::normalize(ahead) * 7.0f;
    ground.y = 0.0f;
    // Kinds 0, 1 and 2 stand at -1.4, 0 and 1.4 m along the camera's right.
    for (int kind = 0; kind < 3; ++kind)
        scene.spawn(*game->templates.enemies[static_cast<std::size_t>(kind)],
                    ground + cam.right() * (1.4f * static_cast<float>(kind - 1)),
                    platform::identity_rotation(), game->enemies);
    if (auto* piece = scene.find_with_tag("environmentYELLOW"))
        piece->get_component<dojo::Explosion>()->explode();
    const platform::Vec3 hero = dojo::GameManager::instance->hero_root->transform().position();
    if (dojo::CoinSpawner::instance)
        dojo::CoinSpawner::instance->fly_world_coins(hero, hero + platform::Vec3(0, 3, 0), 15);
    // The last step of the scene: it gives the new enemies, the burst and the coins one frame
    // before the drawing starts.
    scene.step(app::kFrameSeconds);

    double milliseconds = 0.0, draw_calls = 0.0, triangles = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            // The scene holds still, so every frame draws the same busy moment; reading the
            // pixels back waits for the frame to be finished.
            const auto started = std::chrono::steady_clock::now();
            renderer.render(scene, width, height);
            (*context)->read_pixels();
            milliseconds += std::chrono::duration<double, std::milli>(
                                std::chrono::steady_clock::now() - started)
                                .count();
            draw_calls += renderer.stats().draw_calls;
            triangles += static_cast<double>(renderer.stats().triangles);
            ++frames;
        }
    }
    // Divides by the frames counted rather than by 300, so the averages hold if the number of
    // iterations changes.
    state.counters["ms_per_frame"] = milliseconds / static_cast<double>(frames);
    state.counters["draw_calls_per_frame"] = draw_calls / static_cast<double>(frames);
    state.counters["triangles_per_frame"] = triangles / static_cast<double>(frames);
}
// The single iteration already holds 300 frames, so the time the library reports is for all of
// them, while the counters are per frame.
BENCHMARK(BM_RenderBusyFight)
    ->ArgNames({"width", "height"})
    ->Args({960, 540})
    ->Args({1080, 1920})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
