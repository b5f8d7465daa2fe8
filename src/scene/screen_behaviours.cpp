/*
 * Attaches behaviours to objects the scene already holds and wires their references from the
 * records in GameScene. The single entry point calls one helper per screen or system, and each
 * helper adds its components and then fills their public fields. The screens, the hero, the camera
 * and the coin template must therefore be built first: their pointers, and the hero's fighter, are
 * used here without a check. Screens keeps buttons as components, so where a behaviour's field
 * takes a game object, the helper passes the one that carries the button.
 */
#include "scene/screen_behaviours.h"

#include "camera/camera_director.h"
#include "game/game_manager.h"
#include "game/hud.h"
#include "game/player_settings.h"
#include "game/settings_screen.h"
#include "melee/battle_mode_screen.h"
#include "melee/boss_intro_screen.h"
#include "melee/melee_hero.h"
#include "melee/touch_joystick.h"
#include "missions/belt_award_screen.h"
#include "missions/main_menu_screen.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rewards/coin_flight.h"
#include "rewards/coin_spawner.h"
#include "rewards/lose_screen.h"
#include "rewards/win_screen.h"
#include "scene/control_hints.h"
#include "scene/focus_loss_pause.h"
#include "scene/game_scene.h"
#include "scene/melee_controls.h"
#include "scene/tap_input_binding.h"

namespace dojo::scene {

namespace {

void add_main_menu(GameScene& g) {
    Screens& s = g.screens;
    auto& menu = s.objects[kMainMenu]->add_component<MainMenuScreen>();
    menu.coin_text = s.menu_coin_text;
    menu.belt_text = s.belt_text;
    menu.unrated_badge = s.unrated_belt;
    menu.next_belt_badge = s.next_belt;
    menu.belt_shine = s.belt_shine;
    // Both lists keep the order in which the stage strip was built, previous, current and next, so
    // one index means the same place in the texts and in the badges.
    for (platform::Text* t : s.stage_strip_texts) menu.strip_texts.push_back(t);
    for (platform::Image* b : s.stage_strip_badges) menu.strip_badges.push_back(b);
    menu.boss_fight_mark = s.boss_due_mark;
    menu.title_background = s.title_backdrop;
    menu.shield = s.shield;
    menu.right_sword = s.right_sword;
    menu.left_sword = s.left_sword;
    menu.title_left_word = s.title_dojo;
    menu.title_right_word = s.title_rush;
    menu.tagline = s.title_tagline;
    menu.start_button = &s.start_button->game_object();
    menu.mission_button = &s.menu_mission_button->game_object();
    // The group goes on the menu's root object, above the title as well as the buttons in the
    // hierarchy.
    menu.controls = &s.objects[kMainMenu]->add_component<platform::CanvasGroup>();
}

void add_belt_award(GameScene& g) {
    Screens& s = g.screens;
    auto& award = s.objects[kBeltAward]->add_component<BeltAwardScreen>();
    award.pelvis = g.hero.pelvis;
    award.background = s.award_backdrop;
    award.shine = s.award_shine;
    award.ok_button = &s.award_ok_button->game_object();
    award.award_effect = s.award_sparkles;
    // The belt shows 1.4 m in front of the lens: large in the frame, whole on a portrait screen.
    award.belt_distance = 1.4f;
}

void add_result_screens(GameScene& g) {
    Screens& s = g.screens;
    auto& lose = s.objects[kLoseScreen]->add_component<LoseScreen>();
    lose.timer_canvas = s.lose.countdown_panel;
    lose.main_panel = s.lose.panel;
    // The close and resume buttons exist only because the lose screen was built with its close
    // option on; for a screen built without it these dereferences would be invalid.
    lose.close_button = &s.lose.close_button->game_object();
    lose.wait_bar = s.lose.countdown_bar;
    lose.total_coins_text = s.lose.balance_text;
    lose.fight_coins_text = s.lose.coin_text;
    lose.next_fight_button = &s.lose.next_fight_button->game_object();
    lose.menu_button = &s.lose.menu_button->game_object();
    lose.continue_button = &s.lose.resume_button->game_object();
    lose.score_text = s.lose.score_text;
    lose.best_score_text = s.lose.best_score_text;

    // The win screen fills the same kind of record but was built without close and resume buttons,
    // so neither is wired here.
    auto& win = s.objects[kWinScreen]->add_component<WinScreen>();
    win.timer_canvas = s.win.countdown_panel;
    win.main_panel = s.win.panel;
    win.wait_bar = s.win.countdown_bar;
    win.victory_banner = s.win.banner;
    win.coin_block = s.win.coin_block;
    win.next_fight_button = &s.win.next_fight_button->game_object();
    win.menu_button = &s.win.menu_button->game_object();
    win.banner_panel = s.win.banner_backdrop;
    win.total_coins_text = s.win.balance_text;
    win.fight_coins_text = s.win.coin_text;
    win.score_text = s.win.score_text;
    win.best_score_text = s.win.best_score_text;
}

void add_hud(GameScene& g) {
    Screens& s = g.screens;
    auto& hud = s.objects[kGameScreen]->add_component<Hud>();
    hud.coin_text = s.hud_coin_text;
    hud.rage_gauge = s.rage_gauge;
    hud.rage_button = &s.rage_button->game_object();
    hud.rage_timer_text = s.rage_timer;
    hud.rage_flash = s.flash;
    hud.stage_text = s.stage_text;
    hud.top_panel = s.top_panel;
    s.objects[kGameScreen]->add_component<TapInputBinding>();
    s.objects[kGameScreen]->add_component<FocusLossPause>();
    auto& hints = s.objects[kGameScreen]->add_component<ControlHints>();
    hints.tap_hint = s.tap_hint;
    hints.tap_label = s.tap_hint_text;
    hints.melee_hint = s.melee_hint;
    hints.melee_label = s.melee_hint_text;
    // A press of the attack control by name (a script, the autoplayer) comes with no touch.
    platform::Ref<ControlHints> ref = &hints;
    // The listener holds a Ref and tests it at each press, so a press that comes after the hints
    // are destroyed does nothing.
    s.attack_button->add_listener([ref] {
        if (ref) ref->dismiss();
    });
}

void add_melee_controls(GameScene& g) {
    Screens& s = g.screens;
    auto& stick = s.joystick->add_component<TouchJoystick>();
    stick.character = g.hero.root;
    stick.ring_rect = s.joystick_ring->get_component<platform::RectTransform>();
    stick.knob_rect = s.joystick_knob->get_component<platform::RectTransform>();
    // The touch area is the whole joystick rectangle, which is larger than the ring inside it: in
    // landscape 560 by 540 canvas units around a ring of 340 by 340.
    stick.touch_area = s.joystick->get_component<platform::RectTransform>();
    // The fighter must already be on the hero's root. It and the stick are linked both ways: the
    // stick gets the hero's root as its character, the fighter gets the stick as its input.
    auto* fighter = g.hero.root->get_component<MeleeHero>();
    fighter->joystick = &stick;
    // Placed on the game screen's own object, so that its enable and disable hooks follow that
    // screen opening and closing.
    auto& controls = s.objects[kGameScreen]->add_component<MeleeControls>();
    controls.fighter = fighter;
    controls.joystick = s.joystick;
    controls.attack_button = &s.attack_button->game_object();
    controls.hero_body = g.hero.root->get_component<platform::RigidBody>();
    controls.hero_health_bar = g.hero.health_bar;
    // The rig is found by position: it has to stay the root's first child, or MeleeControls would
    // switch the physics of some other object's parts.
    controls.hero_rig = &g.hero.root->child(0);
}

void add_battle_screens(GameScene& g) {
    Screens& s = g.screens;
    auto& boss = s.objects[kBossIntroduction]->add_component<BossIntroScreen>();
    boss.hero_root = g.hero.root;
    boss.hero_stand = g.boss_stage_hero_spot;
    boss.boss_stand = g.boss_stage_boss_spot;

    auto& battle = s.objects[kBattleScreen]->add_component<BattleModeScreen>();
    // The battle screen numbers its buttons 0 for the arena and 1 for guarding the sword; first
    // and second here follow that order.
    battle.best_score_first_mode = s.arena_best_score_text;
    battle.best_score_second_mode = s.guard_best_score_text;
}

// A coin of the interface, under the dialog canvas.
platform::GameObject& interface_coin(platform::Scene& scene) {
    platform::GameObject& coin = scene.create_template("UiCoin");
    auto& rect = coin.add_component<platform::RectTransform>();
    rect.set_size_delta({60.0f, 60.0f});
    // The same gold coin as the counters it flies to.
    auto& image = coin.add_component<platform::Image>();
    image.sprite = "coin";
    // Otherwise a coin in flight could catch a press meant for a button beneath it.
    image.raycast_target = false;
    coin.add_component<CoinFlight>();
    return coin;
}

void add_coin_spawner(GameScene& g) {
    platform::Scene& scene = g.root->scene();
    auto& spawner = scene.create("CoinSpawner", g.root).add_component<CoinSpawner>();
    spawner.interface_coin = &interface_coin(scene);
    // The interface coin got its flight component when it was made above; the world coin's
    // template comes from elsewhere and gets one here, so both kinds carry it.
    g.templates.world_coin->add_component<CoinFlight>();
    spawner.world_coin = g.templates.world_coin;
}

void add_camera_director(GameScene& g) {
    auto& director = g.camera->add_component<CameraDirector>();
    director.follow_target = g.hero.root;
}

// The player's settings, and their screen.
void add_settings(GameScene& g) {
    // The settings live on an object of their own under the root, so closing the settings screen
    // does not deactivate them.
    auto& settings =
        g.root->scene().create("PlayerSettings", g.root).add_component<PlayerSettings>();
    auto& screen = g.screens.objects[kSettingsScreen]->add_component<SettingsScreen>();
    screen.settings = &settings;
    screen.sound_value = g.screens.sound_volume_text;
    screen.music_value = g.screens.music_volume_text;
    screen.motion_value = g.screens.reduce_motion_text;
}

}  // namespace

// Call this once per scene: no helper looks for a component that is already there, so a second
// call would add them all again. No helper reads a component that another one adds.
void add_screen_behaviours(GameScene& g) {
    add_settings(g);
    add_coin_spawner(g);
    add_camera_director(g);
    add_main_menu(g);
    add_belt_award(g);
    add_result_screens(g);
    add_hud(g);
    add_melee_controls(g);
    add_battle_screens(g);
}

}  // namespace dojo::scene
