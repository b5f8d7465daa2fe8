/*
 * Checks the values graphics derive when asked: clamped fill, alpha multiplied through groups,
 * draw order and text with its tags stripped. The tests set fields and read the result straight
 * away without running a frame, so these answers must not depend on an update pass.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "ui_fixture.h"

namespace platform::testing {
namespace {

TEST_F(UiTest, FillAmountIsHeldWithinZeroAndOne) {
    Image& image = make_canvas().add_component<Image>();
    // NaN needs care of its own, because it compares false with both bounds and would slip through
    // a plain clamp; it has to read back as 0.
    const std::pair<float, float> cases[] = {
        {-0.3f, 0.0f}, {1.7f, 1.0f}, {0.4f, 0.4f},
        {0.0f, 0.0f},  {1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const auto& [set, read] : cases) {
        image.set_fill_amount(set);
        EXPECT_EQ(image.fill_amount(), read) << set;
    }
}

TEST_F(UiTest, GroupAlphasMultiplyDownTheTree) {
    GameObject& canvas = make_canvas();
    canvas.add_component<CanvasGroup>().set_alpha(0.5f);
    GameObject& panel = scene_.create("panel", &canvas);
    CanvasGroup& inner = panel.add_component<CanvasGroup>();
    inner.set_alpha(0.5f);
    GameObject& icon = scene_.create("icon", &panel);
    Image& image = icon.add_component<Image>();
    image.color.a = 0.8f;
    // The image's 0.8 times both groups: 0.8 x 0.5 x 0.5 = 0.2. Ignoring the parent groups drops
    // one factor and gives 0.4.
    EXPECT_FLOAT_EQ(image.effective_alpha(), 0.2f);

    inner.ignore_parent_groups = true;
    EXPECT_FLOAT_EQ(image.effective_alpha(), 0.4f);
    // The inner group's ignore flag lapses along with its alpha, so the outer group counts again:
    // 0.8 x 0.5 is still 0.4, now from the other group.
    inner.set_enabled(false);  // a disabled group counts for nothing
    EXPECT_FLOAT_EQ(image.effective_alpha(), 0.4f);
    inner.set_alpha(2.0f);
    EXPECT_EQ(inner.alpha(), 1.0f);
}

TEST_F(UiTest, DrawOrderIsCanvasOrderThenTreeOrder) {
    GameObject& hud = make_canvas("Hud", 0);
    GameObject& popup = make_canvas("Popup", 3);
    Image& popup_bg = popup.add_component<Image>();
    Image& back = scene_.create("back", &hud).add_component<Image>();
    GameObject& front = scene_.create("front", &hud);
    Image& front_img = front.add_component<Image>();
    Text& front_label = scene_.create("label", &front).add_component<Text>("x");
    Image& hidden = scene_.create("hidden", &hud).add_component<Image>();
    hidden.game_object().set_active(false);
    Image& off = scene_.create("off", &hud).add_component<Image>();
    off.set_enabled(false);

    // The popup's image was created first but comes last, since its canvas has the higher order.
    // Within the hud a parent precedes its child, and the inactive and disabled images are left
    // out.
    EXPECT_THAT(ui_.graphics_back_to_front(),
                ::testing::ElementsAre(&back, &front_img, &front_label, &popup_bg));
}

TEST(TextLabel, RichTextTagsAreNotShown) {
    Scene scene;
    Text& t = scene.create("t").add_component<Text>();
    // Only known tags are stripped, whether or not they are closed; unknown tags and loose angle
    // brackets stay as typed.
    const std::pair<const char*, const char*> cases[] = {
        {"LV. <b>3</b>", "LV. 3"},  {"<color=#ff0000>red</color> <size=40>big</size>", "red big"},
        {"a < b > c", "a < b > c"}, {"<unknown>kept", "<unknown>kept"},
        {"<i>open", "open"},
    };
    for (const auto& [text, shown] : cases) {
        t.text = text;
        EXPECT_EQ(t.displayed_text(), shown) << text;
    }
    t.rich_text = false;
    t.text = "<b>x</b>";
    EXPECT_EQ(t.displayed_text(), "<b>x</b>");
    EXPECT_TRUE(t.in_world()) << "no canvas above: a 3D label";
    GameObject& canvas = scene.create("c");
    canvas.add_component<Canvas>();
    t.game_object().set_parent(&canvas);
    EXPECT_FALSE(t.in_world());
}

}  // namespace
}  // namespace platform::testing
