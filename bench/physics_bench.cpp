// Cost of one physics step for 125 small boxes on a floor, through the engine (Scene +
// PhysicsWorld, one scene.step(0.02) per iteration) and through raw Bullet set up the same way,
// so the ratio of the two is the engine layer's overhead.
//
//   Falling  the boxes drop in five layers and land on each other; the scene is rebuilt every
//            150 steps (3 s) outside the timing, so the measured steps have bodies awake.
//   Resting  the boxes have settled and sleep: what is left is mostly the per-body bookkeeping.
//
// The _Engine and _RawBullet benchmarks time each side on its own. The Overhead ones step the two
// side by side, one step of each in turn, and give the ratio of their median step times: a
// machine whose speed drifts (a shared or virtual one) moves both sides alike, so the ratio holds
// where two separate runs would not.

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace {

constexpr int kSide = 5;  // 5 × 5 columns of 5 boxes
constexpr float kBox = 0.5f;
constexpr float kStep = 0.02f;
constexpr int kCycle = 150;
constexpr int kSettle = 400;

struct Placement {
    platform::Vec3 position;
    platform::Quat rotation;
};

// The same layout for both sides: 5 × 5 columns 0.7 m apart, five upright boxes each.
// Falling: the layers start 0.6 m apart, drop and land on each other. Resting: the boxes start
// touching and soon fall asleep. Upright boxes keep both sides' simulations alike (a tilted pile
// topples chaotically, and the two would end up simulating different piles).
std::vector<Placement> layout(bool falling) {
    std::vector<Placement> out;
    for (int layer = 0; layer < kSide; ++layer)
        for (int x = 0; x < kSide; ++x)
            for (int z = 0; z < kSide; ++z) {
                const float y = falling ? 0.5f + layer * 0.6f : kBox * (0.5f + layer);
                out.push_back({{(x - 2) * 0.7f, y, (z - 2) * 0.7f}, platform::identity_rotation()});
            }
    return out;
}

// --- through the engine ------------------------------------------------------------------------

struct EngineScene {
    platform::Scene scene;
    platform::PhysicsWorld& world = scene.add_module<platform::PhysicsWorld>(scene);
    explicit EngineScene(bool falling) {
        platform::GameObject& floor = scene.create("floor");
        floor.transform().set_position({0.0f, -0.5f, 0.0f});
        floor.add_component<platform::BoxCollider>(platform::Vec3(40.0f, 1.0f, 40.0f));
        for (const Placement& p : layout(falling)) {
            platform::GameObject& box = scene.create("box");
            box.transform().set_position(p.position);
            box.transform().set_rotation(p.rotation);
            // Bullet's own bodies have no damping; match them.
            box.add_component<platform::RigidBody>().set_angular_drag(0.0f);
            box.add_component<platform::BoxCollider>(platform::Vec3(kBox));
        }
    }
    void step() { scene.step(kStep); }
    bool settled() const {
        for (auto* b : scene.find_objects_of_type<platform::RigidBody>())
            if (!b->sleeping()) return false;
        return true;
    }
};

// --- raw Bullet --------------------------------------------------------------------------------

struct RawScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape floor_shape{btVector3(20.0f, 0.5f, 20.0f)};
    btBoxShape box_shape{btVector3(kBox / 2, kBox / 2, kBox / 2)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    explicit RawScene(bool falling) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        auto floor = std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(0.0f, nullptr, &floor_shape));
        floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        world.addRigidBody(floor.get());
        bodies.push_back(std::move(floor));
        btVector3 inertia;
        box_shape.calculateLocalInertia(1.0f, inertia);
        for (const Placement& p : layout(falling)) {
            auto body = std::make_unique<btRigidBody>(
                btRigidBody::btRigidBodyConstructionInfo(1.0f, nullptr, &box_shape, inertia));
            const platform::Quat& q = p.rotation;
            body->setWorldTransform(
                btTransform(btQuaternion(q.x, q.y, q.z, q.w),
                            btVector3(p.position.x, p.position.y, p.position.z)));
            body->setSleepingThresholds(0.1f, 0.1f);  // as the engine sets them
            world.addRigidBody(body.get());
            bodies.push_back(std::move(body));
        }
    }
    ~RawScene() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    void step() { world.stepSimulation(kStep, 0); }
    bool settled() const {
        for (std::size_t i = 1; i < bodies.size(); ++i)
            if (bodies[i]->isActive()) return false;
        return true;
    }
};

template <typename World>
void falling(benchmark::State& state) {
    auto world = std::make_unique<World>(true);
    int steps = 0;
    for (auto _ : state) {
        if (steps == kCycle) {
            state.PauseTiming();
            world.reset();
            world = std::make_unique<World>(true);
            steps = 0;
            state.ResumeTiming();
        }
        world->step();
        ++steps;
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide * kSide);
}

template <typename World>
void resting(benchmark::State& state) {
    World world(false);
    for (int i = 0; i < kSettle; ++i) world.step();
    if (!world.settled()) state.SkipWithError("the stacks did not settle");
    for (auto _ : state) world.step();
    state.SetItemsProcessed(state.iterations() * kSide * kSide * kSide);
}

double median_of(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <typename World>
double timed_step(World& world) {
    const auto start = std::chrono::steady_clock::now();
    world.step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
        .count();
}

// Steps both sides in turn; `cycle` > 0 rebuilds them every that many steps (falling), 0 lets
// them settle first (resting).
void overhead(benchmark::State& state, bool falling, int cycle) {
    auto engine = std::make_unique<EngineScene>(falling);
    auto raw = std::make_unique<RawScene>(falling);
    if (cycle == 0) {
        for (int i = 0; i < kSettle; ++i) {
            engine->step();
            raw->step();
        }
        if (!engine->settled() || !raw->settled()) state.SkipWithError("the stacks did not settle");
    }
    std::vector<double> engine_us, raw_us;
    int steps = 0;
    bool engine_first = true;
    for (auto _ : state) {
        if (cycle > 0 && steps == cycle) {
            engine = std::make_unique<EngineScene>(falling);
            raw = std::make_unique<RawScene>(falling);
            steps = 0;
        }
        // Alternating which goes first keeps a warm cache from favouring one side.
        const double e = engine_first ? timed_step(*engine) : 0.0;
        const double r = timed_step(*raw);
        engine_us.push_back(engine_first ? e : timed_step(*engine));
        raw_us.push_back(r);
        state.SetIterationTime((engine_us.back() + r) * 1e-6);
        engine_first = !engine_first;
        ++steps;
    }
    const double e = median_of(engine_us), r = median_of(raw_us);
    state.counters["engine_us"] = e;
    state.counters["raw_us"] = r;
    state.counters["ratio"] = r > 0.0 ? e / r : 0.0;
}

void BM_PhysicsOverhead_Falling(benchmark::State& state) {
    overhead(state, true, kCycle);
}
void BM_PhysicsOverhead_Resting(benchmark::State& state) {
    overhead(state, false, 0);
}

void BM_PhysicsFalling_Engine(benchmark::State& state) {
    falling<EngineScene>(state);
}
void BM_PhysicsFalling_RawBullet(benchmark::State& state) {
    falling<RawScene>(state);
}
void BM_PhysicsResting_Engine(benchmark::State& state) {
    resting<EngineScene>(state);
}
void BM_PhysicsResting_RawBullet(benchmark::State& state) {
    resting<RawScene>(state);
}

BENCHMARK(BM_PhysicsFalling_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsFalling_RawBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsResting_Engine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsResting_RawBullet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PhysicsOverhead_Falling)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(3000);
BENCHMARK(BM_PhysicsOverhead_Resting)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(20000);

}  // namespace
