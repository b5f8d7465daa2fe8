#include "arena/explosion.h"

#include <array>
#include <string_view>

#include "arena/debris_sink.h"
#include "game/tags.h"
#include "platform/core/scene.h"
#include "platform/math/random.h"
#include "platform/physics/collider.h"
#include "platform/physics/debris_body.h"
#include "platform/physics/debris_field.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

namespace {

// Colour (of 255) and largest edge of the debris, by the tag of the exploding object.
struct DebrisLook {
    std::string_view tag;
    float r, g, b;
    float max_scale;
};

constexpr std::array<DebrisLook, 9> kDebrisLooks{{
    {kNormalEnemyTag, 212, 212, 212, 0.4f},
    {kGreenEnemyTag, 12, 188, 0, 0.4f},
    {kRedEnemyTag, 255, 0, 0, 0.4f},
    {kGreenPieceTag, 12, 188, 0, 0.3f},
    {kBrownPieceTag, 51, 25, 0, 0.3f},
    {kYellowPieceTag, 241, 214, 19, 0.3f},
    {kGrayPieceTag, 110, 121, 129, 0.3f},
    {kOrangePieceTag, 179, 102, 20, 0.3f},
    {kRedPieceTag, 85, 25, 30, 0.3f},
}};
constexpr DebrisLook kOtherLook{"", 212, 212, 212, 0.4f};

const DebrisLook& look_for(const platform::GameObject& object) {
    for (const DebrisLook& look : kDebrisLooks)
        if (object.compare_tag(look.tag)) return look;
    return kOtherLook;
}

}  // namespace

void Explosion::on_first_frame() {
    instance = this;
    pivot_distance_ = cube_size * static_cast<float>(cubes_per_row) * 0.5f;
    pivot_ = platform::Vec3(pivot_distance_);
}

void Explosion::on_trigger_enter(platform::Collider& other) {
    if (other.game_object().name() == "Floor") explode();
}

void Explosion::explode() {
    start_routine(destroy_after_burst());
    debris_ = &scene().create("Pieces");
    // Hiding the object also ends destroy_after_burst unless the object is shown again.
    game_object().set_active(false);

    for (int x = 0; x < cubes_per_row; ++x)
        for (int y = 0; y < cubes_per_row; ++y)
            for (int z = 0; z < cubes_per_row; ++z) create_debris_cube(x, y, z);

    const platform::Vec3 at = game_object().transform().position();
    if (auto* physics = scene().module<platform::PhysicsWorld>()) {
        // Bodies moved this frame still stand where they were until the next step: the blast
        // must find them where they are now.
        physics->sync_transforms();
        for (platform::Collider* hit : physics->overlap_sphere(at, radius))
            if (platform::RigidBody* body = hit->attached_body())
                body->add_explosion_force(force, at, radius, upwards_modifier);
        physics->debris().add_explosion_force(force, at, radius, upwards_modifier);
    }
    debris_->add_component<DebrisSink>();
}

platform::Routine Explosion::destroy_after_burst() {
    co_await platform::WaitForSeconds{6.0f};
    game_object().set_active(true);
    scene().destroy(game_object());
}

void Explosion::create_debris_cube(int x, int y, int z) {
    platform::GameObject& piece = scene().spawn(*cube_template);

    const DebrisLook& look = look_for(game_object());
    if (auto* renderer = piece.get_component<platform::MeshRenderer>())
        renderer->material().color = {look.r / 255.0f, look.g / 255.0f, look.b / 255.0f, 1.0f};
    // One draw a statement: the order of a call's arguments is left open, and a seed must give
    // the same burst with every compiler.
    platform::Random& random = platform::Random::global();
    const float sx = random.range(0.05f, look.max_scale);
    const float sy = random.range(0.05f, look.max_scale);
    const float sz = random.range(0.05f, look.max_scale);
    const platform::Vec3 scale(sx, sy, sz);

    piece.set_parent(&*debris_, false);
    piece.transform().set_position(
        game_object().transform().position() +
        platform::Vec3(cube_size * x, cube_size * y + 0.6f, cube_size * z) - pivot_);
    piece.transform().set_local_scale(scale);
    // Debris is left to the light debris physics: Bullet would spend most of a fight's time on
    // these cubes. A template that already carries a debris body keeps that one.
    auto* body = piece.get_component<platform::DebrisBody>();
    if (body == nullptr) body = &piece.add_component<platform::DebrisBody>();
    body->set_mass(cube_size);
}

platform::Routine Explosion::explode_later() {
    co_await platform::WaitForSeconds{2.0f};
    explode();
}

}  // namespace dojo
