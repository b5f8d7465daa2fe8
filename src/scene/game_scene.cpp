#include "scene/game_scene.h"

#include <utility>

#include "ads/admob_manager.h"
#include "arena/environment_manager.h"
#include "camera/camera_control.h"
#include "camera/camera_controller.h"
#include "camera/kamera_script.h"
#include "camera/yenicamera.h"
#include "game/dialog_canvas_controller.h"
#include "game/gamemanager.h"
#include "game/tutorial_manager.h"
#include "hero/character.h"
#include "melee/enemy_collective_controller.h"
#include "melee/fighter_controller.h"
#include "melee/hit_controller.h"
#include "melee/progress_bar_health.h"
#include "melee/redirector.h"
#include "missions/level_controller.h"
#include "missions/mainmenucontroller.h"
#include "missions/mission_manager.h"
#include "missions/mission_screen.h"
#include "platform/math/math.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/render/camera.h"
#include "progress/player_preferences.h"
#include "scene/bindings.h"
#include "scene/box_framing.h"
#include "scene/inventory_scene.h"
#include "scene/mirrored_bar.h"
#include "scene/screen_behaviours.h"
#include "scene/screen_camera.h"

namespace dojo::scene {

namespace {

void build_arena_generator(platform::Scene& scene, platform::GameObject& root, const Templates& t) {
    platform::GameObject& content = scene.create("EnvironmentContent", &root);
    platform::GameObject& object = scene.create("EnvironmentManager", &root);
    auto& environment = object.add_component<environmentManager>();
    for (platform::GameObject* arena : t.arenas) environment.environmentPrefabs.push_back(arena);
    environment.environmentContent = &content;
    environment.healObj = t.heal;
    // The spawners' safe area: 15 m across, 8 m deep, around the hero's spot.
    auto marker = [&](const char* name, platform::Vec3 at) {
        platform::GameObject& m = scene.create(name, &object);
        m.transform().set_position(at);
        return &m;
    };
    environment.right = marker("SafeRight", {-7.5f, 0.0f, 0.0f});
    environment.left = marker("SafeLeft", {7.5f, 0.0f, 0.0f});
    environment.top = marker("SafeTop", {0.0f, 0.0f, -4.0f});
    environment.bottom = marker("SafeBottom", {0.0f, 0.0f, 4.0f});
}

MissionManager& build_missions(platform::Scene& scene, platform::GameObject& root,
                               const SceneAssets& assets, const Screens& s, const Templates& t) {
    auto& missions = scene.create("MissionManager", &root).add_component<MissionManager>();
    missions.missions = assets.missions;
    missions.confettiParticle = t.confetti;
    missions.missionContent = s.missionContent;
    missions.missionName = s.missionName;
    missions.stageName = s.stageName;
    missions.rowHeight = 110.0f;

    auto& screen = s.screen[kMissionScreen]->add_component<mission>();
    screen.mssionmanager = &missions;
    auto& levels = s.screen[kLevelScreen]->add_component<levelController>();
    levels.levelContent = s.levelContent;
    levels.iconSprites = {"mission_coins",   "mission_score",   "mission_kills",
                          "mission_fights",  "mission_kills_1", "mission_kills_2",
                          "mission_kills_3", "mission_kills",   "mission_fights"};
    return missions;
}

// The hero's melee side: its link record, health, bars (the HUD's, mirrored over his head) and
// fighter. The fighter drives the hero only in the melee fights; the tap fights leave it off.
void add_hero_melee(platform::Scene& scene, GameScene& g) {
    platform::GameObject& hero = *g.hero.root;
    auto& hits = *hero.get_component<HitController>();
    auto& fighter = hero.add_component<FighterController>();
    fighter.ragdoll = &hero.child(0);
    fighter.set_enabled(false);
    auto& bars = g.screens.heroHealth->game_object().add_component<ProgressBarHealth>();
    bars.slider = g.screens.heroHealth;
    bars.whiteSlider = g.screens.heroHealthWhite;
    bars.expSlider = g.screens.heroExp;
    bars.enemyMovement = &hits;
    auto& over_head = g.hero.healthBar->add_component<MirroredBar>();
    over_head.source = &bars;
    over_head.slider = g.hero.healthBarParts.fill;
    over_head.whiteSlider = g.hero.healthBarParts.white;
    auto& link = *hero.get_component<Redirector>();
    link.fighterController = &fighter;
    link.hitController = &hits;
    link.ragdollBlender = hero.get_component<platform::RagdollBlender>();
    link.progressBarHealth = &bars;
    hits.root = &link;
    hero.get_component<Character>()->root = &link;
    (void)scene;
}

EnemyCollectiveController& build_enemy_ring(platform::Scene& scene, GameScene& g) {
    auto& ring = scene.create("EnemyRing", g.root).add_component<EnemyCollectiveController>();
    ring.targetBody = g.hero.root;
    ring.targetHead = g.hero.head;
    return ring;
}

// Where the boss introduction shows the hero and the level's boss face to face: the hero turned
// to +x, the boss's model (turned 64 degrees under its spot) to -x.
constexpr float kBossShownYaw = 64.0f;

void build_boss_stage(platform::Scene& scene, GameScene& g) {
    platform::GameObject& stage = scene.create("BossStage", g.root);
    g.bossStageHero = &scene.create("HeroSpot", &stage);
    g.bossStageHero->transform().set_position({-1.6f, 0.0f, 0.0f});
    g.bossStageHero->transform().set_local_rotation(platform::math::euler(0.0f, 90.0f, 0.0f));
    g.bossStageBoss = &scene.create("BossSpot", &stage);
    g.bossStageBoss->transform().set_position({1.8f, 0.0f, 0.0f});
    g.bossStageBoss->transform().set_local_rotation(
        platform::math::euler(0.0f, -90.0f - kBossShownYaw, 0.0f));
    // The introduction's own view of the two, from the front and a little above.
    platform::GameObject& view = scene.create("BossIntroCamera", g.root);
    view.transform().set_rotation(platform::math::euler(6.0f, 180.0f, 0.0f));
    auto& camera = view.add_component<platform::Camera>();
    show_camera_with(*g.screens.screen[kBossIntroduction], camera);
    auto& framing = view.add_component<BoxFraming>();
    framing.camera = &camera;
    framing.center = {0.1f, 1.2f, 0.0f};
    framing.halfSize = {2.4f, 2.0f};
}

// The cameras of the screens that frame the hero their own way (the menu shows him up close, the
// level screen circles him slowly, the win screen keeps him at a fixed offset while he moves). They
// live in the world, not under their screens, whose transforms the canvas drives in pixels.
void build_screen_cameras(platform::Scene& scene, GameScene& g) {
    // The main menu shows the hero up close, standing on his spot. The director's camera waits
    // behind it in a fight's framing, so that a fight opens with the whole of it in view.
    platform::GameObject& close = scene.create("MenuCamera", g.root);
    close.transform().set_position({0.0f, 1.87f, 4.54f});
    close.transform().set_rotation(platform::math::look_rotation({0.0f, -0.95f, -4.54f}));
    show_camera_with(*g.screens.screen[kMainMenu], close.add_component<platform::Camera>());

    platform::GameObject& orbit = scene.create("LevelCamera", g.root);
    orbit.transform().set_position({0.0f, 2.5f, 7.0f});
    orbit.transform().set_rotation(platform::math::euler(10.0f, 180.0f, 0.0f));
    show_camera_with(*g.screens.screen[kLevelScreen], orbit.add_component<platform::Camera>());
    auto& circle = orbit.add_component<yenicamera>();
    circle.target = g.hero.root;
    circle.angularSpeed = 12.0f;

    platform::GameObject& victory = scene.create("VictoryCamera", g.root);
    victory.transform().set_position({1.5f, 1.8f, 5.0f});
    victory.transform().set_rotation(platform::math::euler(8.0f, 195.0f, 0.0f));
    show_camera_with(*g.screens.screen[kWinScreen], victory.add_component<platform::Camera>());
    victory.add_component<CameraControl>().player = g.hero.root;

    // The weapon shop lets a desktop player look the hero over: Q and E turn the view about
    // him, F holds it still.
    platform::GameObject& shop = scene.create("ShopOrbitCamera", g.root);
    shop.transform().set_position({0.0f, 1.6f, -4.0f});
    show_camera_with(*g.screens.screen[kWeaponScreen], shop.add_component<platform::Camera>());
    auto& look = shop.add_component<CameraController>();
    look.rotateSpeed = 1.5f;
    look.offsetDistance = 4.0f;
    look.offsetHeight = 1.6f;
    look.smoothing = 4.0f;
}

Gamemanager& build_manager(platform::Scene& scene, platform::GameObject& root,
                           const SceneAssets& assets, GameScene& g, TutorialManager& tutorial,
                           AdmobManager& admob) {
    auto& manager = scene.create("Gamemanager", &root).add_component<Gamemanager>();
    manager.tutorialManager = &tutorial;
    manager.character = g.hero.root;
    manager.myCharacter = g.hero.root;
    manager.characterScript = g.hero.root->get_component<Character>();
    manager.animator = g.hero.root->get_component<platform::Animator>();
    manager.MainState = g.screens.mainState;
    manager.startCanvas = g.screens.screen[kMainMenu];
    manager.gamePlayCanvas = g.screens.screen[kGameScreen];
    manager.endGameCanvas = g.screens.screen[kLoseScreen];
    for (platform::GameObject* e : g.templates.enemies) manager.enemy.push_back(e);
    for (platform::GameObject* b : g.templates.bosses) manager.boss.push_back(b);
    manager.belt = g.templates.belt;
    manager.beltmaterials = g.templates.beltMaterials;
    manager.beltsColor = g.templates.beltColors;
    manager.enemiesGo = g.enemies;
    manager.scoreText = g.screens.scoreText;
    manager.pelvis = g.hero.pelvis;
    manager.vorrmode = g.hero.rageMaterial;
    manager.normalmode = g.hero.normalMaterial;
    manager.meshMale = g.hero.body;
    manager.bossHealthPanel = g.screens.bossHealthPanel;
    manager.bossHealthText = g.screens.bossHealthText;
    manager.center = &scene.create("ArenaCenter", &root);
    manager.leftTrail = g.hero.leftTrail;
    manager.rightTrail = g.hero.rightTrail;
    manager.admobManager = &admob;
    manager.vorrModeGo = g.screens.rageOverlay;
    manager.fighterController = g.hero.root->get_component<FighterController>();
    manager.cam = g.camera->get_component<KameraScript>();
    manager.storePageAddress = assets.settings.storePageAddress;
    return manager;
}

// Behaviours authored with the manager, which exists only after the screens.
void wire_manager_users(GameScene& g) {
    g.screens.screen[kMainMenu]->get_component<mainmenucontroller>()->gmmanager = g.manager;
}

}  // namespace

platform::Result<GameScene> build_game_scene(platform::Scene& scene, const SceneAssets& assets) {
    GameScene g;
    const int levels = static_cast<int>(assets.missions.itemList.size());
    auto templates = build_templates(scene, assets, levels);
    if (!templates) return platform::Result<GameScene>::fail(templates.error());
    g.templates = std::move(*templates);
    build_mission_row(scene);
    build_level_cards(scene, levels);

    // Built switched off, so that every behaviour is created with its fields authored.
    g.root = &scene.create("Game");
    g.root->set_active(false);

    scene.create("PlayerPreferences", g.root).add_component<PlayerPreferences>();
    auto& admob = scene.create("AdmobManager", g.root).add_component<AdmobManager>();
    admob.adUnitId = assets.settings.adUnitId;
    admob.rewardedAdUnitId = assets.settings.rewardedAdUnitId;
    admob.keyword = assets.settings.keyword;

    g.camera = &build_camera(scene, *g.root);
    g.screens = build_screens(scene, *g.root);
    auto& dialog = g.screens.dialogCanvas->add_component<dialogCanvasController>();
    dialog.NotifyGo = g.screens.notifyCanvas;
    dialog.NotifyCanvas = g.screens.notifyCanvas;

    g.hero = build_hero(scene, *g.root, assets, g.templates.melee);
    g.enemies = &scene.create("Enemies", g.root);
    build_arena_generator(scene, *g.root, g.templates);
    build_missions(scene, *g.root, assets, g.screens, g.templates);

    add_hero_melee(scene, g);
    EnemyCollectiveController& ring = build_enemy_ring(scene, g);
    build_boss_stage(scene, g);
    build_screen_cameras(scene, g);

    auto& tutorial = scene.create("TutorialManager", g.root).add_component<TutorialManager>();
    add_screen_behaviours(g);
    g.manager = &build_manager(scene, *g.root, assets, g, tutorial, admob);
    g.manager->enemyController = &ring;
    wire_manager_users(g);
    build_inventory(g, assets);
    bind_controls(g);

    g.root->set_active(true);
    return platform::Result<GameScene>::ok(std::move(g));
}

}  // namespace dojo::scene
