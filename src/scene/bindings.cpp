#include "scene/bindings.h"

#include "game/game_controller.h"
#include "game/gamemanager.h"
#include "inventory/inventory_controller.h"
#include "inventory/inventory_panel.h"
#include "melee/battle_mode_controller.h"
#include "melee/boss_fight_controller.h"
#include "missions/earnbelt.h"
#include "missions/mainmenucontroller.h"
#include "missions/mission_screen.h"
#include "rewards/end_game_controller.h"
#include "rewards/win_end_game_canvas_controller.h"
#include "scene/game_scene.h"

namespace dojo::scene {

namespace {

// Calls `operation` on `target` at the click, while the target lives.
template <typename T, typename F>
void on_click(platform::Button* button, T* target, F operation) {
    platform::Ref<T> ref = target;
    button->add_listener([ref, operation] {
        if (ref) operation(*ref.get());
    });
}

template <typename T>
T* behaviour_of(const Screens& s, int screen) {
    return s.screen[screen]->get_component<T>();
}

}  // namespace

void bind_controls(GameScene& g) {
    Screens& s = g.screens;
    Gamemanager* manager = g.manager;
    platform::ScreenStateMachine* state = s.mainState;

    // Main menu.
    on_click(s.startButton, behaviour_of<mainmenucontroller>(s, kMainMenu),
             [](mainmenucontroller& menu) { menu.StartFight(); });
    on_click(s.battleButton, manager, [](Gamemanager& m) { m.OpenBattleModePanel(); });
    on_click(s.menuMissionButton, manager, [](Gamemanager& m) { m.ShowMission(); });
    on_click(s.levelsButton, state,
             [](platform::ScreenStateMachine& m) { m.change_state(kLevelScreen); });
    on_click(s.inventoryButton, g.inventory,
             [](InventoryController& i) { i.OpenInventoryPanel(); });
    on_click(s.weaponButton, manager, [](Gamemanager& m) { m.ShowWeapon(); });
    on_click(s.rateButton, manager, [](Gamemanager& m) { m.RateButton(); });

    // Game screen.
    on_click(s.gameMissionButton, manager, [](Gamemanager& m) { m.ShowMission(); });
    on_click(s.attackButton, manager, [](Gamemanager& m) { m.Attack(); });
    on_click(s.rageButton, behaviour_of<gameController>(s, kGameScreen),
             [](gameController& c) { c.OnClickVorrButton(); });

    // Result screens.
    auto* lose = behaviour_of<EndGameController>(s, kLoseScreen);
    on_click(s.lose.nextFight, lose, [](EndGameController& c) { c.collectButton(); });
    on_click(s.lose.menu, lose, [](EndGameController& c) { c.clickMenuButton(); });
    on_click(s.lose.close, lose, [](EndGameController& c) { c.closeEndButton(); });
    on_click(s.lose.resume, lose, [](EndGameController& c) { c.ContinueButton(); });
    auto* win = behaviour_of<WinEndGameCanvasController>(s, kWinScreen);
    on_click(s.win.nextFight, win, [](WinEndGameCanvasController& c) { c.collecttButton(); });
    on_click(s.win.menu, win, [](WinEndGameCanvasController& c) { c.clickMenuButton(); });

    // Mission screen, belt award, boss introduction, battle modes.
    on_click(s.missionBack, behaviour_of<mission>(s, kMissionScreen),
             [](mission& m) { m.backButton(); });
    on_click(s.beltOk, behaviour_of<earnbelt>(s, kBeltAward), [](earnbelt& e) { e.clickbelt(); });
    on_click(s.bossBack, behaviour_of<BossFightController>(s, kBossIntroduction),
             [](BossFightController& b) { b.backButton(); });
    auto* battle = behaviour_of<BattleModeController>(s, kBattleScreen);
    on_click(s.battleMode0, manager, [](Gamemanager& m) { m.StartGameBattleModeByType(0); });
    on_click(s.battleMode1, manager, [](Gamemanager& m) { m.StartGameBattleModeByType(1); });
    on_click(s.battleBack, battle, [](BattleModeController& b) { b.BackMenu(); });

    // Weapon, inventory and level screens lead back to the menu.
    // Inventory screen.
    on_click(s.inventoryBack, g.inventory, [](InventoryController& i) { i.BackMenu(); });
    auto* panel = behaviour_of<InventoryPanel>(s, kInventoryScreen);
    on_click(panel->headTapImage->game_object().get_component<platform::Button>(), panel,
             [](InventoryPanel& p) { p.SwitchItemPanel(0); });
    on_click(panel->weaponTapImage->game_object().get_component<platform::Button>(), panel,
             [](InventoryPanel& p) { p.SwitchItemPanel(1); });

    for (platform::Button* back : {s.shopBack, s.levelsBack})
        on_click(back, state, [](platform::ScreenStateMachine& m) { m.change_state(kMainMenu); });
}

}  // namespace dojo::scene
