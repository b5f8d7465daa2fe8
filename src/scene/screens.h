#pragma once
// The main screen state machine and every screen's controls and labels. The screens' behaviours
// and the bindings of the controls are added by the scene builder, which knows the game.

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen_state_machine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace dojo::scene {

// Main states by index; the level screen is the state after the last indexed one.
enum Screen : int {
    kMainMenu = 0,
    kGameScreen = 1,
    kLoseScreen = 2,
    kMissionScreen = 3,
    kBeltAward = 4,
    kWeaponScreen = 5,
    kUnusedScreen = 6,
    kWinScreen = 7,
    kBossIntroduction = 8,
    kInventoryScreen = 9,
    kBattleScreen = 10,
    kLevelScreen = 11,
    kScreenCount = 12,
};

// A result screen (win or lose).
struct ResultScreen {
    platform::GameObject* panel = nullptr;        // the main panel
    platform::GameObject* timerCanvas = nullptr;  // the count-down panel a close button hides
    platform::GameObject* waitBar = nullptr;
    platform::GameObject* victory = nullptr;       // the banner
    platform::GameObject* coinContent = nullptr;   // the coin block
    platform::GameObject* scoreContent = nullptr;  // the score block
    platform::GameObject* bgContent = nullptr;     // the panel behind the banner
    platform::Text* title = nullptr;
    platform::Text* coinText = nullptr;   // the fight's coins
    platform::Text* totalCoin = nullptr;  // the balance the coins fly into
    platform::Text* score = nullptr;      // the fight's score
    platform::Text* bestScore = nullptr;  // the best kept for that kind of fight
    platform::Button* nextFight = nullptr;
    platform::Button* menu = nullptr;
    platform::Button* close = nullptr;   // pops in on the lose screen
    platform::Button* resume = nullptr;  // the lose screen's offer to fight on after an advert
};

struct Screens {
    platform::GameObject* canvas = nullptr;
    platform::ScreenStateMachine* mainState = nullptr;
    std::vector<platform::GameObject*> screen;  // by index, kScreenCount of them

    // Main menu.
    platform::Text* menuCoinText = nullptr;
    platform::Text* beltText = nullptr;
    platform::Image* unratedBelt = nullptr;
    platform::Image* nextBelt = nullptr;
    platform::GameObject* beltShine = nullptr;
    std::vector<platform::Text*> stripTexts;    // previous, current, next stage
    std::vector<platform::Image*> stripBadges;  // belt badges in the same places
    platform::GameObject* beltObj = nullptr;    // "BOSS" mark while the boss fight is due
    platform::GameObject* titleBg = nullptr;
    platform::GameObject* shield = nullptr;
    platform::GameObject* kilic1 = nullptr;
    platform::GameObject* kilic2 = nullptr;
    platform::GameObject* tavikText = nullptr;
    platform::GameObject* fightText = nullptr;
    platform::GameObject* middleText = nullptr;
    platform::Button* startButton = nullptr;
    platform::Button* battleButton = nullptr;
    platform::Button* menuMissionButton = nullptr;
    platform::Button* levelsButton = nullptr;
    platform::Button* inventoryButton = nullptr;
    platform::Button* weaponButton = nullptr;
    platform::Button* rateButton = nullptr;

    // Game screen (HUD).
    platform::Text* scoreText = nullptr;
    platform::Text* hudCoinText = nullptr;
    platform::Text* stageText = nullptr;
    platform::Button* gameMissionButton = nullptr;
    platform::GameObject* bossHealthPanel = nullptr;
    platform::Text* bossHealthText = nullptr;
    platform::GameObject* hudCoinTarget = nullptr;
    platform::Image* heroHealth = nullptr;  // the hero's health bar
    platform::Image* heroHealthWhite = nullptr;
    platform::Image* heroExp = nullptr;    // the stage's score as experience
    platform::Image* vorrImage = nullptr;  // the rage gauge
    platform::Button* rageButton = nullptr;
    platform::Text* vorrTimer = nullptr;
    platform::Image* flash = nullptr;
    platform::GameObject* topPanel = nullptr;
    platform::GameObject* rageOverlay = nullptr;  // shown while rage runs
    // Tells the controls of a fight the first time the player meets them (the tap fights', the
    // melee fights').
    platform::GameObject* controlHint = nullptr;
    platform::Text* controlHintText = nullptr;
    platform::GameObject* meleeHint = nullptr;
    platform::Text* meleeHintText = nullptr;
    // Melee controls: the joystick over the left half, the attack button on the right.
    platform::GameObject* joystick = nullptr;
    platform::GameObject* joystickRing = nullptr;
    platform::GameObject* joystickKnob = nullptr;
    platform::Button* attackButton = nullptr;

    // Result screens.
    ResultScreen lose;
    ResultScreen win;

    // Mission screen.
    platform::Text* missionName = nullptr;
    platform::Text* stageName = nullptr;
    platform::GameObject* missionContent = nullptr;
    platform::Button* missionBack = nullptr;

    // Belt award.
    platform::GameObject* beltBg = nullptr;
    platform::GameObject* beltShineFx = nullptr;
    platform::GameObject* beltAnim = nullptr;
    platform::Button* beltOk = nullptr;

    // Boss introduction.
    platform::Text* bossTitle = nullptr;
    platform::Button* bossBack = nullptr;

    // Battle-mode screen.
    platform::Text* bestScoreModeOne = nullptr;
    platform::Text* bestScoreModeTwo = nullptr;
    platform::Button* battleMode0 = nullptr;
    platform::Button* battleMode1 = nullptr;
    platform::Button* battleBack = nullptr;

    // Weapon and inventory screens.
    platform::Button* shopBack = nullptr;
    platform::Button* inventoryBack = nullptr;

    // Level screen.
    platform::GameObject* levelContent = nullptr;
    platform::Button* levelsBack = nullptr;

    // The house advert and notifications sit above the screens.
    platform::GameObject* dialogCanvas = nullptr;
    platform::GameObject* notifyCanvas = nullptr;
};

/// Builds the canvas, the state machine with its screens (all closed) and their controls under
/// `parent`.
Screens build_screens(platform::Scene& scene, platform::GameObject& parent);

/// The card templates of the level screen, "stage_bg_0" ... "stage_bg_<count-1>": a panel with
/// its nine mission-icon slots (first child), its tooltip (second child) and its caption (third
/// child: the level's name, its belt's badge and its progress).
void build_level_cards(platform::Scene& scene, int count);

/// The mission row template "mission": a label with its done mark as first child.
void build_mission_row(platform::Scene& scene);

}  // namespace dojo::scene
