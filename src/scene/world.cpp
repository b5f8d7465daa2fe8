#include "scene/world.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "arena/arena.h"
#include "arena/destroy_after.h"
#include "arena/explosion.h"
#include "arena/scroll_texture.h"
#include "enemies/tap_enemy.h"
#include "game/tags.h"
#include "hero/hero_strike.h"
#include "hero/hero_sword_contact.h"
#include "hero/hero_tap_driver.h"
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_links.h"
#include "melee/striking_limb.h"
#include "platform/anim/animator.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/ui/damage_numbers.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "scene/arena_surfaces.h"
#include "scene/fight_set_switch.h"
#include "scene/figure_looks.h"
#include "scene/follow_pose.h"
#include "scene/lanterns.h"
#include "scene/melee_body.h"
#include "scene/rage_charge.h"
#include "scene/shapes.h"

namespace dojo::scene {

namespace {

using platform::make_material;
using platform::MeshShape;
using platform::Vec3;

// The melee fighters' bodies, the hero's and the enemies'.
constexpr float kFighterMass = 70.0f;  // kilograms
constexpr float kFighterDrag = 10.0f;  // per second
constexpr int kEnemyKinds = 3;

// The kinds keep their colours: grey, green and red; the bosses are dark purple.
const std::array<const char*, kEnemyKinds> kKindTags = {kNormalEnemyTag, kGreenEnemyTag,
                                                        kRedEnemyTag};
const std::array<platform::Color, kEnemyKinds> kKindColors = {
    platform::Color{0.55f, 0.55f, 0.58f, 1.0f}, platform::Color{0.2f, 0.65f, 0.25f, 1.0f},
    platform::Color{0.8f, 0.15f, 0.12f, 1.0f}};
// Extra hits each kind survives in the tap fights.
const std::array<int, kEnemyKinds> kKindExtraHits = {0, 1, 1};

// The six breakable piece colours with their tags.
struct PieceKind {
    const char* tag;
    platform::Color color;
};
const std::array<PieceKind, 6> kPieceKinds = {{
    {kGreenPieceTag, {0.25f, 0.7f, 0.3f, 1.0f}},
    {kBrownPieceTag, {0.5f, 0.32f, 0.16f, 1.0f}},
    {kYellowPieceTag, {0.95f, 0.85f, 0.2f, 1.0f}},
    {kGrayPieceTag, {0.5f, 0.5f, 0.5f, 1.0f}},
    {kOrangePieceTag, {0.95f, 0.55f, 0.15f, 1.0f}},
    {kRedPieceTag, {0.5f, 0.05f, 0.05f, 1.0f}},
}};

// Belts by level: white, yellow, orange, green, blue, brown, black.
const std::array<platform::Color, 7> kBeltColors = {
    platform::Color{0.95f, 0.95f, 0.95f, 1.0f}, platform::Color{0.98f, 0.86f, 0.2f, 1.0f},
    platform::Color{0.96f, 0.55f, 0.12f, 1.0f}, platform::Color{0.2f, 0.65f, 0.25f, 1.0f},
    platform::Color{0.2f, 0.4f, 0.85f, 1.0f},   platform::Color{0.45f, 0.28f, 0.12f, 1.0f},
    platform::Color{0.08f, 0.08f, 0.08f, 1.0f}};

// What every melee character shares: the damage numbers, a hit spark, a bar nobody shows.
MeleeKit build_melee_kit(platform::Scene& scene) {
    MeleeKit kit;
    kit.damage_numbers = &scene.create("DamageNumbers").add_component<platform::DamageNumbers>();
    kit.hit_particle = &scene.create_template("HitParticle");
    draw_as(*kit.hit_particle, MeshShape::Sphere, Vec3(0.15f),
            make_material("spark", {1.0f, 0.95f, 0.6f, 1.0f}));
    kit.hit_particle->add_component<DestroyAfter>().seconds = 0.3f;
    platform::GameObject& none = scene.create("EnemyExp");
    none.set_active(false);
    kit.hidden_experience_bar = &none.add_component<platform::Image>();
    return kit;
}

platform::RigidBody& add_kinematic_body(platform::GameObject& object) {
    auto& body = object.add_component<platform::RigidBody>();
    body.set_is_kinematic(true);
    body.set_use_gravity(false);
    return body;
}

// A humanoid of primitives standing on its origin, `height` metres tall.
void build_figure(platform::Scene& scene, platform::GameObject& root, float height,
                  platform::MaterialRef body, platform::MaterialRef skin) {
    const float s = height / 1.8f;
    add_part(scene, root, "Torso", MeshShape::Capsule, Vec3(0.55f, 0.8f, 0.35f) * s,
             Vec3(0.0f, 1.15f, 0.0f) * s, body);
    add_part(scene, root, "Head", MeshShape::Sphere, Vec3(0.32f) * s, Vec3(0.0f, 1.66f, 0.0f) * s,
             skin);
    add_part(scene, root, "LeftLeg", MeshShape::Capsule, Vec3(0.2f, 0.8f, 0.2f) * s,
             Vec3(-0.14f, 0.42f, 0.0f) * s, body);
    add_part(scene, root, "RightLeg", MeshShape::Capsule, Vec3(0.2f, 0.8f, 0.2f) * s,
             Vec3(0.14f, 0.42f, 0.0f) * s, body);
    add_part(scene, root, "LeftArm", MeshShape::Capsule, Vec3(0.16f, 0.65f, 0.16f) * s,
             Vec3(-0.38f, 1.15f, 0.0f) * s, skin);
    add_part(scene, root, "RightArm", MeshShape::Capsule, Vec3(0.16f, 0.65f, 0.16f) * s,
             Vec3(0.38f, 1.15f, 0.0f) * s, skin);
}

platform::GameObject& build_indicator(platform::Scene& scene, platform::GameObject& parent,
                                      float height) {
    platform::GameObject& indicator = add_part(
        scene, parent, "Indicator", MeshShape::Sphere, Vec3(0.25f), Vec3(0.0f, height + 0.4f, 0.0f),
        make_material("indicator", {1.0f, 0.9f, 0.1f, 1.0f}));
    indicator.set_active(false);
    return indicator;
}

// The melee side of a figure: every part of `rig` gets a body (kinematic while animated, the
// blender's bones) and a collider of its shape; the torso and head can be hurt; the arms strike.
void add_melee_rig(platform::GameObject& root, platform::GameObject& rig, HitController& hits,
                   MeleeLinks& link, const MeleeKit& kit, float reach) {
    for (platform::GameObject* part : rig.children()) {
        auto* mesh = part->get_component<platform::MeshRenderer>();
        if (mesh == nullptr) continue;
        auto& body = part->add_component<platform::RigidBody>();
        body.set_mass(5.0f);
        body.set_is_kinematic(true);
        part->add_component<platform::BoxCollider>(mesh->size);
        hits.mesh_renderers.push_back(mesh);
    }
    // The root's own collider, which a death switches off and a revive on again. An enemy has
    // none of its own: it gets one, off until a melee fight's copy switches it on (a walker of
    // the tap fights meets the hero with its kind trigger instead).
    if (root.get_component<platform::Collider>() == nullptr) {
        const float height = rig.find_child("Head")->transform().local_position().y + 0.2f;
        root.add_component<platform::CapsuleCollider>(0.3f, height, 1,
                                                      Vec3(0.0f, height * 0.5f, 0.0f))
            .set_enabled(false);
    }
    for (const char* name : {"Torso", "Head"}) hits.body_parts.push_back(rig.find_child(name));
    hits.head = rig.find_child("Head");
    hits.hit_effect = kit.hit_particle;
    hits.damage_numbers = kit.damage_numbers;
    auto& pose = root.add_component<MeleeBody>();
    pose.ragdoll = &rig;
    pose.reach = reach;
    for (const char* name : {"RightArm", "LeftArm"}) {
        platform::GameObject* arm = rig.find_child(name);
        arm->add_component<StrikingLimb>().striker_links = &link;
        hits.limbs.push_back(arm);
        pose.limbs.push_back(arm);
    }
    if (root.get_component<platform::RagdollBlender>() == nullptr)
        root.add_component<platform::RagdollBlender>();
    link.ragdoll_blender = root.get_component<platform::RagdollBlender>();
}

// A health bar over the head, in the world, facing the camera: a dark back, the white trailing
// bar, the red bar in front.
WorldBar build_world_bar(platform::Scene& scene, platform::GameObject& bar) {
    auto layer = [&](const char* name, platform::Vec2 size, platform::Color color) {
        auto& image = scene.create(name, &bar).add_component<platform::Image>();
        image.world_size = size;
        image.color = color;
        image.raycast_target = false;
        return &image;
    };
    layer("Back", {0.96f, 0.16f}, {0.1f, 0.1f, 0.12f, 0.75f});
    WorldBar parts;
    parts.white = layer("White", {0.9f, 0.1f}, {1.0f, 1.0f, 1.0f, 1.0f});
    parts.fill = layer("Fill", {0.9f, 0.1f}, {0.85f, 0.15f, 0.15f, 1.0f});
    return parts;
}

HealthBars& add_world_bar(platform::Scene& scene, platform::GameObject& bar, HitController& hits,
                          const MeleeKit& kit) {
    const WorldBar parts = build_world_bar(scene, bar);
    auto& health = bar.add_component<HealthBars>();
    health.health_bar = parts.fill;
    health.trailing_bar = parts.white;
    health.experience_bar = kit.hidden_experience_bar;
    health.hit_controller = &hits;
    return health;
}

// Melee locomotion: root motion of the locomotion states, walking below a tenth of the stick.
void set_locomotion(platform::Animator& animator, float walk, float run) {
    animator.set_apply_root_motion(true);
    animator.set_walk_speed(walk);
    animator.set_run_speed(run);
}

// The limp body left by a dead enemy: its pelvis (the first child's first child) carries the
// body that the death throws back and up; it is gone after a while.
platform::GameObject& build_ragdoll(platform::Scene& scene, const std::string& name,
                                    platform::MaterialRef material, float height,
                                    const FigureStyle& look) {
    platform::GameObject& ragdoll = scene.create_template(name);
    platform::GameObject& armature = scene.create("Armature", &ragdoll);
    platform::GameObject& pelvis = scene.create("Pelvis", &armature);
    auto& body = pelvis.add_component<platform::RigidBody>();
    body.set_mass(120.0f);
    pelvis.add_component<platform::BoxCollider>(Vec3(0.6f, height, 0.4f),
                                                Vec3(0.0f, height * 0.5f, 0.0f));
    build_figure(scene, pelvis, height, material, material);
    dress_figure(scene, pelvis, height, {look.build, material, material, look.boss_level});
    ragdoll.add_component<DestroyAfter>().seconds = 3.0f;
    return ragdoll;
}

// A tap-fight enemy: the walker with its kind trigger, indicator, rope and tap target.
platform::GameObject& build_tap_enemy(platform::Scene& scene, const SceneAssets& assets,
                                      const std::string& name, const char* tag,
                                      platform::Color color, int health, float height,
                                      platform::GameObject& cube, const MeleeKit& kit,
                                      int boss_level = 0) {
    platform::GameObject& enemy = scene.create_template(name);
    // First child: the health bar over the head (hidden where the model is only shown).
    platform::GameObject& bar = scene.create("HealthBar", &enemy);
    bar.transform().set_local_position({0.0f, height + 0.25f, 0.0f});
    auto material = make_material(name, color);
    platform::GameObject& rig = scene.create("Ragdoll", &enemy);
    const FigureStyle look{build_for_kind(tag), material,
                           make_material(name + " skin", {0.93f, 0.76f, 0.6f, 1.0f}), boss_level};
    build_figure(scene, rig, height, material, look.skin);
    dress_figure(scene, rig, height, look);
    // Kinematic while it walks in on the hero in a tap fight; a melee copy's body is dynamic, so
    // that the ring's fighters keep apart and a blow shoves them (the shove dies out within about
    // half a metre). It keeps to the floor it is spawned on.
    auto& body = add_kinematic_body(enemy);
    body.set_mass(kFighterMass);
    body.set_drag(kFighterDrag);
    body.set_freeze_rotation(true);

    const float width = 0.6f * height / 1.8f;
    platform::GameObject& trigger = scene.create("Trigger", &enemy);
    trigger.set_tag(tag);
    trigger
        .add_component<platform::BoxCollider>(Vec3(width * 2.0f, height, width * 2.0f),
                                              Vec3(0.0f, height * 0.5f, 0.0f))
        .set_is_trigger(true);
    // Smaller than the kind trigger, so that an enemy's look ahead meets the kind first.
    platform::GameObject& click = scene.create("ClickTarget", &enemy);
    click.set_tag(kEnemyTapTargetTag);
    click
        .add_component<platform::BoxCollider>(Vec3(width * 1.6f, height * 0.9f, width * 1.6f),
                                              Vec3(0.0f, height * 0.5f, 0.0f))
        .set_is_trigger(true);
    platform::GameObject& rope = add_part(scene, enemy, "Rope", MeshShape::Cylinder,
                                          Vec3(0.05f, 6.0f, 0.05f), Vec3(0.0f, height + 3.0f, 0.0f),
                                          make_material("rope", {0.6f, 0.45f, 0.25f, 1.0f}));
    platform::GameObject& indicator = build_indicator(scene, enemy, height);

    auto& animator = enemy.add_component<platform::Animator>();
    if (auto controller = assets.controller("enemy")) animator.set_controller(*controller);

    auto& walker = enemy.add_component<TapEnemy>();
    walker.animator = &animator;
    walker.health = health;
    walker.hit_object = &trigger;
    walker.tap_target = &click;
    walker.rope = &rope;
    walker.indicator = &indicator;
    walker.ragdoll_template = &build_ragdoll(scene, name + "Ragdoll", material, height, look);
    // Every ordinary kill charges the rage gauge; the boss's does not.
    if (std::string_view(tag) != kBossTag) walker.on_kill = charge_rage_for_kill;

    auto& explosion = enemy.add_component<Explosion>();
    explosion.cube_template = &cube;

    // The melee set, off until a melee fight's copy switches it on. The link record is always
    // there, so that the ring coordinator can register every spawn.
    set_locomotion(animator, 1.2f, 3.5f);
    auto& hits = enemy.add_component<HitController>();
    auto& link = enemy.add_component<MeleeLinks>();
    link.hit_controller = &hits;
    hits.links = &link;
    add_melee_rig(enemy, rig, hits, link, kit, 0.5f);
    enemy.get_component<MeleeBody>()->walks_through_body = true;
    link.health_bars = &add_world_bar(scene, bar, hits, kit);
    auto& fighter = enemy.add_component<MeleeEnemy>();
    fighter.set_enabled(false);
    auto& fight_set = enemy.add_component<FightSetSwitch>();
    fight_set.tap_enemy = &walker;
    fight_set.melee_controller = &fighter;
    fight_set.melee_links = &link;
    fight_set.tap_parts = {&trigger, &click, &rope};
    fight_set.health_bar = &bar;
    fight_set.root_collider = enemy.get_component<platform::CapsuleCollider>();
    fight_set.root_body = &body;
    return enemy;
}

// A level's boss as the story fights it for now: a tap-fight enemy of the kind "boss", larger
// and tougher with each level, carrying its melee set (marked as the boss) for when the switch
// gives it the ring.
constexpr float kBossAnimationSpeed = 0.6f;

platform::GameObject& build_story_boss(platform::Scene& scene, const SceneAssets& assets, int level,
                                       platform::GameObject& cube, const MeleeKit& kit) {
    const float grow = static_cast<float>(level);
    platform::GameObject& boss =
        build_tap_enemy(scene, assets, "Boss" + std::to_string(level + 1), kBossTag,
                        {0.35f, 0.12f + 0.05f * grow, 0.45f, 1.0f}, 4 + 3 * level,
                        2.2f + 0.3f * grow, cube, kit, level);
    boss.get_component<MeleeEnemy>()->is_boss = true;
    // A heavier fighter: every move of the boss, swings included, plays slower than a fighter
    // of the ring's, which leaves the hero a gap between his swings.
    boss.get_component<platform::Animator>()->set_speed(kBossAnimationSpeed);
    return boss;
}

platform::GameObject& build_piece(platform::Scene& scene, platform::GameObject& arena,
                                  const PieceKind& kind, Vec3 position,
                                  platform::GameObject& cube) {
    platform::GameObject& piece =
        add_part(scene, arena, kind.tag, MeshShape::Box, Vec3(0.9f),
                 position + Vec3(0.0f, 0.45f, 0.0f), make_material(kind.tag, kind.color));
    piece.set_tag(kind.tag);
    // A trigger: the hero breaks a piece by touching it, and a melee enemy walking into one is
    // not held there (pushing into a solid box, friction would pin it against the face).
    piece.add_component<platform::BoxCollider>(Vec3(0.9f)).set_is_trigger(true);
    piece.add_component<Explosion>().cube_template = &cube;
    return piece;
}

// A wall `length` long and `height` high, turned by `yaw` about its middle. Its forward points
// out of the arena: the hero's driver pushes him away from a wall's forward, back in.
void build_wall(platform::Scene& scene, platform::GameObject& arena, Vec3 position, float yaw,
                float length, float height, const platform::MaterialRef& material) {
    const Vec3 size{length, height, 0.5f};
    platform::GameObject& wall =
        add_part(scene, arena, "Wall", MeshShape::Box, size, position, material);
    wall.transform().set_local_euler_angles({0.0f, yaw, 0.0f});
    wall.set_tag(kWallTag);
    wall.add_component<platform::BoxCollider>(size);
}

// Fight type 0: a square dojo floor walled on the far sides, pieces within the sword's reach.
platform::GameObject& build_normal_arena(platform::Scene& scene, platform::GameObject& cube) {
    platform::GameObject& arena = scene.create_template("Arena0");
    auto& item = arena.add_component<Arena>();
    item.center_piece =
        &add_part(scene, arena, "Center", MeshShape::Box, Vec3(3.0f, 0.2f, 3.0f),
                  Vec3(0.0f, -0.1f, 0.0f), make_material("mat", {0.75f, 0.2f, 0.2f, 1.0f}));
    // The floor runs on past the open side towards the camera, under all the view shows.
    add_part(scene, arena, "Ground", MeshShape::Box, Vec3(30.0f, 0.2f, 34.0f),
             Vec3(0.0f, -0.12f, 7.0f), make_material("floor", {0.78f, 0.66f, 0.48f, 1.0f}))
        .add_component<platform::BoxCollider>(Vec3(30.0f, 0.2f, 34.0f))
        .game_object()
        .add_component<ScrollTexture>()
        .speed = 0.02f;
    auto wall = make_material("wall", {0.55f, 0.38f, 0.25f, 1.0f});
    build_wall(scene, arena, {0.0f, 1.5f, -10.0f}, 180.0f, 30.0f, 3.0f, wall);
    build_wall(scene, arena, {15.0f, 1.5f, 0.0f}, 90.0f, 20.0f, 3.0f, wall);
    build_wall(scene, arena, {-15.0f, 1.5f, 0.0f}, -90.0f, 20.0f, 3.0f, wall);
    // Two pieces the sword reaches on either side (a strike's box spans 0.2 to 2.8 m out and
    // 0.8 m to each side), just behind the line the enemies walk in on; the rest about the walls.
    build_piece(scene, arena, kPieceKinds[2], {2.0f, 0.0f, -0.9f}, cube);
    build_piece(scene, arena, kPieceKinds[4], {-2.0f, 0.0f, -0.9f}, cube);
    build_piece(scene, arena, kPieceKinds[0], {9.0f, 0.0f, -8.0f}, cube);
    build_piece(scene, arena, kPieceKinds[1], {-9.0f, 0.0f, -8.0f}, cube);
    build_piece(scene, arena, kPieceKinds[3], {12.0f, 0.0f, 5.0f}, cube);
    build_piece(scene, arena, kPieceKinds[5], {-12.0f, 0.0f, 5.0f}, cube);
    return arena;
}

// Fight type 1: a round courtyard; the sword stands on the centre piece, pieces lie on the
// paths the enemies run.
platform::GameObject& build_protect_arena(platform::Scene& scene, platform::GameObject& cube) {
    platform::GameObject& arena = scene.create_template("Arena1");
    auto& item = arena.add_component<Arena>();
    item.center_piece =
        &add_part(scene, arena, "Center", MeshShape::Cylinder, Vec3(3.0f, 0.3f, 3.0f),
                  Vec3(0.0f, -0.15f, 0.0f), make_material("stone", {0.6f, 0.6f, 0.65f, 1.0f}));
    // The lawn reaches well past the hedges, under all the high view shows.
    add_part(scene, arena, "Ground", MeshShape::Cylinder, Vec3(84.0f, 0.2f, 84.0f),
             Vec3(0.0f, -0.12f, 0.0f), make_material("grass", {0.42f, 0.62f, 0.3f, 1.0f}))
        .add_component<platform::BoxCollider>(Vec3(84.0f, 0.2f, 84.0f))
        .game_object()
        .add_component<ScrollTexture>()
        .speed = 0.01f;
    auto wall = make_material("hedge", {0.2f, 0.45f, 0.2f, 1.0f});
    build_wall(scene, arena, {0.0f, 1.0f, -22.0f}, 180.0f, 44.0f, 2.0f, wall);
    build_wall(scene, arena, {22.0f, 1.0f, 0.0f}, 90.0f, 44.0f, 2.0f, wall);
    build_wall(scene, arena, {-22.0f, 1.0f, 0.0f}, -90.0f, 44.0f, 2.0f, wall);
    const std::array<Vec3, 6> spots = {Vec3{7.0f, 0.0f, 1.5f},   Vec3{-7.0f, 0.0f, -1.5f},
                                       Vec3{10.0f, 0.0f, -4.0f}, Vec3{-10.0f, 0.0f, 4.0f},
                                       Vec3{5.0f, 0.0f, -6.0f},  Vec3{-5.0f, 0.0f, 6.0f}};
    for (std::size_t i = 0; i < spots.size(); ++i)
        build_piece(scene, arena, kPieceKinds[i], spots[i], cube);
    return arena;
}

void build_sword(platform::Scene& scene) {
    platform::GameObject& sword = scene.create_template("sword");
    auto steel = make_material("steel", {0.85f, 0.87f, 0.92f, 1.0f});
    add_part(scene, sword, "Blade", MeshShape::Box, {0.12f, 1.6f, 0.04f}, {0.0f, 1.2f, 0.0f},
             steel);
    add_part(scene, sword, "Guard", MeshShape::Box, {0.5f, 0.08f, 0.1f}, {0.0f, 0.38f, 0.0f},
             make_material("gold", {0.9f, 0.75f, 0.2f, 1.0f}));
    add_part(scene, sword, "Hilt", MeshShape::Cylinder, {0.07f, 0.35f, 0.07f}, {0.0f, 0.17f, 0.0f},
             make_material("hilt", {0.2f, 0.1f, 0.05f, 1.0f}));
}

// A belt to be worn round the hero's waist: a flat band of short segments round an ellipse about
// the torso (his front is +z), tied in a knot in front with its two ends hanging down. Every part
// takes the belt's colour.
platform::GameObject& build_belt(platform::Scene& scene) {
    constexpr int k_segments = 24;
    constexpr float k_half_width = 0.3f, k_half_depth = 0.2f;  // metres, across and front to back
    constexpr float k_band = 0.08f, k_thickness = 0.03f;
    constexpr float k_tau = 6.2831853f;
    platform::GameObject& belt = scene.create_template("Belt");
    auto cloth = make_material("belt", {1, 1, 1, 1});
    for (int i = 0; i < k_segments; ++i) {
        const float a = k_tau * static_cast<float>(i) / k_segments;
        const Vec3 at{k_half_width * std::sin(a), 0.0f, k_half_depth * std::cos(a)};
        // Along the ellipse, a little longer than the arc so that neighbours overlap.
        const Vec3 along{k_half_width * std::cos(a), 0.0f, -k_half_depth * std::sin(a)};
        const float length = glm::length(along) * k_tau / k_segments * 1.2f;
        platform::GameObject& piece =
            add_part(scene, belt, "Band", MeshShape::Box, {k_thickness, k_band, length}, at, cloth);
        piece.transform().set_local_euler_angles(
            {0.0f, glm::degrees(std::atan2(along.x, along.z)), 0.0f});
    }
    add_part(scene, belt, "Knot", MeshShape::Box, {0.11f, 0.1f, 0.05f},
             {0.0f, 0.0f, k_half_depth + 0.02f}, cloth);
    for (float side : {-1.0f, 1.0f}) {
        platform::GameObject& end =
            add_part(scene, belt, "End", MeshShape::Box, {0.055f, 0.22f, 0.02f},
                     {0.035f * side, -0.12f, k_half_depth + 0.035f}, cloth);
        end.transform().set_local_euler_angles({0.0f, 0.0f, 8.0f * side});
    }
    return belt;
}

}  // namespace

platform::GameObject& build_camera(platform::Scene& scene, platform::GameObject& parent) {
    platform::GameObject& camera = scene.create("Main Camera", &parent);
    camera.set_tag(kMainCameraTag);
    camera.transform().set_position({0.0f, 3.4f, 29.5f});
    camera.transform().set_rotation(platform::math::euler(5.0f, 180.0f, 0.0f));
    // A fight needs its width across on every screen: at least 50 degrees across and 30 high,
    // so a portrait screen shows more sky and floor and a landscape one more of the sides.
    auto& view = camera.add_component<platform::Camera>();
    view.field_of_view = 30.0f;
    view.min_horizontal_field_of_view = 50.0f;
    return camera;
}

Hero build_hero(platform::Scene& scene, platform::GameObject& parent, const SceneAssets& assets,
                const MeleeKit& kit) {
    Hero hero;
    hero.normal_material = make_material("gi", {0.96f, 0.96f, 0.94f, 1.0f});
    hero.rage_material = make_material("rage", {1.0f, 0.25f, 0.05f, 1.0f});
    hero.rage_material->emission = {0.8f, 0.15f, 0.0f, 1.0f};

    platform::GameObject& root = scene.create("Male", &parent);
    root.set_tag(kPlayerTag);
    hero.root = &root;
    // The first child holds the body parts (the ragdoll's, once they carry bodies).
    platform::GameObject& ragdoll = scene.create("Ragdoll", &root);
    const FigureStyle look{FigureBuild::Hero, hero.normal_material,
                           make_material("skin", {0.93f, 0.76f, 0.6f, 1.0f})};
    build_figure(scene, ragdoll, 1.8f, hero.normal_material, look.skin);
    dress_figure(scene, ragdoll, 1.8f, look);
    add_figure_rim(*hero.rage_material);
    hero.body = ragdoll.find_child("Torso");
    // The waist, where the belt is worn: on the torso, so that the belt goes with it as it
    // bends and falls.
    hero.pelvis = &scene.create("pelvis", hero.body);
    hero.pelvis->transform().set_local_position(
        {0.0f, 0.95f - hero.body->transform().local_position().y, 0.0f});
    hero.head = ragdoll.find_child("Head");
    hero.right_hand = ragdoll.find_child("RightArm");
    add_part(scene, *hero.right_hand, "Katana", MeshShape::Box, {0.05f, 0.05f, 1.1f},
             {0.0f, -0.3f, 0.55f}, make_material("katana", {0.85f, 0.87f, 0.92f, 1.0f}));
    auto trail = make_material("trail", {0.8f, 0.9f, 1.0f, 0.5f});
    hero.left_trail = &add_part(scene, root, "LeftTrail", MeshShape::Plane, {1.6f, 1.0f, 1.0f},
                                {-0.6f, 1.2f, 1.0f}, trail);
    hero.right_trail = &add_part(scene, root, "RightTrail", MeshShape::Plane, {1.6f, 1.0f, 1.0f},
                                 {0.6f, 1.2f, 1.0f}, trail);
    hero.left_trail->set_active(false);
    hero.right_trail->set_active(false);
    hero.indicator = &build_indicator(scene, root, 1.8f);
    hero.message_content = &scene.create("MessageContent", &root);
    hero.message_content->transform().set_local_position({0.0f, 2.4f, 0.0f});
    scene.create("MessageText", hero.message_content).add_component<platform::Text>("");
    hero.message_content->set_active(false);

    // A body standing on the floor (kinematic until a melee revive lets it move), with a
    // trigger around it for the pickups.
    auto& body = root.add_component<platform::RigidBody>();
    body.set_mass(kFighterMass);
    body.set_is_kinematic(true);
    body.set_freeze_rotation(true);
    // Stands his ground in a melee fight: the shove of a blow dies out within about half a metre
    // instead of sliding him off the arena.
    body.set_drag(kFighterDrag);
    root.add_component<platform::CapsuleCollider>(0.35f, 1.8f, 1, Vec3(0.0f, 0.9f, 0.0f));
    root.add_component<platform::CapsuleCollider>(0.5f, 1.8f, 1, Vec3(0.0f, 0.9f, 0.0f))
        .set_is_trigger(true);

    // The sword's reach: a trigger in front of the hero on its own body, riding on the hero
    // rather than under him so that it is no bone of his ragdoll.
    platform::GameObject& sword = scene.create("SwordTrigger", &parent);
    hero.sword_trigger = &sword;
    sword.add_component<FollowPose>().target = &root;
    add_kinematic_body(sword);
    auto& blade =
        sword.add_component<platform::BoxCollider>(Vec3(1.6f, 1.6f, 2.6f), Vec3(0.0f, 1.0f, 1.5f));
    blade.set_is_trigger(true);
    blade.set_enabled(false);

    auto& animator = root.add_component<platform::Animator>();
    if (auto controller = assets.controller("hero")) animator.set_controller(*controller);
    set_locomotion(animator, 1.5f, 4.0f);
    root.add_component<platform::RagdollBlender>();
    // The melee rig: bodies on the parts, the arms strike (the katana arm reaches furthest).
    auto& hits = root.add_component<HitController>();
    auto& link = root.add_component<MeleeLinks>();
    add_melee_rig(root, ragdoll, hits, link, kit, 0.8f);
    // The hero's driver: the rage countdown, the wall push and the optional wait bar.
    platform::GameObject& wait_bar =
        add_part(scene, root, "WaitBar", MeshShape::Plane, {0.8f, 0.1f, 1.0f}, {0.0f, 2.2f, 0.0f},
                 make_material("wait bar", {1.0f, 1.0f, 1.0f, 0.8f}));
    wait_bar.set_active(false);
    auto& driver = root.add_component<HeroTapDriver>();
    driver.animator = &animator;
    driver.cooldown_bar = &wait_bar;
    driver.speech_bubble = hero.message_content;
    // His bar over his head, shown in the melee fights; it mirrors his bar on the HUD.
    hero.health_bar = &scene.create("HealthBar", &root);
    hero.health_bar->transform().set_local_position({0.0f, 2.15f, 0.0f});
    hero.health_bar_layers = build_world_bar(scene, *hero.health_bar);
    hero.health_bar->set_active(false);
    auto& character = root.add_component<HeroStrike>();
    character.sword_trigger = &blade;
    character.indicator = hero.indicator;
    character.speech_bubble = hero.message_content;
    sword.add_component<HeroSwordContact>().hero_strike = &character;
    return hero;
}

platform::Result<Templates> build_templates(platform::Scene& scene, const SceneAssets& assets,
                                            int levels) {
    for (const char* name : {"hero", "enemy"})
        if (auto c = assets.controller(name); !c)
            return platform::Result<Templates>::fail(c.error());
    Templates t;
    t.debris_cube = &scene.create_template("DebrisCube");
    draw_as(*t.debris_cube, MeshShape::Box, Vec3(1.0f), make_material("debris", {1, 1, 1, 1}));
    t.debris_cube->add_component<platform::BoxCollider>(Vec3(1.0f));
    t.debris_cube->add_component<platform::RigidBody>().set_mass(0.2f);

    t.melee_kit = build_melee_kit(scene);
    for (int kind = 0; kind < kEnemyKinds; ++kind)
        t.enemies.push_back(&build_tap_enemy(
            scene, assets, "Enemy" + std::to_string(kind + 1), kKindTags[kind], kKindColors[kind],
            kKindExtraHits[kind], 1.8f, *t.debris_cube, t.melee_kit));
    for (int level = 0; level < levels; ++level)
        t.bosses.push_back(&build_story_boss(scene, assets, level, *t.debris_cube, t.melee_kit));

    t.arenas.push_back(&build_normal_arena(scene, *t.debris_cube));
    add_lanterns(scene, *t.arenas.back(), assets.lanterns);
    t.arenas.push_back(&build_protect_arena(scene, *t.debris_cube));
    build_sword(scene);
    for (platform::GameObject* arena : t.arenas) add_surface_patterns(*arena);

    t.heal_pickup = &scene.create_template("Heal");
    t.heal_pickup->set_tag(kHealTag);
    draw_as(*t.heal_pickup, MeshShape::Box, {0.5f, 0.15f, 0.5f},
            make_material("heal", {0.2f, 0.9f, 0.4f, 1.0f}));
    t.heal_pickup->add_component<platform::SphereCollider>(0.4f).set_is_trigger(true);

    t.belt = &build_belt(scene);
    for (int level = 0; level < levels; ++level) {
        const platform::Color c = kBeltColors[static_cast<std::size_t>(level) % kBeltColors.size()];
        t.belt_colors.push_back(c);
        t.belt_materials.push_back(make_material("belt " + std::to_string(level), c));
    }

    t.world_coin = &scene.create_template("Coin");
    draw_as(*t.world_coin, MeshShape::Cylinder, {0.4f, 0.06f, 0.4f},
            make_material("coin", {1.0f, 0.84f, 0.2f, 1.0f}));
    t.confetti = &scene.create_template("Confetti");
    t.confetti->add_component<DestroyAfter>().seconds = 2.0f;
    return platform::Result<Templates>::ok(std::move(t));
}

}  // namespace dojo::scene
