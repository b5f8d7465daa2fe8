#include "scene/game_scene.h"

#include <utility>

#include "ads/advert_manager.h"
#include "arena/arena_generator.h"
#include "camera/camera_director.h"
#include "camera/fixed_offset_camera.h"
#include "camera/keyboard_orbit_camera.h"
#include "camera/orbit_camera.h"
#include "game/game_manager.h"
#include "game/notification_canvas.h"
#include "game/startup_opener.h"
#include "hero/hero_strike.h"
#include "melee/enemy_ring.h"
#include "melee/health_bars.h"
#include "melee/hit_controller.h"
#include "melee/melee_hero.h"
#include "melee/melee_links.h"
#include "missions/level_screen.h"
#include "missions/main_menu_screen.h"
#include "missions/mission_manager.h"
#include "missions/mission_screen.h"
#include "platform/math/math.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/render/camera.h"
#include "progress/progress_store.h"
#include "scene/bindings.h"
#include "scene/box_framing.h"
#include "scene/hit_effects.h"
#include "scene/inventory_scene.h"
#include "scene/mirrored_bar.h"
#include "scene/screen_behaviours.h"
#include "scene/screen_camera.h"
#include "scene/sound_bindings.h"

namespace dojo::scene {

namespace {

void build_arena_generator(platform::Scene& scene, platform::GameObject& root, const Templates& t,
                           const SafeArea& safe) {
    platform::GameObject& content = scene.create("EnvironmentContent", &root);
    platform::GameObject& object = scene.create("EnvironmentManager", &root);
    auto& environment = object.add_component<ArenaGenerator>();
    for (platform::GameObject* arena : t.arenas) environment.arena_templates.push_back(arena);
    environment.arena_holder = &content;
    environment.heal_pickup_template = t.heal_pickup;
    // The spawners' safe area around the hero's spot.
    auto marker = [&](const char* name, platform::Vec3 at) {
        platform::GameObject& m = scene.create(name, &object);
        m.transform().set_position(at);
        return &m;
    };
    environment.safe_area_right = marker("SafeRight", safe.right);
    environment.safe_area_left = marker("SafeLeft", safe.left);
    environment.safe_area_top = marker("SafeTop", safe.top);
    environment.safe_area_bottom = marker("SafeBottom", safe.bottom);
}

MissionManager& build_missions(platform::Scene& scene, platform::GameObject& root,
                               const SceneAssets& assets, const Screens& s, const Templates& t) {
    auto& missions = scene.create("MissionManager", &root).add_component<MissionManager>();
    missions.catalogue = assets.missions;
    missions.confetti_template = t.confetti;
    missions.row_container = s.mission_content;
    missions.heading_text = s.mission_name;
    missions.stage_caption = s.stage_name;
    missions.row_height = 110.0f;

    auto& screen = s.objects[kMissionScreen]->add_component<MissionScreen>();
    screen.mission_manager = &missions;
    auto& levels = s.objects[kLevelScreen]->add_component<LevelScreen>();
    levels.card_container = s.level_content;
    levels.icon_sprites = {"mission_coins",   "mission_score",   "mission_kills",
                           "mission_fights",  "mission_kills_1", "mission_kills_2",
                           "mission_kills_3", "mission_kills",   "mission_fights"};
    return missions;
}

// The hero's melee side: its link record, health, bars (the HUD's, mirrored over his head) and
// fighter. The fighter drives the hero only in the melee fights; the tap fights leave it off.
void add_hero_melee(platform::Scene& scene, GameScene& g) {
    platform::GameObject& hero = *g.hero.root;
    auto& hits = *hero.get_component<HitController>();
    auto& fighter = hero.add_component<MeleeHero>();
    fighter.ragdoll = &hero.child(0);
    fighter.sword_trail = g.hero.sword_trail;
    fighter.set_enabled(false);
    auto& bars = g.screens.hero_health->game_object().add_component<HealthBars>();
    bars.health_bar = g.screens.hero_health;
    bars.trailing_bar = g.screens.hero_health_white;
    bars.experience_bar = g.screens.hero_experience;
    bars.hit_controller = &hits;
    auto& over_head = g.hero.health_bar->add_component<MirroredBar>();
    over_head.source = &bars;
    over_head.slider = g.hero.health_bar_layers.fill;
    over_head.white_slider = g.hero.health_bar_layers.white;
    auto& link = *hero.get_component<MeleeLinks>();
    link.hero = &fighter;
    link.hit_controller = &hits;
    link.ragdoll_blender = hero.get_component<platform::RagdollBlender>();
    link.health_bars = &bars;
    hits.links = &link;
    hero.get_component<HeroStrike>()->melee_links = &link;
    (void)scene;
}

EnemyRing& build_enemy_ring(platform::Scene& scene, GameScene& g) {
    auto& ring = scene.create("EnemyRing", g.root).add_component<EnemyRing>();
    ring.hero_body = g.hero.root;
    ring.hero_head = g.hero.head;
    return ring;
}

platform::Quat yaw_rotation(float yaw) {
    return platform::math::euler(0.0f, yaw, 0.0f);
}

// Where the boss introduction shows the hero and the level's boss face to face: the hero turned
// to +x, the boss's model (turned under its spot) to -x.
void build_boss_stage(platform::Scene& scene, GameScene& g, const CameraSpots& spots) {
    platform::GameObject& stage = scene.create("BossStage", g.root);
    g.boss_stage_hero_spot = &scene.create("HeroSpot", &stage);
    g.boss_stage_hero_spot->transform().set_position(spots.boss_stage_hero.position);
    g.boss_stage_hero_spot->transform().set_local_rotation(yaw_rotation(spots.boss_stage_hero.yaw));
    g.boss_stage_boss_spot = &scene.create("BossSpot", &stage);
    g.boss_stage_boss_spot->transform().set_position(spots.boss_stage_boss.position);
    g.boss_stage_boss_spot->transform().set_local_rotation(yaw_rotation(spots.boss_stage_boss.yaw));
    // The introduction's own view of the two, from the front and a little above.
    platform::GameObject& view = scene.create("BossIntroCamera", g.root);
    view.transform().set_rotation(platform::math::euler(spots.boss_intro_angles));
    auto& camera = view.add_component<platform::Camera>();
    show_camera_with(*g.screens.objects[kBossIntroduction], camera);
    auto& framing = view.add_component<BoxFraming>();
    framing.camera = &camera;
    framing.center = spots.boss_intro_center;
    framing.half_size = spots.boss_intro_half_size;
}

// The cameras of the screens that frame the hero their own way (the menu shows him up close, the
// level screen circles him slowly, the win screen keeps him at a fixed offset while he moves). They
// live in the world, not under their screens, whose transforms the canvas drives in pixels.
void build_screen_cameras(platform::Scene& scene, GameScene& g, const CameraSpots& spots) {
    // The main menu shows the hero up close, standing on his spot. The director's camera waits
    // behind it in a fight's framing, so that a fight opens with the whole of it in view.
    platform::GameObject& close = scene.create("MenuCamera", g.root);
    close.transform().set_position(spots.menu_position);
    close.transform().set_rotation(platform::math::look_rotation(spots.menu_look));
    show_camera_with(*g.screens.objects[kMainMenu], close.add_component<platform::Camera>());
    // The settings show over the same view of the hero.
    show_camera_with(*g.screens.objects[kSettingsScreen], *close.get_component<platform::Camera>());

    platform::GameObject& orbit = scene.create("LevelCamera", g.root);
    orbit.transform().set_position(spots.level.position);
    orbit.transform().set_rotation(platform::math::euler(spots.level.angles));
    show_camera_with(*g.screens.objects[kLevelScreen], orbit.add_component<platform::Camera>());
    auto& circle = orbit.add_component<OrbitCamera>();
    circle.target = g.hero.root;
    circle.angular_speed = spots.level_angular_speed;

    platform::GameObject& victory = scene.create("VictoryCamera", g.root);
    victory.transform().set_position(spots.victory.position);
    victory.transform().set_rotation(platform::math::euler(spots.victory.angles));
    show_camera_with(*g.screens.objects[kWinScreen], victory.add_component<platform::Camera>());
    victory.add_component<FixedOffsetCamera>().target = g.hero.root;

    // The weapon shop lets a desktop player look the hero over: Q and E turn the view about
    // him, F holds it still.
    platform::GameObject& shop = scene.create("ShopOrbitCamera", g.root);
    shop.transform().set_position(spots.shop_position);
    show_camera_with(*g.screens.objects[kWeaponScreen], shop.add_component<platform::Camera>());
    auto& look = shop.add_component<KeyboardOrbitCamera>();
    look.turn_speed = spots.shop_turn_speed;
    look.offset_distance = spots.shop_distance;
    look.offset_height = spots.shop_height;
    look.smoothing = spots.shop_smoothing;
}

GameManager& build_game_manager(platform::Scene& scene, platform::GameObject& root,
                                const SceneAssets& assets, GameScene& g, StartupOpener& tutorial,
                                AdvertManager& admob) {
    auto& manager = scene.create("Gamemanager", &root).add_component<GameManager>();
    manager.startup_opener = &tutorial;
    manager.hero_body = g.hero.root;
    manager.hero_root = g.hero.root;
    manager.hero_contacts = g.hero.root->get_component<HeroStrike>();
    manager.hero_animator = g.hero.root->get_component<platform::Animator>();
    manager.screens = g.screens.main_state;
    manager.start_screen = g.screens.objects[kMainMenu];
    manager.game_screen = g.screens.objects[kGameScreen];
    manager.end_screen = g.screens.objects[kLoseScreen];
    for (platform::GameObject* e : g.templates.enemies) manager.enemy_templates.push_back(e);
    for (platform::GameObject* b : g.templates.bosses) manager.boss_templates.push_back(b);
    manager.belt_template = g.templates.belt;
    manager.belt_materials = g.templates.belt_materials;
    manager.belt_colors = g.templates.belt_colors;
    manager.enemy_container = g.enemies;
    manager.score_text = g.screens.score_text;
    manager.pelvis = g.hero.pelvis;
    manager.rage_material = g.hero.rage_material;
    manager.normal_material = g.hero.normal_material;
    manager.hero_mesh = g.hero.body;
    manager.boss_health_panel = g.screens.boss_health_panel;
    manager.boss_health_text = g.screens.boss_health_text;
    manager.arena_center = &scene.create("ArenaCenter", &root);
    manager.sword_trail = g.hero.sword_trail;
    manager.advert_manager = &admob;
    manager.rage_effect = g.screens.rage_overlay;
    manager.hero_fighter = g.hero.root->get_component<MeleeHero>();
    manager.camera_director = g.camera->get_component<CameraDirector>();
    manager.store_page_address = assets.settings.store_page_address;
    return manager;
}

// Behaviours authored with the manager, which exists only after the screens.
void wire_game_manager_users(GameScene& g) {
    g.screens.objects[kMainMenu]->get_component<MainMenuScreen>()->game_manager = g.game_manager;
}

}  // namespace

platform::Result<GameScene> build_game_scene(platform::Scene& scene, const SceneAssets& assets) {
    GameScene g;
    const int levels = static_cast<int>(assets.missions.levels.size());
    auto templates = build_templates(scene, assets, levels);
    if (!templates) return platform::Result<GameScene>::fail(templates.error());
    g.templates = std::move(*templates);
    build_mission_row(scene);
    build_level_cards(scene, levels);

    // Built switched off, so that every behaviour is created with its fields authored.
    g.root = &scene.create("Game");
    g.root->set_active(false);

    scene.create("PlayerPreferences", g.root).add_component<ProgressStore>();
    auto& admob = scene.create("AdmobManager", g.root).add_component<AdvertManager>();
    admob.interstitial_unit_id = assets.settings.ad_unit_id;
    admob.rewarded_unit_id = assets.settings.rewarded_ad_unit_id;
    admob.keyword = assets.settings.keyword;

    g.camera = &build_camera(scene, *g.root, assets.cameras);
    g.screens = build_screens(scene, *g.root);
    auto& dialog = g.screens.dialog_canvas->add_component<NotificationCanvas>();
    dialog.notification_object = g.screens.notification_area;
    dialog.notification_container = g.screens.notification_area;

    g.hero = build_hero(scene, *g.root, assets, g.templates.melee_kit);
    g.enemies = &scene.create("Enemies", g.root);
    build_arena_generator(scene, *g.root, g.templates, assets.arenas.safe_area);
    build_missions(scene, *g.root, assets, g.screens, g.templates);

    add_hero_melee(scene, g);
    EnemyRing& ring = build_enemy_ring(scene, g);
    build_boss_stage(scene, g, assets.cameras);
    build_screen_cameras(scene, g, assets.cameras);
    add_hit_effects(g);

    auto& tutorial = scene.create("TutorialManager", g.root).add_component<StartupOpener>();
    add_screen_behaviours(g);
    // The director's offsets by mode, and the height it aims at until a mode sets one.
    auto& director = *g.camera->get_component<CameraDirector>();
    director.spots = assets.cameras.director;
    director.aim_height = assets.cameras.director.start_aim_height;
    g.game_manager = &build_game_manager(scene, *g.root, assets, g, tutorial, admob);
    g.game_manager->enemy_ring = &ring;
    wire_game_manager_users(g);
    build_inventory(g, assets);
    bind_controls(g);
    bind_sounds(scene, g);

    g.root->set_active(true);
    return platform::Result<GameScene>::ok(std::move(g));
}

}  // namespace dojo::scene
