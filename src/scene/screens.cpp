#include "scene/screens.h"

#include <string>

#include "platform/math/math.h"
#include "platform/ui/rect_transform.h"
#include "scene/ui_kit.h"

namespace dojo::scene {

namespace {

using platform::TextAlignment;

platform::GameObject& screen_object(platform::Scene& scene, Screens& s, int index,
                                    const char* name) {
    platform::GameObject& screen = make_rect(scene, *s.canvas->children().front(), name);
    screen.set_active(false);
    s.objects[index] = &screen;
    return screen;
}

// A belt badge: a coloured band, hidden until the strip or the rank shows it.
platform::Image* badge(platform::Scene& scene, platform::GameObject& parent, std::string name,
                       Place place) {
    platform::GameObject& object = make_panel(scene, parent, std::move(name), place, {1, 1, 1, 1});
    object.set_active(false);
    return object.get_component<platform::Image>();
}

// The menu leaves the middle of the screen to the hero: in landscape the title and the way
// through the levels stand on the left and the buttons on the right; in portrait they stand
// above and below him.
void build_main_menu(platform::Scene& scene, Screens& s) {
    platform::GameObject& menu = screen_object(scene, s, kMainMenu, "MainMenu");
    // The title: a shield with two crossed swords between the two words, the tagline below.
    s.title_backdrop =
        &make_panel(scene, menu, "TitleBg",
                    {band(0.72f, 0.98f, 0.02f, 0.36f), band(0.8f, 0.955f, 0.05f, 0.95f)},
                    {0.12f, 0.1f, 0.18f, 0.85f});
    s.shield = &make_panel(scene, menu, "Shield",
                           {band(0.81f, 0.96f, 0.15f, 0.23f), band(0.84f, 0.94f, 0.41f, 0.59f)},
                           {0.75f, 0.15f, 0.15f, 1.0f});
    s.right_sword = &make_panel(scene, *s.shield, "Sword1", {{0.44f, 0.08f}, {0.56f, 0.92f}},
                                {0.85f, 0.87f, 0.92f, 1.0f});
    s.left_sword = &make_panel(scene, *s.shield, "Sword2", {{0.44f, 0.08f}, {0.56f, 0.92f}},
                               {0.85f, 0.87f, 0.92f, 1.0f});
    // Crossed over the shield, inside it.
    s.right_sword->transform().set_local_rotation(platform::math::euler(0.0f, 0.0f, 35.0f));
    s.left_sword->transform().set_local_rotation(platform::math::euler(0.0f, 0.0f, -35.0f));
    s.title_dojo = &make_label(scene, menu, "TitleDojo", "DOJO",
                               {band(0.82f, 0.95f, 0.03f, 0.145f), band(0.85f, 0.93f, 0.07f, 0.4f)},
                               100.0f, TextAlignment::MiddleRight, colors::kGold)
                        .game_object();
    s.title_rush = &make_label(scene, menu, "TitleRush", "RUSH",
                               {band(0.82f, 0.95f, 0.235f, 0.35f), band(0.85f, 0.93f, 0.6f, 0.93f)},
                               100.0f, TextAlignment::MiddleLeft, colors::kGold)
                        .game_object();
    s.title_tagline =
        &make_label(scene, menu, "TitleTagline", "KEEP YOUR BLADE READY",
                    {band(0.735f, 0.8f, 0.03f, 0.35f), band(0.805f, 0.837f, 0.1f, 0.9f)}, 40.0f)
             .game_object();
    s.menu_coin_text = &make_coin_counter(
        scene, menu, "CoinText",
        {band(0.91f, 0.98f, 0.78f, 0.98f), band(0.955f, 0.99f, 0.6f, 0.97f)}, kBodySize, 0.2f);

    // The belt rank: its name above the badge of the belt being played for.
    s.belt_text = &make_label(scene, menu, "BeltText", "",
                              {band(0.61f, 0.68f, 0.03f, 0.35f), band(0.75f, 0.79f, 0.2f, 0.8f)},
                              kHeadingSize);
    const Place belt_badge{band(0.57f, 0.6f, 0.12f, 0.26f), band(0.725f, 0.743f, 0.4f, 0.6f)};
    s.unrated_belt = badge(scene, menu, "UnratedBelt", belt_badge);
    s.unrated_belt->color = {0.45f, 0.45f, 0.45f, 1.0f};
    s.belt_shine = &make_panel(scene, menu, "BeltShine",
                               {band(0.56f, 0.61f, 0.1f, 0.28f), band(0.72f, 0.748f, 0.36f, 0.64f)},
                               {1.0f, 0.95f, 0.6f, 0.35f});
    s.belt_shine->set_active(false);
    s.next_belt = badge(scene, menu, "NextBelt", belt_badge);

    // The stage strip: previous, current and next stage, or a belt badge in their place.
    platform::GameObject& strip =
        make_rect(scene, menu, "StageStrip",
                  {band(0.36f, 0.51f, 0.03f, 0.35f), band(0.3f, 0.36f, 0.1f, 0.9f)});
    for (int place = 0; place < 3; ++place) {
        const float left = static_cast<float>(place) / 3.0f;
        const Area area{{left + 0.03f, 0.0f}, {left + 0.3f, 1.0f}};
        make_panel(scene, strip, "Place" + std::to_string(place), area,
                   place == 1 ? colors::kButton : colors::kPanel);
        s.stage_strip_texts.push_back(&make_label(scene, strip,
                                                  "StageNumber" + std::to_string(place), "", area,
                                                  place == 1 ? 84.0f : 60.0f));
        s.stage_strip_badges.push_back(badge(scene, strip, "StageBelt" + std::to_string(place),
                                             {{left + 0.06f, 0.35f}, {left + 0.27f, 0.65f}}));
    }
    s.boss_due_mark = &make_label(scene, menu, "BossDue", "BOSS FIGHT!",
                                  {band(0.29f, 0.35f, 0.03f, 0.35f), band(0.265f, 0.295f)}, 56.0f,
                                  TextAlignment::MiddleCenter, {0.95f, 0.3f, 0.25f, 1.0f})
                           .game_object();
    s.boss_due_mark->set_active(false);

    s.start_button =
        &make_button(scene, menu, "StartButton", "FIGHT",
                     {band(0.6f, 0.8f, 0.62f, 0.97f), band(0.185f, 0.255f, 0.2f, 0.8f)});
    s.battle_button = &make_button(
        scene, menu, "BattleButton", "BATTLE",
        {band(0.46f, 0.57f, 0.62f, 0.97f), band(0.13f, 0.175f, 0.2f, 0.8f)}, colors::kSecondary);
    s.menu_mission_button = &make_button(
        scene, menu, "MissionButton", "MISSIONS",
        {band(0.32f, 0.43f, 0.62f, 0.79f), band(0.075f, 0.12f, 0.05f, 0.48f)}, colors::kSecondary);
    s.levels_button = &make_button(
        scene, menu, "LevelsButton", "LEVELS",
        {band(0.32f, 0.43f, 0.8f, 0.97f), band(0.075f, 0.12f, 0.52f, 0.95f)}, colors::kSecondary);
    s.inventory_button = &make_button(
        scene, menu, "InventoryButton", "ITEMS",
        {band(0.18f, 0.29f, 0.62f, 0.73f), band(0.02f, 0.065f, 0.05f, 0.34f)}, colors::kSecondary);
    s.weapon_button = &make_button(
        scene, menu, "WeaponButton", "WEAPONS",
        {band(0.18f, 0.29f, 0.74f, 0.86f), band(0.02f, 0.065f, 0.36f, 0.64f)}, colors::kSecondary);
    s.rate_button = &make_button(
        scene, menu, "RateButton", "RATE",
        {band(0.18f, 0.29f, 0.87f, 0.97f), band(0.02f, 0.065f, 0.66f, 0.95f)}, colors::kSecondary);
    // Out of the way of the game's own buttons: under them in landscape, in the top corner
    // opposite the coins in portrait.
    s.settings_button = &make_button(
        scene, menu, "SettingsButton", "SETTINGS",
        {band(0.04f, 0.14f, 0.62f, 0.79f), band(0.955f, 0.99f, 0.03f, 0.4f)}, colors::kSecondary);
}

// A bar of the HUD with its name beside it.
platform::GameObject& hud_bar(platform::Scene& scene, platform::GameObject& parent,
                              const std::string& name, const char* caption, Place bar,
                              Place label) {
    make_label(scene, parent, name + "Label", caption, label, kSmallSize,
               TextAlignment::MiddleRight);
    return make_panel(scene, parent, name, bar, colors::kPanel);
}

// A rectangle `size` canvas units large in the bottom-left corner, centred on its middle.
platform::RectArrangement corner_area(platform::Vec2 size) {
    return {platform::Vec2(0.0f), platform::Vec2(0.0f), platform::Vec2(0.5f), size, size * 0.5f};
}

// A strip across `across` (fractions of the width) standing `bottom` canvas units up from the
// screen's bottom, `height` units tall.
platform::RectArrangement above_the_stick(platform::Vec2 across, float bottom, float height) {
    return {{across.x, 0.0f}, {across.y, 0.0f}, {0.5f, 0.0f}, {0.0f, height}, {0.0f, bottom}};
}

// The HUD keeps the middle of the screen to the fight: the score, bars and counters along the
// top, the controls in the bottom corners (the joystick's ring on the left, attack on the
// right, the rage button between them).
void build_game_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& game = screen_object(scene, s, kGameScreen, "GameScreen");
    s.score_text = &make_label(scene, game, "ScoreText", "0 p",
                               {band(0.905f, 0.985f, 0.38f, 0.62f), band(0.91f, 0.97f, 0.3f, 0.7f)},
                               kHeadingSize);
    // The coins picked up in the fight fly into the counter's coin.
    s.hud_coin_text =
        &make_coin_counter(scene, game, "CoinText",
                           {band(0.92f, 0.98f, 0.8f, 0.98f), band(0.925f, 0.97f, 0.7f, 0.97f)},
                           54.0f, 0.22f, &s.hud_coin_target);
    s.stage_text = &make_label(scene, game, "StageText", "",
                               {band(0.92f, 0.98f, 0.02f, 0.2f), band(0.925f, 0.97f, 0.03f, 0.29f)},
                               48.0f, TextAlignment::MiddleLeft);
    s.game_mission_button = &make_button(
        scene, game, "MissionButton", "MISSIONS",
        {band(0.82f, 0.9f, 0.02f, 0.17f), band(0.86f, 0.905f, 0.03f, 0.27f)}, colors::kSecondary);
    s.boss_health_panel = &make_panel(
        scene, game, "BossHealthPanel",
        {band(0.72f, 0.785f, 0.38f, 0.62f), band(0.785f, 0.82f, 0.3f, 0.7f)}, colors::kPanel);
    s.boss_health_text =
        &make_label(scene, *s.boss_health_panel, "BossHealthText", "", kFull, kBodySize);
    s.boss_health_panel->set_active(false);

    // The hero's bars under the score, each in a row of its own named at its left: health with
    // its trailing white bar, the stage's score as experience, and the rage gauge.
    const auto row = [](float l_bottom, float l_top, float p_bottom, float p_top, float inset) {
        const float lb = l_bottom + inset * (l_top - l_bottom);
        const float lt = l_top - inset * (l_top - l_bottom);
        const float pb = p_bottom + inset * (p_top - p_bottom);
        const float pt = p_top - inset * (p_top - p_bottom);
        return Place{band(lb, lt, 0.4f, 0.62f), band(pb, pt, 0.38f, 0.72f)};
    };
    const auto name = [](float l_bottom, float l_top, float p_bottom, float p_top) {
        return Place{band(l_bottom, l_top, 0.3f, 0.39f), band(p_bottom, p_top, 0.28f, 0.37f)};
    };
    platform::GameObject& health =
        hud_bar(scene, game, "HeroHealthBar", "HP", row(0.865f, 0.9f, 0.88f, 0.905f, 0.15f),
                name(0.865f, 0.9f, 0.88f, 0.905f));
    s.hero_health_white =
        make_panel(scene, health, "White", kFull, {1, 1, 1, 1}).get_component<platform::Image>();
    s.hero_health = make_panel(scene, health, "Fill", kFull, {0.85f, 0.15f, 0.15f, 1.0f})
                        .get_component<platform::Image>();
    platform::GameObject& exp =
        hud_bar(scene, game, "HeroExpBar", "XP", row(0.83f, 0.865f, 0.855f, 0.88f, 0.25f),
                name(0.83f, 0.865f, 0.855f, 0.88f));
    s.hero_experience = make_panel(scene, exp, "Fill", kFull, {0.3f, 0.7f, 1.0f, 1.0f})
                            .get_component<platform::Image>();
    s.hero_experience->set_fill_amount(0.0f);

    // Rage: the gauge, the button that appears when it is full, the countdown and the flash.
    s.top_panel =
        &make_panel(scene, game, "TopPanel", band(0.9f, 1.0f, 0.0f, 1.0f), colors::kClear);
    platform::GameObject& gauge_back =
        hud_bar(scene, game, "VorrGauge", "RAGE", row(0.795f, 0.83f, 0.83f, 0.855f, 0.25f),
                name(0.795f, 0.83f, 0.83f, 0.855f));
    platform::GameObject& gauge =
        make_panel(scene, gauge_back, "VorrFill", kFull, {1.0f, 0.3f, 0.05f, 1.0f});
    s.rage_gauge = gauge.get_component<platform::Image>();
    s.rage_gauge->set_fill_amount(0.0f);
    s.rage_button =
        &make_button(scene, game, "RageButton", "RAGE!",
                     {band(0.06f, 0.17f, 0.61f, 0.77f), band(0.07f, 0.13f, 0.38f, 0.62f)},
                     {0.9f, 0.2f, 0.05f, 1.0f});
    s.rage_button->game_object().set_active(false);
    s.rage_timer = &make_label(scene, game, "VorrTimer", "",
                               {band(0.62f, 0.71f, 0.44f, 0.56f), band(0.73f, 0.775f, 0.4f, 0.6f)},
                               90.0f, TextAlignment::MiddleCenter, {1.0f, 0.4f, 0.1f, 1.0f});
    s.rage_timer->game_object().set_active(false);
    // What the controls of this fight are, until the player first uses them: low in the
    // middle in a tap fight, just above the joystick's ring (whatever the screen's height) in a
    // melee fight.
    const platform::Color hint_color{0.05f, 0.06f, 0.1f, 0.7f};
    const Area hint_text{{0.04f, 0.1f}, {0.96f, 0.9f}};
    s.tap_hint = &make_panel(scene, game, "ControlHint",
                             {band(0.2f, 0.32f, 0.26f, 0.74f), band(0.16f, 0.23f, 0.06f, 0.94f)},
                             hint_color);
    s.tap_hint_text = &make_label(scene, *s.tap_hint, "ControlHintText", "", hint_text, kSmallSize);
    s.tap_hint->set_active(false);
    s.melee_hint = &make_panel(scene, game, "MeleeHint", kFull, hint_color);
    arrange(*s.melee_hint, above_the_stick({0.3f, 0.7f}, 460.0f, 120.0f),
            above_the_stick({0.06f, 0.94f}, 420.0f, 130.0f));
    s.melee_hint_text =
        &make_label(scene, *s.melee_hint, "MeleeHintText", "", hint_text, kSmallSize);
    s.melee_hint->set_active(false);
    // The melee controls, shown only in melee fights. The ring rests at the middle of the
    // joystick's area, a fixed way in from the bottom-left corner, and moves under the finger
    // that presses: its anchored position is the press point in the area's own space.
    s.joystick = &make_rect(scene, game, "Joystick");
    arrange(*s.joystick, corner_area({560.0f, 540.0f}), corner_area({432.0f, 460.0f}));
    s.joystick_ring =
        &make_panel(scene, *s.joystick, "JoystickRing", kFull, {1.0f, 1.0f, 1.0f, 0.25f});
    auto& ring = *s.joystick_ring->get_component<platform::RectTransform>();
    ring.set_anchors({0.5f, 0.5f}, {0.5f, 0.5f});
    ring.set_size_delta({340.0f, 340.0f});
    ring.set_anchored_position({0.0f, 0.0f});
    s.joystick_knob = &make_panel(scene, *s.joystick_ring, "JoystickKnob",
                                  band(0.3f, 0.7f, 0.3f, 0.7f), {1.0f, 1.0f, 1.0f, 0.6f});
    s.joystick->set_active(false);
    s.attack_button =
        &make_button(scene, game, "AttackButton", "ATTACK", kFull, {0.85f, 0.2f, 0.15f, 1.0f});
    // In portrait as high as the ring, however tall the screen: the hint stands above both.
    arrange(s.attack_button->game_object(),
            platform::RectArrangement::stretched({0.8f, 0.06f}, {0.97f, 0.3f}),
            {{0.68f, 0.0f}, {0.95f, 0.0f}, {0.5f, 0.0f}, {0.0f, 260.0f}, {0.0f, 110.0f}});
    s.attack_button->game_object().set_active(false);
    // Rage's look on the screen: its edge tint is put on it with the hit effects.
    s.rage_overlay = &make_rect(scene, game, "RageOverlay", kFull);
    s.rage_overlay->set_active(false);
    platform::GameObject& flash = make_panel(scene, game, "Flash", kFull, {1, 1, 1, 1});
    s.flash = flash.get_component<platform::Image>();
    flash.set_active(false);
}

// A caption over its number, in a block of a result screen.
platform::Text& result_number(platform::Scene& scene, platform::GameObject& block,
                              const std::string& name, const char* caption, Area area,
                              platform::Color color) {
    make_label(scene, block, name + "Caption", caption, {{area.min.x, 0.58f}, {area.max.x, 1.0f}},
               54.0f);
    return make_label(scene, block, name, "0", {{area.min.x, 0.0f}, {area.max.x, 0.56f}},
                      kFigureSize, TextAlignment::MiddleCenter, color);
}

ResultScreen build_result_screen(platform::Scene& scene, Screens& s, int index, const char* name,
                                 const char* title, bool with_close) {
    platform::GameObject& screen = screen_object(scene, s, index, name);
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    ResultScreen r;
    r.panel = &make_rect(scene, screen, "EndGameCanvas");
    r.countdown_panel = &make_rect(scene, screen, "TimerCanvas", band(0.4f, 0.46f));
    r.countdown_panel->set_active(false);
    r.countdown_bar = &make_panel(scene, *r.countdown_panel, "WaitBar", kFull, colors::kButton);
    const Place banner{band(0.72f, 0.88f, 0.2f, 0.8f), band(0.74f, 0.86f, 0.05f, 0.95f)};
    r.banner_backdrop = &make_panel(scene, *r.panel, "BannerBg", banner, colors::kPanel);
    r.banner = &make_rect(scene, *r.panel, "Banner", banner);
    r.title = &make_label(scene, *r.banner, "Title", title, {{0.03f, 0.05f}, {0.97f, 0.95f}},
                          110.0f, TextAlignment::MiddleCenter, colors::kGold);
    // The fight's score beside the best the game keeps for that kind of fight, then its coins.
    r.score_block =
        &make_rect(scene, *r.panel, "ScoreContent",
                   {band(0.44f, 0.66f, 0.12f, 0.62f), band(0.61f, 0.71f, 0.08f, 0.92f)});
    r.score_text = &result_number(scene, *r.score_block, "ScoreText", "SCORE",
                                  {{0.0f, 0.0f}, {0.49f, 1.0f}}, colors::kText);
    r.best_score_text = &result_number(scene, *r.score_block, "BestScoreText", "BEST",
                                       {{0.51f, 0.0f}, {1.0f, 1.0f}}, colors::kText);
    r.coin_block = &make_rect(scene, *r.panel, "CoinContent",
                              {band(0.44f, 0.66f, 0.64f, 0.88f), band(0.47f, 0.59f)});
    r.coin_text = &result_number(scene, *r.coin_block, "CoinText", "COINS", kFull, colors::kGold);
    r.balance_text = &make_coin_counter(
        scene, *r.panel, "TotalCoinText",
        {band(0.91f, 0.98f, 0.78f, 0.98f), band(0.93f, 0.98f, 0.55f, 0.95f)}, 60.0f, 0.2f);
    r.next_fight_button =
        &make_button(scene, *r.panel, "NextFightButton", "NEXT FIGHT",
                     {band(0.17f, 0.28f, 0.3f, 0.7f), band(0.27f, 0.35f, 0.2f, 0.8f)});
    r.menu_button = &make_button(scene, *r.panel, "MenuButton", "MENU",
                                 {band(0.04f, 0.13f, 0.38f, 0.62f), band(0.18f, 0.24f, 0.3f, 0.7f)},
                                 colors::kSecondary);
    if (with_close) {
        r.close_button =
            &make_button(scene, screen, "CloseButton", "X",
                         {band(0.9f, 0.98f, 0.02f, 0.08f), band(0.93f, 0.98f, 0.03f, 0.13f)},
                         colors::kSecondary);
        // Offered only when a rewarded advert may resume the fight.
        r.resume_button =
            &make_button(scene, *r.panel, "ContinueButton", "CONTINUE",
                         {band(0.3f, 0.4f, 0.3f, 0.7f), band(0.37f, 0.44f, 0.2f, 0.8f)},
                         {0.2f, 0.65f, 0.3f, 1.0f});
        r.resume_button->game_object().set_active(false);
    }
    return r;
}

// A screen's title at its top.
platform::Text& screen_title(platform::Scene& scene, platform::GameObject& screen, const char* name,
                             std::string text, platform::Color color) {
    return make_label(scene, screen, name, std::move(text),
                      {band(0.85f, 0.96f, 0.2f, 0.8f), band(0.86f, 0.94f)}, kTitleSize,
                      TextAlignment::MiddleCenter, color);
}

// A screen's way back to where it came from, at its bottom.
platform::Button& back_button(platform::Scene& scene, platform::GameObject& screen,
                              const char* name) {
    return make_button(scene, screen, name, "BACK",
                       {band(0.04f, 0.14f, 0.38f, 0.62f), band(0.06f, 0.12f, 0.3f, 0.7f)},
                       colors::kSecondary);
}

void build_mission_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kMissionScreen, "MissionScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    s.mission_name = &screen_title(scene, screen, "MissionName", "", colors::kGold);
    s.stage_name = &make_label(scene, screen, "StageName", "",
                               {band(0.76f, 0.84f, 0.2f, 0.8f), band(0.79f, 0.85f)}, kHeadingSize);
    s.mission_content = &make_rect(scene, screen, "MissionContent",
                                   {band(0.2f, 0.73f, 0.12f, 0.88f), band(0.25f, 0.77f)});
    s.mission_back_button = &back_button(scene, screen, "MissionBackButton");
}

void build_belt_award(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBeltAward, "BeltAward");
    // The award's panels lie over the presented belt: the backdrop only holds the title, the
    // shine and the sparkles barely tint it.
    s.award_backdrop = &make_panel(scene, screen, "BeltBg", kFull, {0.05f, 0.05f, 0.1f, 0.0f});
    screen_title(scene, *s.award_backdrop, "Title", "NEW BELT!", colors::kGold);
    s.award_shine = &make_panel(scene, screen, "Shine",
                                {band(0.3f, 0.7f, 0.3f, 0.7f), band(0.35f, 0.65f, 0.15f, 0.85f)},
                                {1.0f, 0.95f, 0.6f, 0.08f});
    s.award_sparkles =
        &make_panel(scene, screen, "Sparkles", {band(0.25f, 0.75f, 0.25f, 0.75f), band(0.3f, 0.7f)},
                    {1.0f, 1.0f, 1.0f, 0.04f});
    s.award_ok_button =
        &make_button(scene, screen, "OkButton", "OK",
                     {band(0.05f, 0.16f, 0.4f, 0.6f), band(0.1f, 0.18f, 0.3f, 0.7f)});
}

void build_boss_introduction(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBossIntroduction, "BossIntroduction");
    s.boss_title = &screen_title(scene, screen, "Title", "BOSS FIGHT", {0.9f, 0.2f, 0.2f, 1.0f});
    make_label(scene, screen, "Versus", "VS",
               {band(0.42f, 0.58f, 0.44f, 0.56f), band(0.45f, 0.55f)}, kTitleSize);
    s.boss_back_button = &make_button(
        scene, screen, "BossBackButton", "BACK",
        {band(0.04f, 0.13f, 0.02f, 0.16f), band(0.05f, 0.11f, 0.05f, 0.35f)}, colors::kSecondary);
}

// A battle mode's button with the best score of that mode under it.
platform::Text& battle_mode(platform::Scene& scene, platform::GameObject& screen, int mode,
                            const char* caption, Place button, Place best, platform::Button*& out) {
    out = &make_button(scene, screen, "BattleMode" + std::to_string(mode) + "Button", caption,
                       button);
    platform::GameObject& row = make_rect(scene, screen, "Best" + std::to_string(mode), best);
    make_label(scene, row, "BestCaption", "BEST", {{0.0f, 0.0f}, {0.49f, 1.0f}}, kBodySize,
               TextAlignment::MiddleRight);
    return make_label(scene, row, mode == 0 ? "BestScoreModeOne" : "BestScoreModeTwo", "0",
                      {{0.51f, 0.0f}, {1.0f, 1.0f}}, 54.0f, TextAlignment::MiddleLeft,
                      colors::kGold);
}

void build_battle_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kBattleScreen, "BattleScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    screen_title(scene, screen, "Title", "BATTLE", colors::kGold);
    s.arena_best_score_text = &battle_mode(
        scene, screen, 0, "ARENA", {band(0.48f, 0.68f, 0.08f, 0.46f), band(0.6f, 0.7f, 0.2f, 0.8f)},
        {band(0.37f, 0.45f, 0.08f, 0.46f), band(0.54f, 0.58f, 0.2f, 0.8f)}, s.arena_mode_button);
    s.guard_best_score_text = &battle_mode(
        scene, screen, 1, "GUARD THE SWORD",
        {band(0.48f, 0.68f, 0.54f, 0.92f), band(0.38f, 0.48f, 0.2f, 0.8f)},
        {band(0.37f, 0.45f, 0.54f, 0.92f), band(0.32f, 0.36f, 0.2f, 0.8f)}, s.guard_mode_button);
    s.battle_back_button = &back_button(scene, screen, "BattleBackButton");
}

void build_level_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kLevelScreen, "LevelScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    screen_title(scene, screen, "Title", "LEVELS", colors::kGold);
    s.level_content =
        &make_rect(scene, screen, "LevelContent",
                   {band(0.17f, 0.83f, 0.04f, 0.96f), band(0.15f, 0.84f, 0.05f, 0.95f)});
    s.levels_back_button = &back_button(scene, screen, "LevelsBackButton");
}

// Row `index` of the settings screen: its name, then its value between a minus and a plus
// button, or, with `toggle`, a button showing the value (whose caption is returned).
platform::Text& settings_row(platform::Scene& scene, platform::GameObject& screen, int index,
                             const std::string& name, const char* caption, platform::Button** minus,
                             platform::Button** plus, platform::Button** toggle) {
    const float i = static_cast<float>(index);
    const float top_l = 0.74f - 0.17f * i, top_p = 0.8f - 0.16f * i;
    // In landscape the name and the value share a line; in portrait the name stands above.
    auto row = [&](float left_l, float right_l, float left_p, float right_p) {
        return Place{band(top_l - 0.12f, top_l, left_l, right_l),
                     band(top_p - 0.115f, top_p - 0.055f, left_p, right_p)};
    };
    const Place label_place{band(top_l - 0.12f, top_l, 0.12f, 0.45f),
                            band(top_p - 0.045f, top_p, 0.05f, 0.95f)};
    make_label(scene, screen, name + "Label", caption, label_place, 64.0f,
               TextAlignment::MiddleLeft);
    if (toggle) {
        *toggle = &make_button(scene, screen, name + "Button", "", row(0.5f, 0.86f, 0.3f, 0.7f),
                               colors::kSecondary);
        platform::Text& value = *(*toggle)->game_object().child(0).get_component<platform::Text>();
        return value;
    }
    *minus = &make_button(scene, screen, name + "DownButton", "-", row(0.5f, 0.6f, 0.05f, 0.25f),
                          colors::kSecondary);
    *plus = &make_button(scene, screen, name + "UpButton", "+", row(0.76f, 0.86f, 0.75f, 0.95f),
                         colors::kSecondary);
    return make_label(scene, screen, name + "Value", "", row(0.61f, 0.75f, 0.27f, 0.73f), 64.0f);
}

void build_settings_screen(platform::Scene& scene, Screens& s) {
    platform::GameObject& screen = screen_object(scene, s, kSettingsScreen, "SettingsScreen");
    make_panel(scene, screen, "Backdrop", kFull, colors::kBackdrop, true);
    screen_title(scene, screen, "Title", "SETTINGS", colors::kGold);
    s.sound_volume_text = &settings_row(scene, screen, 0, "SoundVolume", "SOUND",
                                        &s.sound_down_button, &s.sound_up_button, nullptr);
    s.music_volume_text = &settings_row(scene, screen, 1, "MusicVolume", "MUSIC",
                                        &s.music_down_button, &s.music_up_button, nullptr);
    s.reduce_motion_text = &settings_row(scene, screen, 2, "ReduceMotion", "REDUCE MOTION", nullptr,
                                         nullptr, &s.reduce_motion_button);
    s.settings_back_button = &back_button(scene, screen, "SettingsBackButton");
}

}  // namespace

Screens build_screens(platform::Scene& scene, platform::GameObject& parent) {
    Screens s;
    s.objects.assign(kScreenCount, nullptr);
    s.canvas = &make_canvas(scene, "MainCanvas", 0, &parent);
    platform::GameObject& state = make_rect(scene, *s.canvas, "MainState");

    build_main_menu(scene, s);
    build_game_screen(scene, s);
    s.lose = build_result_screen(scene, s, kLoseScreen, "LoseScreen", "YOU LOST", true);
    build_mission_screen(scene, s);
    build_belt_award(scene, s);
    s.weapon_back_button = &back_button(
        scene, screen_object(scene, s, kWeaponScreen, "WeaponScreen"), "ShopBackButton");
    screen_object(scene, s, kUnusedScreen, "UnusedScreen");
    s.win = build_result_screen(scene, s, kWinScreen, "WinScreen", "STAGE CLEAR", false);
    build_boss_introduction(scene, s);
    // The items page keeps the bottom for its price buttons in landscape.
    s.inventory_back_button = &make_button(
        scene, screen_object(scene, s, kInventoryScreen, "InventoryScreen"), "InventoryBackButton",
        "BACK", {band(0.9f, 0.98f, 0.86f, 0.98f), band(0.015f, 0.06f, 0.3f, 0.7f)},
        colors::kSecondary);
    build_battle_screen(scene, s);
    build_level_screen(scene, s);
    build_settings_screen(scene, s);
    // Added last, once its states exist, so that it starts with every one of them closed.
    s.main_state = &state.add_component<platform::ScreenStateMachine>();

    s.dialog_canvas = &make_canvas(scene, "DialogCanvas", 10, &parent);
    s.notification_area = &make_rect(scene, *s.dialog_canvas, "NotifyCanvas", band(0.7f, 0.85f));
    return s;
}

void build_level_cards(platform::Scene& scene, int count) {
    const float n = static_cast<float>(count);
    for (int level = 0; level < count; ++level) {
        platform::GameObject& card = scene.create_template("stage_bg_" + std::to_string(level));
        // Side by side in landscape, stacked down the list in portrait, one per level.
        const float i = static_cast<float>(level);
        place_rect(card, {{{i / n + 0.01f, 0.0f}, {(i + 1.0f) / n - 0.01f, 1.0f}},
                          {{0.0f, 1.0f - (i + 1.0f) / n + 0.01f}, {1.0f, 1.0f - i / n - 0.01f}}});
        auto& backing = card.add_component<platform::Image>();
        backing.color = colors::kPanel;
        backing.frame = platform::ImageFrame::Card;
        // The mission icons: three rows of three on a tall card, one row on a wide one.
        platform::GameObject& slots =
            make_rect(scene, card, "Slots",
                      {band(0.04f, 0.5f, 0.05f, 0.95f), band(0.06f, 0.5f, 0.03f, 0.97f)});
        for (int k = 0; k < 9; ++k) {
            const float column = static_cast<float>(k % 3), row = static_cast<float>(k / 3);
            const float left = static_cast<float>(k) / 9.0f;
            const Area in_grid{{column / 3.0f + 0.02f, 1.0f - (row + 1.0f) / 3.0f + 0.03f},
                               {(column + 1.0f) / 3.0f - 0.02f, 1.0f - row / 3.0f - 0.03f}};
            // In a row, 100 units tall across the middle of the strip, however tall the card.
            const platform::RectArrangement in_row{{left + 0.01f, 0.5f},
                                                   {left + 1.0f / 9.0f - 0.01f, 0.5f},
                                                   platform::Vec2(0.5f),
                                                   {0.0f, 100.0f},
                                                   platform::Vec2(0.0f)};
            // White: the mission's picture brings its own colours.
            platform::GameObject& slot =
                make_panel(scene, slots, "Slot" + std::to_string(k), kFull, {1, 1, 1, 1}, true);
            arrange(slot, platform::RectArrangement::stretched(in_grid.min, in_grid.max), in_row);
            slot.get_component<platform::Image>()->set_enabled(false);
            slot.add_component<platform::Button>();
        }
        // The mission of the icon last pressed, between the caption and the icons.
        platform::GameObject& tooltip = make_panel(
            scene, card, "Tooltip",
            {band(0.52f, 0.7f, 0.04f, 0.96f), band(0.52f, 0.7f, 0.03f, 0.97f)}, colors::kBackdrop);
        make_label(scene, tooltip, "TooltipText", "", {{0.02f, 0.0f}, {0.98f, 1.0f}}, kSmallSize);
        tooltip.set_active(false);
        // The caption: the level's name, its belt's colour and how far the player has come.
        platform::GameObject& caption =
            make_rect(scene, card, "Caption",
                      {band(0.72f, 0.97f, 0.04f, 0.96f), band(0.72f, 0.96f, 0.03f, 0.97f)});
        make_label(scene, caption, "LevelName", "",
                   {band(0.52f, 1.0f, 0.0f, 1.0f), band(0.0f, 1.0f, 0.0f, 0.38f)}, 60.0f,
                   TextAlignment::MiddleLeft, colors::kGold);
        make_panel(scene, caption, "LevelBelt",
                   {band(0.12f, 0.4f, 0.0f, 0.2f), band(0.25f, 0.75f, 0.4f, 0.5f)}, {1, 1, 1, 1});
        make_label(scene, caption, "LevelProgress", "",
                   {band(0.0f, 0.5f, 0.24f, 1.0f), band(0.0f, 1.0f, 0.52f, 1.0f)}, 40.0f,
                   TextAlignment::MiddleLeft);
    }
}

void build_mission_row(platform::Scene& scene) {
    platform::GameObject& row = scene.create_template("mission");
    // The row's text takes its left part; its done mark stands beside it, on the right.
    auto& rect = row.add_component<platform::RectTransform>();
    rect.set_anchors({0.0f, 1.0f}, {0.8f, 1.0f});
    rect.set_pivot({0.5f, 1.0f});
    rect.set_size_delta({0.0f, 100.0f});
    auto& label = row.add_component<platform::Text>("");
    label.font_size = 48.0f;
    label.alignment = platform::TextAlignment::MiddleLeft;
    label.raycast_target = false;
    label.shrink_to_fit = true;
    label.min_font_size = 24.0f;
    platform::GameObject& done =
        make_label(scene, row, "Done", "DONE", {{1.02f, 0.0f}, {1.25f, 1.0f}}, kSmallSize,
                   platform::TextAlignment::MiddleRight, colors::kGold)
            .game_object();
    done.set_active(false);
}

}  // namespace dojo::scene
