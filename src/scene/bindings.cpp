/*
 * Connects the buttons of the game's screens to the operations they trigger. bind_controls takes
 * its targets from the scene: the game manager, the inventory controller, the main state machine,
 * and the behaviours found on the screen objects. Each pair goes through on_click, which keeps a
 * checked reference to the target and runs a small operation on it at the click. Buttons that only
 * switch screens talk to the state machine directly; the others call a method of the behaviour or
 * manager that does the work.
 */
#include "scene/bindings.h"

#include "game/game_manager.h"
#include "game/hud.h"
#include "game/settings_screen.h"
#include "inventory/inventory_controller.h"
#include "inventory/inventory_screen.h"
#include "melee/battle_mode_screen.h"
#include "melee/boss_intro_screen.h"
#include "missions/belt_award_screen.h"
#include "missions/main_menu_screen.h"
#include "missions/mission_screen.h"
#include "rewards/lose_screen.h"
#include "rewards/win_screen.h"
#include "scene/game_scene.h"

namespace dojo::scene {

namespace {

// Calls `operation` on `target` at the click, while the target lives.
template <typename T, typename F>
void on_click(platform::Button* button, T* target, F operation) {
    // The listener holds a Ref in place of the raw pointer, so the test at click time can tell
    // whether the target still exists.
    platform::Ref<T> ref = target;
    button->add_listener([ref, operation] {
        if (ref) operation(*ref.get());
    });
}

// Finds the behaviour of type T on a screen's own object. The screen constants serve both as
// indexes here and as states for change_state, as kMainMenu does, so the objects must be stored in
// that same order.
template <typename T>
T* behaviour_of(const Screens& s, int screen) {
    return s.objects[screen]->get_component<T>();
}

}  // namespace

// The scene must be fully built before this runs: the buttons, the screen objects and the
// inventory tab images are all dereferenced while binding, not at the first click.
void bind_controls(GameScene& g) {
    Screens& s = g.screens;
    GameManager* manager = g.game_manager;
    // Used as the target for plain screen changes, which need no other behaviour.
    platform::ScreenStateMachine* state = s.main_state;

    // Main menu.
    on_click(s.start_button, behaviour_of<MainMenuScreen>(s, kMainMenu),
             [](MainMenuScreen& menu) { menu.start_fight(); });
    on_click(s.battle_button, manager, [](GameManager& m) { m.open_battle_panel(); });
    on_click(s.menu_mission_button, manager, [](GameManager& m) { m.open_mission_screen(); });
    on_click(s.levels_button, state,
             [](platform::ScreenStateMachine& m) { m.change_state(kLevelScreen); });
    on_click(s.inventory_button, g.inventory,
             [](InventoryController& i) { i.open_inventory_screen(); });
    on_click(s.weapon_button, manager, [](GameManager& m) { m.open_weapon_screen(); });
    on_click(s.rate_button, manager, [](GameManager& m) { m.open_store_page(); });
    on_click(s.settings_button, state,
             [](platform::ScreenStateMachine& m) { m.change_state(kSettingsScreen); });

    // Settings screen.
    auto* settings = behaviour_of<SettingsScreen>(s, kSettingsScreen);
    // The argument is the direction of the change: -1 for the down buttons and 1 for the up
    // buttons, for sound and music alike.
    on_click(s.sound_down_button, settings, [](SettingsScreen& c) { c.change_sound_volume(-1); });
    on_click(s.sound_up_button, settings, [](SettingsScreen& c) { c.change_sound_volume(1); });
    on_click(s.music_down_button, settings, [](SettingsScreen& c) { c.change_music_volume(-1); });
    on_click(s.music_up_button, settings, [](SettingsScreen& c) { c.change_music_volume(1); });
    on_click(s.reduce_motion_button, settings, [](SettingsScreen& c) { c.toggle_reduce_motion(); });

    // Game screen.
    on_click(s.game_mission_button, manager, [](GameManager& m) { m.open_mission_screen(); });
    on_click(s.attack_button, manager, [](GameManager& m) { m.attack(); });
    on_click(s.rage_button, behaviour_of<Hud>(s, kGameScreen),
             [](Hud& c) { c.press_rage_button(); });

    // Result screens.
    auto* lose = behaviour_of<LoseScreen>(s, kLoseScreen);
    // The lose and win screens keep their buttons in separate groups with some equal field names,
    // so s.lose must go with lose and s.win with win.
    on_click(s.lose.next_fight_button, lose, [](LoseScreen& c) { c.press_next_fight_button(); });
    on_click(s.lose.menu_button, lose, [](LoseScreen& c) { c.press_menu_button(); });
    on_click(s.lose.close_button, lose, [](LoseScreen& c) { c.show_main_panel(); });
    on_click(s.lose.resume_button, lose, [](LoseScreen& c) { c.press_continue_button(); });
    auto* win = behaviour_of<WinScreen>(s, kWinScreen);
    on_click(s.win.next_fight_button, win, [](WinScreen& c) { c.press_next_fight_button(); });
    on_click(s.win.menu_button, win, [](WinScreen& c) { c.press_menu_button(); });

    // Mission screen, belt award, boss introduction, battle modes.
    on_click(s.mission_back_button, behaviour_of<MissionScreen>(s, kMissionScreen),
             [](MissionScreen& m) { m.go_back(); });
    on_click(s.award_ok_button, behaviour_of<BeltAwardScreen>(s, kBeltAward),
             [](BeltAwardScreen& e) { e.confirm_belt(); });
    on_click(s.boss_back_button, behaviour_of<BossIntroScreen>(s, kBossIntroduction),
             [](BossIntroScreen& b) { b.go_back(); });
    auto* battle = behaviour_of<BattleModeScreen>(s, kBattleScreen);
    // Both mode buttons call the same operation and differ only in the number passed, 0 for the
    // arena mode and 1 for the guard mode. They go to the manager; only the back button uses the
    // battle screen's behaviour.
    on_click(s.arena_mode_button, manager, [](GameManager& m) { m.start_battle(0); });
    on_click(s.guard_mode_button, manager, [](GameManager& m) { m.start_battle(1); });
    on_click(s.battle_back_button, battle, [](BattleModeScreen& b) { b.back_to_menu(); });

    // Weapon, inventory and level screens lead back to the menu.
    // Inventory screen.
    on_click(s.inventory_back_button, g.inventory,
             [](InventoryController& i) { i.back_to_menu(); });
    auto* panel = behaviour_of<InventoryScreen>(s, kInventoryScreen);
    // The tabs have no button field of their own: the Button is fetched from the object that
    // carries the tab's image, so each image must share its object with a Button. The head tab
    // opens page 0 and the weapon tab page 1.
    on_click(panel->head_tab_image->game_object().get_component<platform::Button>(), panel,
             [](InventoryScreen& p) { p.show_page(0); });
    on_click(panel->weapon_tab_image->game_object().get_component<platform::Button>(), panel,
             [](InventoryScreen& p) { p.show_page(1); });

    // These three share one operation, so another screen with a plain way back to the menu only
    // needs its button added to this list.
    for (platform::Button* back :
         {s.weapon_back_button, s.levels_back_button, s.settings_back_button})
        on_click(back, state, [](platform::ScreenStateMachine& m) { m.change_state(kMainMenu); });
}

}  // namespace dojo::scene
