#include "scene/world.h"

#include <cmath>
#include <string>
#include <string_view>

#include "arena/arena.h"
#include "arena/arena_catalogue.h"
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
#include "platform/math/portable_math.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/debris_body.h"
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
                  const platform::MaterialRef& body, const platform::MaterialRef& skin) {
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
                                    const platform::MaterialRef& material, float height,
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
    fight_set.rig = &rig;
    return enemy;
}

// A level's boss as the story fights it for now: a tap-fight enemy of the kind "boss", larger
// and tougher with each level, carrying its melee set (marked as the boss) for when the switch
// gives it the ring.
platform::GameObject& build_story_boss(platform::Scene& scene, const SceneAssets& assets, int level,
                                       platform::GameObject& cube, const MeleeKit& kit) {
    const BossKind& kind = assets.enemies.boss;
    platform::GameObject& boss = build_tap_enemy(
        scene, assets, "Boss" + std::to_string(level + 1), kBossTag, kind.color_at(level),
        kind.health_at(level), kind.height_at(level), cube, kit, level);
    boss.get_component<MeleeEnemy>()->is_boss = true;
    // A heavier fighter: every move of the boss, swings included, plays slower than a fighter
    // of the ring's, which leaves the hero a gap between his swings.
    boss.get_component<platform::Animator>()->set_speed(kind.animation_speed);
    return boss;
}

platform::GameObject& build_piece(platform::Scene& scene, platform::GameObject& arena,
                                  const ArenaPieceKind& kind, float size, Vec3 position,
                                  platform::GameObject& cube) {
    platform::GameObject& piece =
        add_part(scene, arena, kind.tag, MeshShape::Box, Vec3(size),
                 position + Vec3(0.0f, size * 0.5f, 0.0f), make_material(kind.tag, kind.color));
    piece.set_tag(kind.tag);
    // A trigger: the hero breaks a piece by touching it, and a melee enemy walking into one is
    // not held there (pushing into a solid box, friction would pin it against the face).
    piece.add_component<platform::BoxCollider>(Vec3(size)).set_is_trigger(true);
    piece.add_component<Explosion>().cube_template = &cube;
    return piece;
}

// A wall turned about its middle. Its forward points out of the arena: the hero's driver pushes
// him away from a wall's forward, back in.
void build_wall(platform::Scene& scene, platform::GameObject& arena, const ArenaWall& spec,
                float thickness, const platform::MaterialRef& material) {
    const Vec3 size{spec.length, spec.height, thickness};
    platform::GameObject& wall =
        add_part(scene, arena, "Wall", MeshShape::Box, size, spec.position, material);
    wall.transform().set_local_euler_angles({0.0f, spec.yaw, 0.0f});
    wall.set_tag(kWallTag);
    wall.add_component<platform::BoxCollider>(size);
}

platform::GameObject& add_shaped_part(platform::Scene& scene, platform::GameObject& arena,
                                      const char* name, const ShapedPart& spec) {
    return add_part(scene, arena, name, spec.shape, spec.size, spec.position,
                    make_material(spec.material, spec.color));
}

// The arena of one fight type: its centre piece (where the hero or the guarded sword stands), a
// ground reaching under all its view shows, the walls and the breakable pieces.
platform::GameObject& build_arena(platform::Scene& scene, const ArenaCatalogue& catalogue,
                                  const ArenaLayout& layout, platform::GameObject& cube) {
    platform::GameObject& arena = scene.create_template(layout.name);
    auto& item = arena.add_component<Arena>();
    item.center_piece = &add_shaped_part(scene, arena, "Center", layout.center);
    platform::GameObject& ground = add_shaped_part(scene, arena, "Ground", layout.ground);
    ground.add_component<platform::BoxCollider>(layout.ground.size);
    ground.add_component<ScrollTexture>().speed = layout.ground_scroll_speed;
    item.ground = &ground;
    auto wall = make_material(layout.wall_material, layout.wall_color);
    for (const ArenaWall& spec : layout.walls)
        build_wall(scene, arena, spec, layout.wall_thickness, wall);
    for (const ArenaPiece& piece : layout.pieces)
        build_piece(scene, arena, catalogue.piece_kinds[piece.kind], catalogue.piece_size,
                    piece.position, cube);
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
        const Vec3 at{k_half_width * platform::math::sin(a), 0.0f,
                      k_half_depth * platform::math::cos(a)};
        // Along the ellipse, a little longer than the arc so that neighbours overlap.
        const Vec3 along{k_half_width * platform::math::cos(a), 0.0f,
                         -k_half_depth * platform::math::sin(a)};
        const float length = glm::length(along) * k_tau / k_segments * 1.2f;
        platform::GameObject& piece =
            add_part(scene, belt, "Band", MeshShape::Box, {k_thickness, k_band, length}, at, cloth);
        piece.transform().set_local_euler_angles(
            {0.0f, glm::degrees(platform::math::atan2(along.x, along.z)), 0.0f});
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

platform::GameObject& build_camera(platform::Scene& scene, platform::GameObject& parent,
                                   const CameraSpots& spots) {
    platform::GameObject& camera = scene.create("Main Camera", &parent);
    camera.set_tag(kMainCameraTag);
    camera.transform().set_position(spots.main.position);
    camera.transform().set_rotation(platform::math::euler(spots.main.angles));
    // A fight needs its width across on every screen: a least field of view across as well as
    // the one high, so a portrait screen shows more sky and floor and a landscape one more of the
    // sides.
    auto& view = camera.add_component<platform::Camera>();
    view.field_of_view = spots.main_field_of_view;
    view.min_horizontal_field_of_view = spots.main_min_horizontal_field_of_view;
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
    platform::GameObject& katana =
        add_part(scene, *hero.right_hand, "Katana", MeshShape::Box, {0.05f, 0.05f, 1.1f},
                 {0.0f, -0.3f, 0.55f}, make_material("katana", {0.85f, 0.87f, 0.92f, 1.0f}));
    // The trail sweeps the blade from its point to a hand's breadth above the grip.
    hero.sword_trail = &katana.add_component<platform::BladeTrail>();
    hero.sword_trail->tip = {0.0f, 0.0f, 0.55f};
    hero.sword_trail->base = {0.0f, 0.0f, -0.35f};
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
    t.debris_cube->add_component<platform::DebrisBody>().set_mass(0.2f);

    t.melee_kit = build_melee_kit(scene);
    for (std::size_t i = 0; i < assets.enemies.kinds.size(); ++i) {
        const EnemyKind& kind = assets.enemies.kinds[i];
        t.enemies.push_back(&build_tap_enemy(scene, assets, "Enemy" + std::to_string(i + 1),
                                             kind.tag.c_str(), kind.color, kind.extra_hits,
                                             kind.height, *t.debris_cube, t.melee_kit));
    }
    for (int level = 0; level < levels; ++level)
        t.bosses.push_back(&build_story_boss(scene, assets, level, *t.debris_cube, t.melee_kit));

    // The dojo of the Normal fights has the lanterns.
    for (const ArenaLayout& layout : assets.arenas.arenas) {
        t.arenas.push_back(&build_arena(scene, assets.arenas, layout, *t.debris_cube));
        if (t.arenas.size() == 1) add_lanterns(scene, *t.arenas.back(), assets.lanterns);
    }
    build_sword(scene);
    for (platform::GameObject* arena : t.arenas) add_surface_patterns(*arena);

    t.heal_pickup = &scene.create_template("Heal");
    t.heal_pickup->set_tag(kHealTag);
    draw_as(*t.heal_pickup, MeshShape::Box, {0.5f, 0.15f, 0.5f},
            make_material("heal", {0.2f, 0.9f, 0.4f, 1.0f}));
    t.heal_pickup->add_component<platform::SphereCollider>(0.4f).set_is_trigger(true);

    t.belt = &build_belt(scene);
    for (int level = 0; level < levels; ++level) {
        const platform::Color c =
            assets.belt_colors[static_cast<std::size_t>(level) % assets.belt_colors.size()];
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
