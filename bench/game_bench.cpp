// The real game scene, built from the shipped assets as a headless run builds it:
//
//   BusyFightFrame    one frame of a story fight at its busiest: three enemies closing in, three
//                     enemies bursting into 125 cubes each, two ragdolls falling, 45 coins in
//                     the air. The scene is set up again every kFramesPerSetup frames, outside
//                     the timing; the counters give the median and the 99th percentile frame.
//   BusyFightFrameScaling  the same frame with more or fewer enemies, bursts or coins, to see
//                     how its cost grows with each.
//   StartToMainMenu   loading the assets, building the scene and the first frame, which opens
//                     the main menu.
//   AutoplayedFight   one story fight played by the built-in player from the main menu to the
//                     next; counts the save store's commits and the keys they write per frame,
//                     and the simulated seconds per wall second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include "app/autoplayer.h"
#include "app/engine_modules.h"
#include "app/headless_run.h"
#include "arena/explosion.h"
#include "enemies/tap_enemy.h"
#include "game/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/physics/physics_world.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/interface.h"
#include "progress/progress_store.h"
#include "rewards/coin_spawner.h"
#include "scene/game_scene.h"
#include "scene/scene_assets.h"

namespace {

using platform::Vec3;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = app::kFrameSeconds;
constexpr int kFramesPerSetup = 90;  // 1.5 s: the cubes are still flying at the end
constexpr std::uint32_t kSeed = 1;

const dojo::scene::SceneAssets* shipped_assets() {
    static std::optional<dojo::scene::SceneAssets> assets = [] {
        std::optional<dojo::scene::SceneAssets> out;
        if (auto loaded = dojo::scene::load_scene_assets(app::default_assets_dir()))
            out = std::move(*loaded);
        return out;
    }();
    return assets ? &*assets : nullptr;
}

// A fresh program: the game's statics as at start-up, the seed fixed, an in-memory save.
struct Game {
    std::unique_ptr<platform::KeyValueStore> store = platform::KeyValueStore::in_memory();
    std::optional<platform::Scene> scene;
    dojo::scene::GameScene game;

    bool build(const dojo::scene::SceneAssets& assets) {
        dojo::ProgressStore::reset_for_new_program();
        dojo::GameManager::fight_running = false;
        platform::Random::global().seed(kSeed);
        scene.emplace();
        app::add_engine_modules(*scene, *store, assets.settings);
        auto built = dojo::scene::build_game_scene(*scene, assets);
        if (!built) return false;
        game = std::move(*built);
        return true;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->step(kFrame);
    }
    bool press(const char* control) {
        auto* ui = platform::Interface::of(*scene);
        return ui && ui->press(control);
    }
};

// Spawns a copy of enemy kind `kind` at `offset` from the hero, facing him.
platform::GameObject& enemy_at(Game& g, int kind, Vec3 offset, platform::GameObject* parent) {
    const Vec3 hero = g.game.hero.root->transform().position();
    const platform::Quat facing = platform::math::look_rotation(-offset, platform::vec3::up);
    return g.scene->spawn(*g.game.templates.enemies[kind % g.game.templates.enemies.size()],
                          hero + offset, facing, parent);
}

// What a busy moment holds. The default is the benchmark's busy frame.
struct BusyMoment {
    int closing_in = 3;  // enemies walking in on the hero
    int bursts = 3;      // enemies bursting into 125 cubes each
    int coins = 45;      // in piles of 5
    // Bursts in a row 3 m apart (close enough for each blast to throw the next pile), or
    // spread over the arena 4.5 m apart, as broken pieces stand.
    bool packed = true;
};

// Where burst `i` stands, from the hero.
Vec3 burst_offset(const BusyMoment& m, int i) {
    if (m.packed)
        return Vec3(-3.0f + 3.0f * static_cast<float>(i % 3), 0.0f,
                    4.0f + 3.0f * static_cast<float>(i / 3));
    // The middle first, then outwards; two rows.
    constexpr float k_columns[] = {0.0f, -4.5f, 4.5f, -9.0f, 9.0f};
    return Vec3(k_columns[i % 5], 0.0f, 4.0f + 4.5f * static_cast<float>(i / 5));
}

// From the main menu into a story fight, then the busy moment. False when the scene does not
// offer what the set-up needs.
bool busy_fight(Game& g, const BusyMoment& m) {
    g.frames(1);  // the main menu
    if (!g.press("StartButton")) return false;
    g.frames(180);  // the fight's introduction
    if (g.game.templates.enemies.empty() || !dojo::CoinSpawner::instance) return false;

    // Alternately from the left and the right, further back every three.
    for (int i = 0; i < m.closing_in; ++i) {
        const float side = i % 2 == 1 ? 1.0f : -1.0f;
        enemy_at(g, i,
                 Vec3(side * (7.0f + 1.5f * static_cast<float>(i / 6)), 0.0f,
                      2.0f * static_cast<float>(i % 6)),
                 g.game.enemies);
    }
    std::vector<platform::GameObject*> bursting, falling;
    for (int i = 0; i < m.bursts; ++i)
        bursting.push_back(&enemy_at(g, i, burst_offset(m, i), nullptr));
    for (int i = 0; i < 2; ++i)
        falling.push_back(
            &enemy_at(g, i, Vec3(-2.0f + 4.0f * static_cast<float>(i), 0.0f, -3.0f), nullptr));
    g.frames(1);  // their first frames

    for (platform::GameObject* e : bursting)
        if (auto* explosion = e->get_component<dojo::Explosion>())
            explosion->explode();
        else
            return false;
    for (platform::GameObject* e : falling)
        if (auto* walker = e->get_component<dojo::TapEnemy>())
            walker->become_ragdoll();
        else
            return false;
    dojo::CoinSpawner& coins = *dojo::CoinSpawner::instance;
    const Vec3 hero = g.game.hero.root->transform().position();
    const int piles = m.coins / 5;
    for (int i = 0; i < piles; ++i) {
        // 8 m wide, in front of the hero.
        const float across = piles > 1 ? 8.0f * static_cast<float>(i) / (piles - 1) : 4.0f;
        const Vec3 at = hero + Vec3(-4.0f + across, 0.5f, 3.0f);
        coins.start_routine(coins.world_pile_routine(at, at + Vec3(0.0f, 3.5f, 0.0f),
                                                     hero + Vec3(0.0f, 0.5f, 0.0f), 5));
    }
    g.frames(1);  // the bursts and the first coins take off
    return true;
}

// Kept out of line, so that a profiler can count the timed frames apart from the set-up's
// (valgrind --tool=callgrind --toggle-collect='*timed_frame*').
[[gnu::noinline]] void timed_frame(platform::Scene& scene) {
    scene.step(kFrame);
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// Times the frames that follow a busy moment; the scene is set up again every kFramesPerSetup
// frames, outside the timing.
void time_busy_frames(benchmark::State& state, const BusyMoment& moment) {
    const auto* assets = shipped_assets();
    if (!assets) {
        state.SkipWithError("the shipped assets did not load");
        return;
    }
    auto game = std::make_unique<Game>();
    std::vector<double> frame_us;
    int left = 0;
    double bodies = 0.0, colliders = 0.0, pairs = 0.0;
    for (auto _ : state) {
        if (left == 0) {
            game = std::make_unique<Game>();
            if (!game->build(*assets) || !busy_fight(*game, moment)) {
                state.SkipWithError("the busy fight could not be set up");
                return;
            }
            if (auto* physics = game->scene->module<platform::PhysicsWorld>()) {
                bodies = static_cast<double>(physics->body_count());
                colliders = static_cast<double>(physics->collider_count());
                pairs = static_cast<double>(physics->contact_pair_count());
            }
            left = kFramesPerSetup;
        }
        const auto start = Clock::now();
        timed_frame(*game->scene);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(seconds);
        frame_us.push_back(seconds * 1e6);
        --left;
    }
    state.counters["median_us"] = percentile(frame_us, 0.5);
    state.counters["p99_us"] = percentile(frame_us, 0.99);
    state.counters["bodies"] = bodies;
    state.counters["colliders"] = colliders;
    state.counters["contact_pairs"] = pairs;
    // A frame is 1/60 s of game time: how many times faster than real time this frame rate is.
    state.counters["sim_x"] = kFrame / (percentile(frame_us, 0.5) * 1e-6);
}

void BM_BusyFightFrame(benchmark::State& state) {
    time_busy_frames(state, BusyMoment{});
}
BENCHMARK(BM_BusyFightFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(900);

// The busy moment with one of its parts grown at a time (the others as in the busy frame, the
// bursts spread over the arena; the last case packs ten bursts into rows 3 m apart):
// arguments are enemies closing in, bursts, coins, and 1 for packed bursts.
void BM_BusyFightFrameScaling(benchmark::State& state) {
    BusyMoment m;
    m.closing_in = static_cast<int>(state.range(0));
    m.bursts = static_cast<int>(state.range(1));
    m.coins = static_cast<int>(state.range(2));
    m.packed = state.range(3) != 0;
    time_busy_frames(state, m);
}
BENCHMARK(BM_BusyFightFrameScaling)
    ->ArgNames({"enemies", "bursts", "coins", "packed"})
    ->Args({1, 3, 45, 0})
    ->Args({3, 3, 45, 0})
    ->Args({10, 3, 45, 0})
    ->Args({30, 3, 45, 0})
    ->Args({3, 0, 45, 0})
    ->Args({3, 1, 45, 0})
    ->Args({3, 10, 45, 0})
    ->Args({3, 3, 0, 0})
    ->Args({3, 3, 200, 0})
    ->Args({3, 10, 45, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(450);

void BM_StartToMainMenu(benchmark::State& state) {
    for (auto _ : state) {
        auto assets = dojo::scene::load_scene_assets(app::default_assets_dir());
        if (!assets) {
            state.SkipWithError("the shipped assets did not load");
            return;
        }
        Game game;
        if (!game.build(*assets)) {
            state.SkipWithError("the scene did not build");
            return;
        }
        game.frames(1);  // start-up opens the main menu
        state.PauseTiming();
        game.scene.reset();  // tearing down is not part of starting
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

void BM_AutoplayedFight(benchmark::State& state) {
    const auto* assets = shipped_assets();
    if (!assets) {
        state.SkipWithError("the shipped assets did not load");
        return;
    }
    double frames = 0.0, keys = 0.0, commits = 0.0, simulated = 0.0, wall = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        auto game = std::make_unique<Game>();
        if (!game->build(*assets)) {
            state.SkipWithError("the scene did not build");
            return;
        }
        game->frames(1);
        const std::uint64_t keys_before = game->store->keys_committed();
        const std::uint64_t commits_before = game->store->commits();
        state.ResumeTiming();
        const auto start = Clock::now();
        app::Autoplayer player(*game->scene, 1);
        int n = 0;
        const int limit = static_cast<int>(app::kAutoplaySecondsPerFight / kFrame);
        for (; n < limit && !player.finished(); ++n) {
            player.before_frame();
            game->scene->step(kFrame);
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        if (!player.finished()) {
            state.SkipWithError("the fight did not end");
            return;
        }
        frames += n;
        simulated += n * static_cast<double>(kFrame);
        keys += static_cast<double>(game->store->keys_committed() - keys_before);
        commits += static_cast<double>(game->store->commits() - commits_before);
        game.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["keys_per_frame"] = frames > 0 ? keys / frames : 0.0;
    state.counters["commits_per_frame"] = frames > 0 ? commits / frames : 0.0;
    state.counters["sim_x"] = wall > 0 ? simulated / wall : 0.0;
}
BENCHMARK(BM_AutoplayedFight)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
