#include "scene/screen_behaviours.h"

#include "camera/kamera_script.h"
#include "game/game_controller.h"
#include "game/gamemanager.h"
#include "melee/battle_mode_controller.h"
#include "melee/boss_fight_controller.h"
#include "melee/fighter_controller.h"
#include "melee/mobile_input_controller.h"
#include "missions/earnbelt.h"
#include "missions/mainmenucontroller.h"
#include "platform/physics/rigid_body.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "rewards/coin_spawner.h"
#include "rewards/end_game_controller.h"
#include "rewards/seq.h"
#include "rewards/win_end_game_canvas_controller.h"
#include "scene/control_hints.h"
#include "scene/focus_loss_pause.h"
#include "scene/game_scene.h"
#include "scene/melee_controls.h"
#include "scene/tap_input_binding.h"

namespace dojo::scene {

namespace {

void add_main_menu(GameScene& g) {
    Screens& s = g.screens;
    auto& menu = s.screen[kMainMenu]->add_component<mainmenucontroller>();
    menu.coinText = s.menuCoinText;
    menu.beltText = s.beltText;
    menu.unratedBelt = s.unratedBelt;
    menu.nextBelt = s.nextBelt;
    menu.beltshineparticle = s.beltShine;
    for (platform::Text* t : s.stripTexts) menu.missions.push_back(t);
    for (platform::Image* b : s.stripBadges) menu.beltImageMission.push_back(b);
    menu.beltObj = s.beltObj;
    menu.bg = s.titleBg;
    menu.shield = s.shield;
    menu.kilic1 = s.kilic1;
    menu.kilic2 = s.kilic2;
    menu.tavikText = s.tavikText;
    menu.fightText = s.fightText;
    menu.middleText = s.middleText;
    menu.startButton = &s.startButton->game_object();
    menu.mssion = &s.menuMissionButton->game_object();
    menu.controls = &s.screen[kMainMenu]->add_component<platform::CanvasGroup>();
}

void add_belt_award(GameScene& g) {
    Screens& s = g.screens;
    auto& award = s.screen[kBeltAward]->add_component<earnbelt>();
    award.pelvis = g.hero.pelvis;
    award.bg = s.beltBg;
    award.shine = s.beltShineFx;
    award.Okbutton = &s.beltOk->game_object();
    award.anim2 = s.beltAnim;
    // The belt shows 1.4 m in front of the lens: large in the frame, whole on a portrait screen.
    award.test = 1.4f;
}

void add_result_screens(GameScene& g) {
    Screens& s = g.screens;
    auto& lose = s.screen[kLoseScreen]->add_component<EndGameController>();
    lose.timerCanvas = s.lose.timerCanvas;
    lose.EndGameCanvas = s.lose.panel;
    lose.closeButton = &s.lose.close->game_object();
    lose.waitBar = s.lose.waitBar;
    lose.totalCoin = s.lose.totalCoin;
    lose.Coin = s.lose.coinText;
    lose.collectButtonn = &s.lose.nextFight->game_object();
    lose.menuButton = &s.lose.menu->game_object();
    lose.continueButton = &s.lose.resume->game_object();
    lose.scoreText = s.lose.score;
    lose.bestScoreText = s.lose.bestScore;

    auto& win = s.screen[kWinScreen]->add_component<WinEndGameCanvasController>();
    win.timerCanvas = s.win.timerCanvas;
    win.EndGameCanvas = s.win.panel;
    win.waitBar = s.win.waitBar;
    win.victory = s.win.victory;
    win.coinContent = s.win.coinContent;
    win.collectButton = &s.win.nextFight->game_object();
    win.menuButton = &s.win.menu->game_object();
    win.bgContent = s.win.bgContent;
    win.totalCoin = s.win.totalCoin;
    win.Coin = s.win.coinText;
    win.scoreText = s.win.score;
    win.bestScoreText = s.win.bestScore;
}

void add_hud(GameScene& g) {
    Screens& s = g.screens;
    auto& hud = s.screen[kGameScreen]->add_component<gameController>();
    hud.coinText = s.hudCoinText;
    hud.VorrImage = s.vorrImage;
    hud.vorrButton = &s.rageButton->game_object();
    hud.vorrTimer = s.vorrTimer;
    hud.flash = s.flash;
    hud.stageText = s.stageText;
    hud.topPanel = s.topPanel;
    s.screen[kGameScreen]->add_component<TapInputBinding>();
    s.screen[kGameScreen]->add_component<FocusLossPause>();
    auto& hints = s.screen[kGameScreen]->add_component<ControlHints>();
    hints.hint = s.controlHint;
    hints.label = s.controlHintText;
    hints.meleeHint = s.meleeHint;
    hints.meleeLabel = s.meleeHintText;
    // A press of the attack control by name (a script, the autoplayer) comes with no touch.
    platform::Ref<ControlHints> ref = &hints;
    s.attackButton->add_listener([ref] {
        if (ref) ref->Dismiss();
    });
}

void add_melee_controls(GameScene& g) {
    Screens& s = g.screens;
    auto& stick = s.joystick->add_component<MobileInputController>();
    stick.character = g.hero.root;
    stick.Background = s.joystickRing->get_component<platform::RectTransform>();
    stick.Knob = s.joystickKnob->get_component<platform::RectTransform>();
    stick.rect = s.joystick->get_component<platform::RectTransform>();
    auto* fighter = g.hero.root->get_component<FighterController>();
    fighter->mobileInputController = &stick;
    auto& controls = s.screen[kGameScreen]->add_component<MeleeControls>();
    controls.fighter = fighter;
    controls.joystick = s.joystick;
    controls.attackButton = &s.attackButton->game_object();
    controls.heroBody = g.hero.root->get_component<platform::RigidBody>();
    controls.heroBar = g.hero.healthBar;
}

void add_battle_screens(GameScene& g) {
    Screens& s = g.screens;
    auto& boss = s.screen[kBossIntroduction]->add_component<BossFightController>();
    boss.myCharacter = g.hero.root;
    boss.myCharacterTarget = g.bossStageHero;
    boss.bossTarget = g.bossStageBoss;

    auto& battle = s.screen[kBattleScreen]->add_component<BattleModeController>();
    battle.bestScoreModeOne = s.bestScoreModeOne;
    battle.bestScoreModeTwo = s.bestScoreModeTwo;
}

// A coin of the interface: a gold disc under the dialog canvas.
platform::GameObject& interface_coin(platform::Scene& scene) {
    platform::GameObject& coin = scene.create_template("UiCoin");
    auto& rect = coin.add_component<platform::RectTransform>();
    rect.set_size_delta({60.0f, 60.0f});
    auto& image = coin.add_component<platform::Image>();
    image.color = {1.0f, 0.84f, 0.2f, 1.0f};
    image.raycast_target = false;
    coin.add_component<Seq>();
    return coin;
}

void add_coin_spawner(GameScene& g) {
    platform::Scene& scene = g.root->scene();
    auto& spawner = scene.create("CoinSpawner", g.root).add_component<CoinSpawner>();
    spawner.coin = &interface_coin(scene);
    g.templates.worldCoin->add_component<Seq>();
    spawner.coinSprite = g.templates.worldCoin;
}

void add_camera_director(GameScene& g) {
    auto& director = g.camera->add_component<KameraScript>();
    director.araba = g.hero.root;
    director.heightY = 1.0f;
}

}  // namespace

void add_screen_behaviours(GameScene& g) {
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
