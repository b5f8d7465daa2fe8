// Every screen of the game, each with the most it ever shows at once, laid out on screens from
// a tall phone held upright to one held sideways: no two texts or controls overlap, no text runs
// out of its rectangle (measured with the font and layout the interface draws with), and
// everything stays on the screen. One scene turns from size to size with the screen open, so
// every check also sees the interface lay itself out again.

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/hud.h"
#include "missions/belt_award_screen.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "render/ui/font_atlas.h"
#include "render/ui/font_text_measure.h"
#include "render/ui/text_layout.h"
#include "render/ui/ui_renderer.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

using platform::Rect;

struct ScreenSize {
    int width, height;
};

// The shapes the layout promises: 16:9 and 19.5:9 both ways, and square and 3:4 between them.
constexpr ScreenSize kSizes[] = {{960, 540},   {2340, 1080}, {1080, 1080},
                                 {1080, 1440}, {1080, 1920}, {1080, 2340}};

// Touching edges are allowed; a shared strip thinner than this (pixels) is not an overlap.
constexpr float kSlack = 0.5f;

bool overlap(const Rect& a, const Rect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kSlack;
}

bool is_ancestor(const platform::GameObject& a, const platform::GameObject& b) {
    for (const platform::GameObject* o = b.parent(); o; o = o->parent())
        if (o == &a) return true;
    return false;
}

std::string path(const platform::GameObject& o) {
    std::string p = o.name();
    for (const platform::GameObject* up = o.parent(); up && up->parent(); up = up->parent())
        p = up->name() + "/" + p;
    return p;
}

class ScreenLayoutTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto font = render::FontAtlas::load(render::default_font_path());
        ASSERT_TRUE(font) << font.error();
        font_ = std::move(*font);
        build();
        frames(2);
    }

    // One piece the rules apply to: a text or a control, with its rectangle in pixels.
    struct Piece {
        const platform::GameObject* object;
        Rect rect;
    };

    // Checks the rules on everything shown now.
    void check(const std::string& what) {
        const ScreenSize size = screen_;
        SCOPED_TRACE(what + " at " + std::to_string(size.width) + "x" +
                     std::to_string(size.height));
        const Rect screen{{0.0f, 0.0f},
                          {static_cast<float>(size.width), static_cast<float>(size.height)}};
        std::vector<Piece> pieces;
        int texts = 0;
        for (platform::Graphic* g : platform::Interface::of(scene_)->graphics_back_to_front()) {
            const platform::RectTransform* rt = g->rect_transform();
            if (!rt || g->effective_alpha() <= 0.0f) continue;
            const platform::GameObject& o = g->game_object();
            const Rect r = rt->screen_rect();
            EXPECT_TRUE(r.min.x >= -kSlack && r.min.y >= -kSlack &&
                        r.max.x <= screen.max.x + kSlack && r.max.y <= screen.max.y + kSlack)
                << path(o) << " leaves the screen: (" << r.min.x << ", " << r.min.y << ")-("
                << r.max.x << ", " << r.max.y << ")";
            if (auto* text = dynamic_cast<platform::Text*>(g)) {
                if (text->displayed_text().empty()) continue;
                ++texts;
                pieces.push_back({&o, r});
                expect_fits(*text);
                continue;
            }
            const auto* button = o.get_component<platform::Button>();
            const bool ring = &o == game_.screens.joystick_ring;
            if ((button && button->active_and_enabled()) || ring) pieces.push_back({&o, r});
        }
        ASSERT_GT(texts, 0) << "the screen shows something";
        for (std::size_t i = 0; i < pieces.size(); ++i)
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                const Piece& a = pieces[i];
                const Piece& b = pieces[j];
                if (is_ancestor(*a.object, *b.object) || is_ancestor(*b.object, *a.object))
                    continue;
                EXPECT_FALSE(overlap(a.rect, b.rect))
                    << path(*a.object) << " overlaps " << path(*b.object);
            }
    }

    // The text, laid out as the interface draws it, inside its own rectangle.
    void expect_fits(const platform::Text& text) {
        const Rect box = text.rect_transform()->laid_out_rect();
        const render::TextLayout drawn = render::layout_text(
            *font_, text.text, box, render::label_options(text, text.fit_scale()));
        float widest = 0.0f;
        for (float w : drawn.line_widths) widest = std::max(widest, w);
        EXPECT_TRUE(widest <= box.width() + kSlack && drawn.height <= box.height() + kSlack)
            << path(text.game_object()) << " \"" << text.text << "\" needs " << widest << " x "
            << drawn.height << " of its " << box.width() << " x " << box.height() << " (drawn at "
            << text.font_size * text.fit_scale() << ")";
    }

    // Turns the screen through every size with `what` open, checking each.
    void check_every_size(const std::string& what) {
        for (const ScreenSize& size : kSizes) {
            screen_ = size;
            ASSERT_TRUE(platform::Input::of(scene_)->set_screen_size(size.width, size.height));
            frames(2);
            check(what);
        }
    }

    void open(int screen) { game_.screens.main_state->change_state(screen); }
    void show(platform::GameObject* o) { o->set_active(true); }

    std::unique_ptr<render::FontAtlas> font_;
    ScreenSize screen_{1080, 1920};
};

TEST_F(ScreenLayoutTest, MenuAndTheScreensItOpensKeepTheirPiecesApartAndOnTheScreen) {
    // Large numbers wherever numbers show.
    store_->set_int("COIN3", 9999999);
    store_->set_int("0BEST_SCORE3", 9999999);
    store_->set_int("1BEST_SCORE3", 9999999);
    open(kMainMenu);
    check_every_size("the main menu");

    open(kLevelScreen);
    frames(2);
    // The longest mission of the first card, its tooltip open.
    game_.screens.level_content->child(0)
        .child(0)
        .child(0)
        .get_component<platform::Button>()
        ->click();
    check_every_size("the level screen with a tooltip");

    // A stage of three missions, one of them met.
    store_->set_int("LEVEL3", 1);
    store_->set_int("MISSIONLEVEL3", 2);
    store_->set_int("COIN_COMPLETED3", 1);
    open(kMainMenu);
    press("MissionButton");
    check_every_size("the mission screen");

    open(kMainMenu);
    press("SettingsButton");
    check_every_size("the settings screen");
    press("ReduceMotionButton");
    check_every_size("the settings screen with reduce motion on");

    open(kBattleScreen);
    check_every_size("the battle screen");

    open(kMainMenu);
    press("WeaponButton");
    check_every_size("the weapon screen");

    open(kMainMenu);
    press("InventoryButton");
    frames(2);
    // The price of an item not owned, and the advert button beside it.
    press("Slot1");
    frames(1);
    show(game_.screens.objects[kInventoryScreen]->find_child("RewardedButton"));
    check_every_size("the items screen with both bottom buttons");

    open(kBeltAward);
    game_.screens.objects[kBeltAward]->get_component<BeltAwardScreen>()->present_belt();
    run_for(4.5f);
    ASSERT_TRUE(game_.screens.award_ok_button->game_object().active_in_hierarchy());
    check_every_size("the belt award");

    // The level's last stage passed: the menu shows the boss fight due.
    store_->set_int("MISSIONLEVEL3", 4);
    store_->set_int("MISSION_COMPLETED3-1-4", 1);
    open(kMainMenu);
    ASSERT_TRUE(game_.screens.boss_due_mark->active_in_hierarchy());
    check_every_size("the main menu with a boss fight due");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(ScreenLayoutTest, FightScreensKeepTheirPiecesApartAndOnTheScreen) {
    store_->set_int("COIN3", 9999999);
    // A boss fight: the melee controls and the boss's health, after his introduction.
    store_->set_int("MISSIONLEVEL3", 3);
    store_->set_int("MISSION_COMPLETED3-0-3", 1);
    open(kMainMenu);
    press("StartButton");
    frames(10);
    ASSERT_EQ(state(), kBossIntroduction);
    check_every_size("the boss introduction");
    run_for(3.0f);
    ASSERT_EQ(state(), kGameScreen);
    // Everything the game screen can show at once: rage on, its button back, the hint.
    GameManager& manager = *GameManager::instance;
    manager.start_rage_looks();
    game_.screens.rage_timer->text = "20";
    show(&game_.screens.rage_button->game_object());
    show(game_.screens.boss_health_panel);
    game_.screens.boss_health_text->text = "88";
    ASSERT_TRUE(game_.screens.melee_hint->active_in_hierarchy()) << "a first melee fight";
    ASSERT_TRUE(game_.screens.joystick->active_in_hierarchy());
    check_every_size("a melee fight");

    // Lost: the score, the best, the coins and every button of the lose screen.
    ProgressStore::fight_coins = 999999;
    manager.end_fight(false);
    run_for(3.0f);
    ASSERT_EQ(state(), kLoseScreen);
    show(&game_.screens.lose.resume_button->game_object());
    check_every_size("the lose screen");

    // A battle guarding the sword, its own hint shown, then won.
    manager.start_battle(1);
    run_for(2.0f);
    ASSERT_EQ(state(), kGameScreen);
    ASSERT_TRUE(game_.screens.tap_hint->active_in_hierarchy()) << "a first guard fight";
    check_every_size("a fight guarding the sword");
    manager.end_fight(true);
    run_for(2.0f);
    ASSERT_EQ(state(), kWinScreen);
    check_every_size("the win screen");

    // A story fight of the first kind, with its hint.
    store_->set_int("LEVEL3", 1);
    store_->set_int("MISSIONLEVEL3", 0);
    open(kMainMenu);
    press("StartButton");
    run_for(2.0f);
    ASSERT_EQ(state(), kGameScreen);
    ASSERT_TRUE(game_.screens.tap_hint->active_in_hierarchy()) << "a first side-tap fight";
    check_every_size("a fight tapping the sides");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace dojo::testing
