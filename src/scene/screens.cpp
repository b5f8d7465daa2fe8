#include "scene/screens.h"

#include <string>

#include "platform/ui/rect_transform.h"
#include "scene/ui_kit.h"

namespace dojo::scene {

namespace {

using platform::TextAlignment;

// A band across the screen: from `bottom` to `top` (fractions of the height), inset at the sides.
Area band(float bottom, float top, float left = 0.1f, float right = 0.9f) {
    return {{left, bottom}, {right, top}};
}

platform::GameObject& screen_object(platform::Scene& scene, Screens& s, int index,
                                    const char* name) {
    platform::GameObject& screen = make_rect(scene, *s.canvas->children().front(), name);
    screen.set_active(false);
    s.screen[index] = &screen;
    return screen;
}

// A belt badge: a coloured band, hidden until the strip or the rank shows it.
platform::Image* badge(platform::Scene& scene, platform::GameObject& parent, std::string name,
                       Area area) {
    platform::GameObject& object = make_panel(scene, parent, std::move(name), area, {1, 1, 1, 1});
    object.set_active(false);
    return object.get_component<platform::Image>();
}

void build_main_menu(platform::Scene& scene, Screens& s) {
    platform::GameObject& menu = screen_object(scene, s, kMainMenu, "MainMenu");
    // The title: a shield with two crossed swords and three words.
    s.titleBg = &make_panel(scene, menu, "TitleBg", band(0.76f, 0.97f, 0.05f, 0.95f),
                            {0.12f, 0.1f, 0.18f, 0.85f});
    s.shield = &make_panel(scene, menu, "Shield", band(0.8f, 0.93f, 0.38f, 0.62f),
                           {0.75f, 0.15f, 0.15f, 1.0f});
    s.kilic1 = &make_panel(scene, *s.shield, "Sword1", {{0.45f, -0.2f}, {0.55f, 1.2f}},
                           {0.85f, 0.87f, 0.92f, 1.0f});
    s.kilic2 = &make_panel(scene, *s.shield, "Sword2", {{0.45f, -0.2f}, {0.55f, 1.2f}},
                           {0.85f, 0.87f, 0.92f, 1.0f});
    s.tavikText = &make_label(scene, menu, "TitleDojo", "DOJO", band(0.86f, 0.94f, 0.05f, 0.37f),
                              100.0f, TextAlignment::MiddleRight, colors::kGold)
                       .game_object();
    s.fightText = &make_label(scene, menu, "TitleRush", "RUSH", band(0.86f, 0.94f, 0.63f, 0.95f),
                              100.0f, TextAlignment::MiddleLeft, colors::kGold)
                       .game_object();
    s.middleText =
        &make_label(scene, menu, "TitleTagline", "KEEP YOUR BLADE READY", band(0.77f, 0.81f), 40.0f)
             .game_object();
    s.menuCoinText = &make_label(scene, menu, "CoinText", "0", band(0.965f, 0.995f, 0.6f, 0.97f),
                                 48.0f, TextAlignment::MiddleRight, colors::kGold);

    // The belt rank.
    s.beltText = &make_label(scene, menu, "BeltText", "", band(0.68f, 0.73f), 60.0f);
    s.unratedBelt = badge(scene, menu, "UnratedBelt", band(0.645f, 0.67f, 0.4f, 0.6f));
    s.unratedBelt->color = {0.45f, 0.45f, 0.45f, 1.0f};
    s.beltShine = &make_panel(scene, menu, "BeltShine", band(0.635f, 0.68f, 0.36f, 0.64f),
                              {1.0f, 0.95f, 0.6f, 0.35f});
    s.beltShine->set_active(false);
    s.nextBelt = badge(scene, menu, "NextBelt", band(0.645f, 0.67f, 0.4f, 0.6f));

    // The stage strip: previous, current and next stage, or a belt badge in their place.
    platform::GameObject& strip = make_rect(scene, menu, "StageStrip", band(0.5f, 0.6f));
    for (int place = 0; place < 3; ++place) {
        const float left = static_cast<float>(place) / 3.0f;
        const Area area{{left + 0.03f, 0.0f}, {left + 0.3f, 1.0f}};
        make_panel(scene, strip, "Place" + std::to_string(place), area,
                   place == 1 ? colors::kButton : colors::kPanel);
        s.stripTexts.push_back(&make_label(scene, strip, "StageNumber" + std::to_string(place), "",
                                           area, place == 1 ? 84.0f : 60.0f));
        s.stripBadges.push_back(badge(scene, strip, "StageBelt" + std::to_string(place),
                                      {{left + 0.06f, 0.35f}, {left + 0.27f, 0.65f}}));
    }
    s.beltObj = &make_label(scene, menu, "BossDue", "BOSS FIGHT!", band(0.44f, 0.49f), 56.0f,
                            TextAlignment::MiddleCenter, {0.95f, 0.3f, 0.25f, 1.0f})
                     .game_object();
    s.beltObj->set_active(false);

    s.startButton = &make_button(scene, menu, "StartButton", "FIGHT", band(0.3f, 0.4f, 0.2f, 0.8f));
    s.battleButton = &make_button(scene, menu, "BattleButton", "BATTLE",
                                  band(0.2f, 0.27f, 0.2f, 0.8f), colors::kSecondary);
    s.menuMissionButton = &make_button(scene, menu, "MissionButton", "MISSIONS",
                                       band(0.11f, 0.17f, 0.05f, 0.48f), colors::kSecondary);
    s.levelsButton = &make_button(scene, menu, "LevelsButton", "LEVELS",
                                  band(0.11f, 0.17f, 0.52f, 0.95f), colors::kSecondary);
    s.inventoryButton = &make_button(scene, menu, "InventoryButton", "ITEMS",
                                     band(0.03f, 0.09f, 0.05f, 0.34f), colors::kSecondary);
    s.weaponButton = &make_button(scene, menu, "WeaponButton", "WEAPONS",
                                  band(0.03f, 0.09f, 0.36f, 0.64f), colors::kSecondary);
    s.rateButton = &make_button(scene, menu, "RateButton", "RATE", band(0.03f, 0.09f, 0.66f, 0.95f),
                                colors::kSecondary);
}

void build_game_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& game = screen_object(scene, s, kGameScreen, "GameScreen");
    s.scoreText =
        &make_label(scene, game, "ScoreText", "0 p", band(0.9f, 0.97f, 0.3f, 0.7f), 72.0f);
    s.hudCoinText = &make_label(scene, game, "CoinText", "0", band(0.92f, 0.97f, 0.72f, 0.97f),
                                54.0f, TextAlignment::MiddleRight, colors::kGold);
    s.hudCoinTarget = &make_rect(scene, game, "CoinTarget", band(0.92f, 0.97f, 0.68f, 0.72f));
    s.stageText = &make_label(scene, game, "StageText", "", band(0.92f, 0.97f, 0.03f, 0.3f), 48.0f,
                              TextAlignment::MiddleLeft);
    s.gameMissionButton = &make_button(scene, game, "MissionButton", "MISSIONS",
                                       band(0.85f, 0.9f, 0.03f, 0.3f), colors::kSecondary);
    s.bossHealthPanel =
        &make_panel(scene, game, "BossHealthPanel", band(0.8f, 0.85f, 0.3f, 0.7f), colors::kPanel);
    s.bossHealthText = &make_label(scene, *s.bossHealthPanel, "BossHealthText", "", kFull, 54.0f);
    s.bossHealthPanel->set_active(false);

    // The hero's bars: health with its trailing white bar, and the stage's score as experience.
    platform::GameObject& health =
        make_panel(scene, game, "HeroHealthBar", band(0.875f, 0.89f, 0.3f, 0.7f), colors::kPanel);
    s.heroHealthWhite =
        make_panel(scene, health, "White", kFull, {1, 1, 1, 1}).get_component<platform::Image>();
    s.heroHealth = make_panel(scene, health, "Fill", kFull, {0.85f, 0.15f, 0.15f, 1.0f})
                       .get_component<platform::Image>();
    platform::GameObject& exp =
        make_panel(scene, game, "HeroExpBar", band(0.865f, 0.873f, 0.3f, 0.7f), colors::kPanel);
    s.heroExp = make_panel(scene, exp, "Fill", kFull, {0.3f, 0.7f, 1.0f, 1.0f})
                    .get_component<platform::Image>();
    s.heroExp->set_fill_amount(0.0f);

    // Rage: the gauge, the button that appears when it is full, the countdown and the flash.
    s.topPanel = &make_panel(scene, game, "TopPanel", band(0.9f, 1.0f, 0.0f, 1.0f), colors::kClear);
    platform::GameObject& gauge_back =
        make_panel(scene, game, "VorrGauge", band(0.06f, 0.08f, 0.2f, 0.8f), colors::kPanel);
    platform::GameObject& gauge =
        make_panel(scene, gauge_back, "VorrFill", kFull, {1.0f, 0.3f, 0.05f, 1.0f});
    s.vorrImage = gauge.get_component<platform::Image>();
    s.vorrImage->set_fill_amount(0.0f);
    s.rageButton = &make_button(scene, game, "RageButton", "RAGE!",
                                band(0.09f, 0.15f, 0.35f, 0.65f), {0.9f, 0.2f, 0.05f, 1.0f});
    s.rageButton->game_object().set_active(false);
    s.vorrTimer = &make_label(scene, game, "VorrTimer", "", band(0.78f, 0.84f, 0.4f, 0.6f), 90.0f,
                              TextAlignment::MiddleCenter, {1.0f, 0.4f, 0.1f, 1.0f});
    s.vorrTimer->game_object().set_active(false);
    // The melee controls, shown only in melee fights.
    s.joystick = &make_rect(scene, game, "Joystick", band(0.0f, 0.85f, 0.0f, 0.5f));
    s.joystickRing =
        &make_panel(scene, *s.joystick, "JoystickRing", kFull, {1.0f, 1.0f, 1.0f, 0.25f});
    // The ring moves under the finger that presses: anchored at the area's centre, its anchored
    // position is the press point in the area's own space.
    auto& ring = *s.joystickRing->get_component<platform::RectTransform>();
    ring.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ring.set_size_delta({340.0f, 340.0f});
    ring.set_anchored_position({0.0f, -490.0f});
    s.joystickKnob = &make_panel(scene, *s.joystickRing, "JoystickKnob",
                                 band(0.3f, 0.7f, 0.3f, 0.7f), {1.0f, 1.0f, 1.0f, 0.6f});
    s.joystick->set_active(false);
    s.attackButton = &make_button(scene, game, "AttackButton", "ATTACK",
                                  band(0.08f, 0.2f, 0.7f, 0.95f), {0.85f, 0.2f, 0.15f, 1.0f});
    s.attackButton->game_object().set_active(false);
    s.rageOverlay = &make_panel(scene, game, "RageOverlay", kFull, {1.0f, 0.2f, 0.0f, 0.12f});
    s.rageOverlay->set_active(false);
    platform::GameObject& flash = make_panel(scene, game, "Flash", kFull, {1, 1, 1, 1});
    s.flash = flash.get_component<platform::Image>();
    flash.set_active(false);
}

ResultScreen build_result(platform::Scene& scene, Screens& s, int index, const char* name,
                          const char* title, bool with_close) {
    platform::GameObject& screen = screen_object(scene, s, index, name);
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    ResultScreen r;
    r.panel = &make_rect(scene, screen, "EndGameCanvas");
    r.timerCanvas = &make_rect(scene, screen, "TimerCanvas", band(0.4f, 0.46f));
    r.timerCanvas->set_active(false);
    r.waitBar = &make_panel(scene, *r.timerCanvas, "WaitBar", kFull, colors::kButton);
    r.bgContent =
        &make_panel(scene, *r.panel, "BannerBg", band(0.74f, 0.86f, 0.05f, 0.95f), colors::kPanel);
    r.victory = &make_rect(scene, *r.panel, "Banner", band(0.74f, 0.86f));
    r.title = &make_label(scene, *r.victory, "Title", title, kFull, 110.0f,
                          TextAlignment::MiddleCenter, colors::kGold);
    r.coinContent = &make_rect(scene, *r.panel, "CoinContent", band(0.5f, 0.66f));
    make_label(scene, *r.coinContent, "CoinCaption", "COINS", {{0.0f, 0.55f}, {1.0f, 1.0f}}, 54.0f);
    r.coinText = &make_label(scene, *r.coinContent, "CoinText", "0", {{0.0f, 0.0f}, {1.0f, 0.55f}},
                             90.0f, TextAlignment::MiddleCenter, colors::kGold);
    r.totalCoin =
        &make_label(scene, *r.panel, "TotalCoinText", "0", band(0.93f, 0.98f, 0.55f, 0.95f), 60.0f,
                    TextAlignment::MiddleRight, colors::kGold);
    r.nextFight = &make_button(scene, *r.panel, "NextFightButton", "NEXT FIGHT",
                               band(0.28f, 0.37f, 0.2f, 0.8f));
    r.menu = &make_button(scene, *r.panel, "MenuButton", "MENU", band(0.17f, 0.24f, 0.3f, 0.7f),
                          colors::kSecondary);
    if (with_close) {
        r.close = &make_button(scene, screen, "CloseButton", "X", band(0.93f, 0.98f, 0.03f, 0.13f),
                               colors::kSecondary);
        // Offered only when a rewarded advert may resume the fight.
        r.resume = &make_button(scene, *r.panel, "ContinueButton", "CONTINUE",
                                band(0.39f, 0.47f, 0.2f, 0.8f), {0.2f, 0.65f, 0.3f, 1.0f});
        r.resume->game_object().set_active(false);
    }
    return r;
}

void build_mission_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kMissionScreen, "MissionScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    s.missionName = &make_label(scene, screen, "MissionName", "", band(0.85f, 0.93f), 84.0f,
                                TextAlignment::MiddleCenter, colors::kGold);
    s.stageName = &make_label(scene, screen, "StageName", "", band(0.79f, 0.85f), 60.0f);
    s.missionContent = &make_rect(scene, screen, "MissionContent", band(0.25f, 0.77f));
    s.missionBack = &make_button(scene, screen, "MissionBackButton", "BACK",
                                 band(0.08f, 0.15f, 0.3f, 0.7f), colors::kSecondary);
}

void build_belt_award(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBeltAward, "BeltAward");
    // The award's panels lie over the presented belt: the backdrop only holds the title, the
    // shine and the sparkles barely tint it.
    s.beltBg = &make_panel(scene, screen, "BeltBg", kFull, {0.05f, 0.05f, 0.1f, 0.0f});
    make_label(scene, *s.beltBg, "Title", "NEW BELT!", band(0.8f, 0.9f), 110.0f,
               TextAlignment::MiddleCenter, colors::kGold);
    s.beltShineFx = &make_panel(scene, screen, "Shine", band(0.35f, 0.65f, 0.15f, 0.85f),
                                {1.0f, 0.95f, 0.6f, 0.08f});
    s.beltAnim =
        &make_panel(scene, screen, "Sparkles", band(0.3f, 0.7f), {1.0f, 1.0f, 1.0f, 0.04f});
    s.beltOk = &make_button(scene, screen, "OkButton", "OK", band(0.1f, 0.18f, 0.3f, 0.7f));
}

void build_boss_introduction(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBossIntroduction, "BossIntroduction");
    s.bossTitle = &make_label(scene, screen, "Title", "BOSS FIGHT", band(0.82f, 0.92f), 110.0f,
                              TextAlignment::MiddleCenter, {0.9f, 0.2f, 0.2f, 1.0f});
    make_label(scene, screen, "Versus", "VS", band(0.45f, 0.55f), 120.0f);
    s.bossBack = &make_button(scene, screen, "BossBackButton", "BACK",
                              band(0.05f, 0.11f, 0.05f, 0.35f), colors::kSecondary);
}

void build_battle_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBattleScreen, "BattleScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    make_label(scene, screen, "Title", "BATTLE", band(0.82f, 0.92f), 110.0f,
               TextAlignment::MiddleCenter, colors::kGold);
    s.battleMode0 =
        &make_button(scene, screen, "BattleMode0Button", "ARENA", band(0.58f, 0.68f, 0.2f, 0.8f));
    s.bestScoreModeOne =
        &make_label(scene, screen, "BestScoreModeOne", "0", band(0.52f, 0.57f), 54.0f);
    s.battleMode1 = &make_button(scene, screen, "BattleMode1Button", "GUARD THE SWORD",
                                 band(0.36f, 0.46f, 0.2f, 0.8f));
    s.bestScoreModeTwo =
        &make_label(scene, screen, "BestScoreModeTwo", "0", band(0.30f, 0.35f), 54.0f);
    s.battleBack = &make_button(scene, screen, "BattleBackButton", "BACK",
                                band(0.08f, 0.15f, 0.3f, 0.7f), colors::kSecondary);
}

void build_level_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kLevelScreen, "LevelScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    make_label(scene, screen, "Title", "LEVELS", band(0.86f, 0.94f), 100.0f,
               TextAlignment::MiddleCenter, colors::kGold);
    s.levelContent = &make_rect(scene, screen, "LevelContent", band(0.2f, 0.84f));
    s.levelsBack = &make_button(scene, screen, "LevelsBackButton", "BACK",
                                band(0.06f, 0.13f, 0.3f, 0.7f), colors::kSecondary);
}

}  // namespace

Screens build_screens(platform::Scene& scene, platform::GameObject& parent) {
    Screens s;
    s.screen.assign(kScreenCount, nullptr);
    s.canvas = &make_canvas(scene, "MainCanvas", 0, &parent);
    platform::GameObject& state = make_rect(scene, *s.canvas, "MainState");

    build_main_menu(scene, s);
    build_game_screen(scene, s);
    s.lose = build_result(scene, s, kLoseScreen, "LoseScreen", "YOU LOST", true);
    build_mission_screen(scene, s);
    build_belt_award(scene, s);
    s.shopBack =
        &make_button(scene, screen_object(scene, s, kWeaponScreen, "WeaponScreen"),
                     "ShopBackButton", "BACK", band(0.06f, 0.13f, 0.3f, 0.7f), colors::kSecondary);
    screen_object(scene, s, kUnusedScreen, "UnusedScreen");
    s.win = build_result(scene, s, kWinScreen, "WinScreen", "STAGE CLEAR", false);
    build_boss_introduction(scene, s);
    s.inventoryBack = &make_button(
        scene, screen_object(scene, s, kInventoryScreen, "InventoryScreen"), "InventoryBackButton",
        "BACK", band(0.06f, 0.13f, 0.3f, 0.7f), colors::kSecondary);
    build_battle_screen(scene, s);
    build_level_screen(scene, s);
    // Added last, once its states exist, so that it starts with every one of them closed.
    s.mainState = &state.add_component<platform::ScreenStateMachine>();

    s.dialogCanvas = &make_canvas(scene, "DialogCanvas", 10, &parent);
    s.notifyCanvas = &make_rect(scene, *s.dialogCanvas, "NotifyCanvas", band(0.7f, 0.85f));
    return s;
}

void build_level_cards(platform::Scene& scene, int count) {
    for (int level = 0; level < count; ++level) {
        platform::GameObject& card = scene.create_template("stage_bg_" + std::to_string(level));
        auto& rect = card.add_component<platform::RectTransform>();
        // Cards stack down the level list, one per level.
        const float top = 1.0f - 0.3f * static_cast<float>(level);
        rect.set_anchors({0.0f, top - 0.28f}, {1.0f, top});
        card.add_component<platform::Image>().color = colors::kPanel;
        platform::GameObject& slots =
            make_rect(scene, card, "Slots", {{0.05f, 0.1f}, {0.95f, 0.6f}});
        for (int i = 0; i < 9; ++i) {
            const float left = static_cast<float>(i) / 9.0f;
            platform::GameObject& slot = make_panel(
                scene, slots, "Slot" + std::to_string(i),
                {{left + 0.01f, 0.0f}, {left + 1.0f / 9.0f - 0.01f, 1.0f}}, colors::kButton, true);
            slot.get_component<platform::Image>()->set_enabled(false);
            slot.add_component<platform::Button>();
        }
        platform::GameObject& tooltip =
            make_panel(scene, card, "Tooltip", {{0.05f, 0.62f}, {0.95f, 0.95f}}, colors::kBackdrop);
        make_label(scene, tooltip, "TooltipText", "", kFull, 44.0f);
        tooltip.set_active(false);
    }
}

void build_mission_row(platform::Scene& scene) {
    platform::GameObject& row = scene.create_template("mission");
    auto& rect = row.add_component<platform::RectTransform>();
    rect.set_anchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.set_pivot({0.5f, 1.0f});
    rect.set_size_delta({0.0f, 100.0f});
    auto& label = row.add_component<platform::Text>("");
    label.font_size = 48.0f;
    label.alignment = platform::TextAlignment::MiddleLeft;
    label.raycast_target = false;
    platform::GameObject& done =
        make_label(scene, row, "Done", "DONE", {{0.8f, 0.0f}, {1.0f, 1.0f}}, 44.0f,
                   platform::TextAlignment::MiddleRight, colors::kGold)
            .game_object();
    done.set_active(false);
}

}  // namespace dojo::scene
