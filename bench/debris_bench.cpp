// Cost of a burst of debris: 125 small boxes of random sizes, a 5 × 5 × 5 grid 0.2 m apart, blown
// apart from its middle and stepped (one scene.step(0.02) a step) until every box sleeps, on a
// ground with three turned walls around it, as a broken box bursts in a fight. One iteration is
// one burst from the blast to the last box asleep; the burst is built outside the timing.
// "steps" is the physics steps a burst took, "piece_steps" the boxes stepped awake over them.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"
#include "platform/math/random.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/debris_body.h"
#include "platform/physics/debris_field.h"
#include "platform/physics/physics_world.h"

namespace {

constexpr int kGridSide = 5;
constexpr float kGridSpacing = 0.2f;
constexpr float kBurstStep = 0.02f;
// A burst that has not settled by then is stopped: the figure would be wrong, not endless.
constexpr int kMostBurstSteps = 500;

struct BurstScene {
    platform::Scene scene;
    platform::PhysicsWorld& world = scene.add_module<platform::PhysicsWorld>(scene);

    explicit BurstScene(std::uint32_t seed) {
        platform::GameObject& ground = scene.create("Ground");
        ground.transform().set_position({0.0f, -0.12f, 7.0f});
        ground.add_component<platform::BoxCollider>(platform::Vec3(30.0f, 0.2f, 34.0f));
        wall({0.0f, 1.5f, -10.0f}, 180.0f, 30.0f);
        wall({15.0f, 1.5f, 0.0f}, 90.0f, 20.0f);
        wall({-15.0f, 1.5f, 0.0f}, -90.0f, 20.0f);

        // Near a wall, so that some pieces reach it.
        const platform::Vec3 at(9.0f, 0.45f, -8.0f);
        platform::GameObject& holder = scene.create("Burst");
        platform::Random random(seed);
        for (int x = 0; x < kGridSide; ++x)
            for (int y = 0; y < kGridSide; ++y)
                for (int z = 0; z < kGridSide; ++z) {
                    platform::GameObject& piece = scene.create("Piece");
                    piece.set_parent(&holder, false);
                    const float sx = random.range(0.05f, 0.3f);
                    const float sy = random.range(0.05f, 0.3f);
                    const float sz = random.range(0.05f, 0.3f);
                    piece.transform().set_local_scale({sx, sy, sz});
                    piece.transform().set_position(at +
                                                   platform::Vec3(kGridSpacing * x,
                                                                  kGridSpacing * y + 0.6f,
                                                                  kGridSpacing * z) -
                                                   platform::Vec3(kGridSpacing * kGridSide * 0.5f));
                    piece.add_component<platform::DebrisBody>().set_mass(kGridSpacing);
                }
        world.debris().add_explosion_force(50.0f, at, 4.0f, 0.4f);
    }

    void wall(platform::Vec3 position, float yaw, float length) {
        platform::GameObject& w = scene.create("Wall");
        w.transform().set_position(position);
        w.transform().set_rotation(platform::math::angle_axis(yaw, platform::vec3::up));
        w.add_component<platform::BoxCollider>(platform::Vec3(length, 3.0f, 0.5f));
    }
};

void DebrisBurst(benchmark::State& state) {
    std::uint32_t seed = 1;
    std::size_t steps = 0;
    std::size_t piece_steps = 0;
    std::size_t bursts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto burst = std::make_unique<BurstScene>(seed++);
        state.ResumeTiming();
        for (int i = 0; i < kMostBurstSteps; ++i) {
            const std::size_t awake = burst->world.debris().awake_count();
            if (awake == 0) break;
            piece_steps += awake;
            burst->scene.step(kBurstStep);
            ++steps;
        }
        state.PauseTiming();
        burst.reset();
        state.ResumeTiming();
        ++bursts;
    }
    const double n = static_cast<double>(bursts);
    state.counters["steps"] = static_cast<double>(steps) / n;
    state.counters["piece_steps"] = static_cast<double>(piece_steps) / n;
}
BENCHMARK(DebrisBurst)->Unit(benchmark::kMillisecond);

}  // namespace
