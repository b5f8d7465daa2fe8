#pragma once
// A headless scene with a physics world, stepped at 60 frames a second, and a behaviour that
// writes every contact hook it gets into a shared journal.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"

namespace platform::testing {

class PhysicsTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::add_sink(log_); }
    void TearDown() override { Log::remove_sink(log_); }

    /// Runs `n` frames of `dt` real seconds.
    void frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) scene_.step(dt);
    }
    /// Runs frames until `n` more physics steps have been taken.
    void steps(int n) { frames(n, scene_.time().fixed_delta_time()); }
    int errors(std::string_view part = {}) const { return log_->count(LogLevel::Error, part); }

    /// A static box: no body, follows its object.
    GameObject& static_box(std::string name, Vec3 position, Vec3 size) {
        GameObject& o = scene_.create(std::move(name));
        o.transform().set_position(position);
        o.add_component<BoxCollider>(size);
        return o;
    }
    /// A box with a body (dynamic unless `kinematic`).
    GameObject& body_box(std::string name, Vec3 position, Vec3 size, bool kinematic = false) {
        GameObject& o = scene_.create(std::move(name));
        o.transform().set_position(position);
        o.add_component<RigidBody>().set_is_kinematic(kinematic);
        o.add_component<BoxCollider>(size);
        return o;
    }

    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
    Scene scene_;
    PhysicsWorld& world_ = scene_.add_module<PhysicsWorld>(scene_);
};

/// Notes "<name>:<hook>:<other object>" for every contact hook, and keeps the collisions.
class ContactLog : public Cloneable<ContactLog, Behaviour> {
  public:
    ContactLog() = default;
    ContactLog(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}

    std::vector<Collision> collisions;
    std::vector<float> delta_times;

  protected:
    void note(const char* hook, const Collider& other) {
        delta_times.push_back(time().delta_time());
        if (journal_) journal_->push_back(name_ + ":" + hook + ":" + other.game_object().name());
    }
    void on_trigger_enter(Collider& other) override { note("enter", other); }
    void on_trigger_stay(Collider& other) override { note("stay", other); }
    void on_trigger_exit(Collider& other) override { note("exit", other); }
    void on_collision_enter(const Collision& c) override {
        note("hit", *c.collider);
        collisions.push_back(c);
    }

  private:
    std::vector<std::string>* journal_ = nullptr;
    std::string name_;
};

inline int count_of(const std::vector<std::string>& journal, const std::string& entry) {
    return int(std::count(journal.begin(), journal.end(), entry));
}

/// Index of the first `entry` in the journal, or -1.
inline int first_of(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? -1 : int(it - journal.begin());
}

}  // namespace platform::testing
