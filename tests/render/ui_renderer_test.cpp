// The interface drawn offscreen from the game's own scene: its screens' controls, bars, button
// states, canvas groups and floating numbers, read back as pixels.

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "../scene/scene_fixture.h"
#include "platform/math/math.h"
#include "platform/services/services_module.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/damage_numbers.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "render/gl_context.h"
#include "render/ui/ui_renderer.h"
#include "scene/screens.h"
#include "scene/ui_kit.h"

namespace dojo::testing {
namespace {

using platform::Rect;
using platform::Vec2;

constexpr int kWidth = 360, kHeight = 640;  // a third of the interface's 1080 x 1920
constexpr float kClear[3] = {0.0f, 0.4f, 0.0f};

struct Rgb {
    float r, g, b;
};

class UiRenderTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        auto context = render::GlContext::create_offscreen(kWidth, kHeight);
        if (!context) GTEST_SKIP() << "no offscreen GL: " << context.error();
        gl_ = std::move(*context);
        const auto status = ui_.init(render::default_font_path());
        ASSERT_TRUE(status) << status.error();
        build();
        frames(2);
        ASSERT_EQ(state(), kMainMenu);
    }

    // Clears, draws the interface and reads the frame back.
    void draw() {
        glClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ui_.draw(scene_, kWidth, kHeight);
        pixels_ = gl_->read_pixels();
    }
    // The pixel at framebuffer (x, y), y from the bottom.
    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + x) * 4;
        return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f};
    }
    // An object's rectangle in framebuffer pixels, shrunk by `inset` pixels on each side.
    static Rect fb_rect(const platform::GameObject& o, float inset = 0.0f) {
        const Rect r = o.get_component<platform::RectTransform>()->screen_rect();
        const Vec2 s(kWidth / 1080.0f, kHeight / 1920.0f);
        return {r.min * s + inset, r.max * s - inset};
    }
    // Pixels of `r` for which `test` holds.
    template <typename F>
    int count(const Rect& r, F test) const {
        int n = 0;
        for (int y = static_cast<int>(std::ceil(r.min.y)); y < static_cast<int>(r.max.y); ++y)
            for (int x = static_cast<int>(std::ceil(r.min.x)); x < static_cast<int>(r.max.x); ++x)
                n += test(at(x, y)) ? 1 : 0;
        return n;
    }
    Rgb mean(const Rect& r) const {
        Rgb sum{0, 0, 0};
        int n = 0;
        count(r, [&](Rgb p) {
            sum.r += p.r, sum.g += p.g, sum.b += p.b, ++n;
            return true;
        });
        return {sum.r / n, sum.g / n, sum.b / n};
    }
    static bool near(Rgb p, platform::Color c, float tolerance = 0.03f) {
        return std::abs(p.r - c.r) < tolerance && std::abs(p.g - c.g) < tolerance &&
               std::abs(p.b - c.b) < tolerance;
    }
    static bool background(Rgb p) {
        return near(p, {kClear[0], kClear[1], kClear[2], 1.0f}, 0.01f);
    }
    static bool whitish(Rgb p) { return p.r > 0.8f && p.g > 0.8f && p.b > 0.8f; }

    std::unique_ptr<render::GlContext> gl_;
    render::UiRenderer ui_;
    std::vector<std::uint8_t> pixels_;
};

TEST_F(UiRenderTest, MenuDrawsInOneCallWithItsCaptionsAndLabels) {
    draw();
    EXPECT_EQ(ui_.draw_calls(), 1);
    platform::GameObject& start = game_.screens.start_button->game_object();
    const Rect button = fb_rect(start, 2.0f);
    const int area = count(button, [](Rgb) { return true; });
    const int caption = count(button, whitish);
    // The caption's letters cover part of the button; the rest is the button's colour, lit
    // from above (lighter at its top, darker at its bottom).
    EXPECT_GT(caption, area / 200);
    EXPECT_LT(caption, area / 2);
    EXPECT_GT(count(button, [](Rgb p) { return near(p, scene::colors::kButton, 0.08f); }),
              area / 2);

    // Changing a label's text changes its pixels; an empty one leaves only its button.
    platform::Text& label = *start.child(0).get_component<platform::Text>();
    const std::vector<std::uint8_t> before = pixels_;
    label.text = "GO";
    draw();
    const int shorter = count(button, whitish);
    EXPECT_GT(shorter, 0);
    EXPECT_LT(shorter, caption);
    label.text = "";
    draw();
    EXPECT_EQ(count(button, whitish), 0);

    platform::Text& coins = *game_.screens.menu_coin_text;
    const Rect coin_rect = fb_rect(coins.game_object());
    auto gold = [](Rgb p) { return near(p, scene::colors::kGold, 0.15f); };
    const int one_digit = count(coin_rect, gold);
    coins.text = "98765";
    draw();
    EXPECT_GT(count(coin_rect, gold), 3 * one_digit);
}

TEST_F(UiRenderTest, FillBarsShowTheirShare) {
    press("StartButton");
    frames(1);
    ASSERT_EQ(state(), kGameScreen);
    platform::Image& gauge = *game_.screens.rage_gauge;
    const platform::Color fill_colour = gauge.color;
    const Rect bar = fb_rect(gauge.game_object());
    const int row = static_cast<int>(bar.center().y);
    for (float amount : {0.25f, 0.5f, 1.0f}) {
        gauge.set_fill_amount(amount);
        draw();
        int filled = 0, total = 0;
        for (int x = static_cast<int>(bar.min.x) + 1; x < static_cast<int>(bar.max.x) - 1; ++x) {
            ++total;
            filled += near(at(x, row), fill_colour, 0.05f) ? 1 : 0;
        }
        EXPECT_NEAR(static_cast<float>(filled) / total, amount, 0.05f) << amount;
        // It fills from the left.
        EXPECT_TRUE(near(at(static_cast<int>(bar.min.x) + 3, row), fill_colour, 0.05f)) << amount;
    }
}

TEST_F(UiRenderTest, HiddenCanvasesDrawNothing) {
    draw();
    const Rect menu{{0, 0}, {kWidth, kHeight}};
    ASSERT_GT(count(menu, [](Rgb p) { return !background(p); }), 0);
    game_.screens.canvas->get_component<platform::Canvas>()->set_enabled(false);
    game_.screens.dialog_canvas->set_active(false);
    draw();
    EXPECT_EQ(count(menu, [](Rgb p) { return !background(p); }), 0);
    EXPECT_EQ(ui_.draw_calls(), 0);
}

TEST_F(UiRenderTest, ButtonsShowPressedAndLockedStates) {
    platform::Button& start = *game_.screens.start_button;
    // The button's left end, clear of its caption.
    Rect r = fb_rect(start.game_object(), 3.0f);
    r.max.x = r.min.x + 0.12f * r.width();
    draw();
    const Rgb released = mean(r);

    // A finger held on the button darkens it; lifting it restores it.
    auto* input = platform::Input::of(scene_);
    const Vec2 centre = fb_rect(start.game_object()).center();
    const Vec2 fraction(centre.x / kWidth, 1.0f - centre.y / kHeight);
    ASSERT_TRUE(input->script_touch(platform::TouchAction::Down, fraction));
    frames(1);
    draw();
    const Rgb pressed = mean(r);
    EXPECT_LT(pressed.r, released.r * 0.85f);
    EXPECT_LT(pressed.g, released.g * 0.85f);
    ASSERT_TRUE(input->script_touch(platform::TouchAction::Up, fraction));
    frames(2);
    // The click went through, so go back to the menu before looking again.
    if (state() != kMainMenu) {
        game_.screens.main_state->change_state(kMainMenu);
        frames(2);
    }
    draw();
    EXPECT_NEAR(mean(r).r, released.r, 0.02f);

    // A locked button is greyed: less saturated than when it takes presses.
    start.set_interactable(false);
    draw();
    const Rgb locked = mean(r);
    auto saturation = [](Rgb p) { return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}); };
    EXPECT_LT(saturation(locked), 0.6f * saturation(released));
}

TEST_F(UiRenderTest, CanvasGroupAlphaFadesItsSubtree) {
    platform::Button& start = *game_.screens.start_button;
    Rect r = fb_rect(start.game_object(), 3.0f);
    r.max.x = r.min.x + 0.12f * r.width();
    auto& group = game_.screens.objects[kMainMenu]->add_component<platform::CanvasGroup>();
    group.set_alpha(0.5f);
    draw();
    const Rgb half = mean(r);
    const platform::Color b = scene::colors::kButton;
    EXPECT_NEAR(half.r, 0.5f * b.r + 0.5f * kClear[0], 0.03f);
    EXPECT_NEAR(half.g, 0.5f * b.g + 0.5f * kClear[1], 0.03f);
    group.set_alpha(0.0f);
    draw();
    EXPECT_EQ(count(fb_rect(start.game_object()), [](Rgb p) { return !background(p); }), 0);
}

TEST_F(UiRenderTest, DamageNumbersFloatWhereTheyHappen) {
    game_.screens.canvas->get_component<platform::Canvas>()->set_enabled(false);
    game_.screens.dialog_canvas->set_active(false);
    // The camera whose view is drawn: on the menu, the menu's own.
    const platform::Camera* camera = platform::Camera::viewing(scene_);
    ASSERT_NE(camera, nullptr);
    const platform::Transform& eye = camera->game_object().transform();
    const platform::Vec3 where = eye.position() + eye.forward() * 4.0f;
    auto& numbers = scene_.create("Numbers").add_component<platform::DamageNumbers>();
    numbers.spawn(77.0, where, {1.0f, 0.9f, 0.1f, 1.0f});
    frames(1);
    draw();
    const platform::Vec3 screen =
        camera->world_to_screen_point(scene_.find("DamageNumber")->transform().position());
    const Vec2 p(screen.x * kWidth / 1080.0f, screen.y * kHeight / 1920.0f);
    const Rect around{p - Vec2(80.0f), p + Vec2(80.0f)};
    EXPECT_GT(count(around, [](Rgb c) { return near(c, {1.0f, 0.9f, 0.1f, 1.0f}, 0.1f); }), 20);
    // Nothing else of the frame is touched.
    const Rect all{{0, 0}, {kWidth, kHeight}};
    EXPECT_EQ(count(all, [](Rgb c) { return !background(c); }),
              count(around, [](Rgb c) { return !background(c); }));
}

TEST_F(UiRenderTest, WorldImagesStandAtTheirPlaceFacingTheCamera) {
    game_.screens.canvas->get_component<platform::Canvas>()->set_enabled(false);
    game_.screens.dialog_canvas->set_active(false);
    const platform::Camera* camera = platform::Camera::viewing(scene_);
    ASSERT_NE(camera, nullptr);
    const platform::Transform& eye = camera->game_object().transform();
    platform::GameObject& bar = scene_.create("Bar");
    auto& image = bar.add_component<platform::Image>();
    image.world_size = {1.0f, 0.2f};
    const platform::Color blue{0.1f, 0.2f, 0.9f, 1.0f};
    image.color = blue;
    auto is_blue = [&](Rgb p) { return near(p, blue, 0.05f); };
    // The drawn width and height through the bar's middle, and its left end.
    struct Seen {
        int width, height;
        float left;
    };
    auto look = [&](float distance) {
        bar.transform().set_position(eye.position() + eye.forward() * distance);
        draw();
        const platform::Vec3 screen = camera->world_to_screen_point(bar.transform().position());
        const Vec2 p = glm::floor(Vec2(screen.x * kWidth / 1080.0f, screen.y * kHeight / 1920.0f));
        Seen seen{count({{0.0f, p.y}, {float(kWidth), p.y + 1.0f}}, is_blue),
                  count({{p.x, 0.0f}, {p.x + 1.0f, float(kHeight)}}, is_blue), float(kWidth)};
        for (int x = 0; x < kWidth; ++x)
            if (is_blue(at(x, static_cast<int>(p.y)))) {
                seen.left = static_cast<float>(x);
                break;
            }
        return seen;
    };
    const Seen near_view = look(4.0f);
    ASSERT_GT(near_view.height, 3);
    EXPECT_NEAR(static_cast<float>(near_view.width) / near_view.height, 5.0f, 1.0f);
    // Turned about any axis it still shows its face.
    bar.transform().set_rotation(platform::math::euler(30.0f, 70.0f, 0.0f));
    EXPECT_NEAR(look(4.0f).width, near_view.width, 2);
    // Twice as far, half as large.
    EXPECT_NEAR(look(8.0f).width, near_view.width / 2.0f, 2.0f);
    // A half-filled bar keeps its left half.
    image.set_fill_amount(0.5f);
    const Seen half = look(4.0f);
    EXPECT_NEAR(half.width, near_view.width / 2.0f, 2.0f);
    EXPECT_NEAR(half.left, near_view.left, 1.0f);
}

TEST_F(UiRenderTest, JoystickDrawsAsRoundRingAndKnob) {
    // The ring is shown over a tap fight here; that fight's first hint would stand beside it.
    store_->set_int("hint_tap_side_seen", 1);
    press("StartButton");
    frames(1);
    ASSERT_EQ(state(), kGameScreen);
    game_.screens.joystick->set_active(true);
    frames(1);
    draw();
    // Square-cornered rectangles would cover the corners of their squares; circles leave them.
    const Rect ring = fb_rect(*game_.screens.joystick_ring);
    const float side = std::min(ring.width(), ring.height());
    const Vec2 c = ring.center();
    const Rect square{c - 0.5f * side, c + 0.5f * side};
    EXPECT_TRUE(
        background(at(static_cast<int>(square.min.x) + 2, static_cast<int>(square.min.y) + 2)));
    EXPECT_TRUE(
        background(at(static_cast<int>(square.max.x) - 2, static_cast<int>(square.max.y) - 2)));
    // Inside the ring, away from the knob, the translucent disc shows; the knob is brighter.
    const Rgb disc = at(static_cast<int>(c.x - 0.35f * side), static_cast<int>(c.y));
    EXPECT_FALSE(background(disc));
    const Vec2 knob = fb_rect(*game_.screens.joystick_knob).center();
    EXPECT_GT(at(static_cast<int>(knob.x), static_cast<int>(knob.y)).r, disc.r + 0.1f);
}

TEST_F(UiRenderTest, HouseAdvertCoversEverything) {
    const auto* services = scene_.module<platform::ServicesModule>();
    ASSERT_NE(services, nullptr);
    std::shared_ptr<platform::Advert> ad;
    services->services().adverts->load("house", {},
                                       [&](platform::Result<std::shared_ptr<platform::Advert>> r) {
                                           if (r) ad = *r;
                                       });
    for (int i = 0; i < 60 && !ad; ++i) frames(1);
    ASSERT_TRUE(ad);
    ad->show();
    frames(1);
    draw();
    // Over the menu's lowest buttons: the advert's dark surround; in the middle, its card.
    const Vec2 items = fb_rect(game_.screens.inventory_button->game_object()).center();
    const Rgb covered = at(static_cast<int>(items.x), static_cast<int>(items.y));
    EXPECT_LT(covered.r + covered.g + covered.b, 0.4f);
    EXPECT_FALSE(background(at(kWidth / 2, kHeight / 2)));
    EXPECT_EQ(ui_.draw_calls(), 1);
    // Once it closes the menu shows again.
    for (int i = 0; i < 60 * 4; ++i) frames(1);
    draw();
    EXPECT_TRUE(near(at(static_cast<int>(items.x) - 40, static_cast<int>(items.y)),
                     scene::colors::kSecondary));
}

TEST_F(UiRenderTest, RestoresTheGlStateItChanges) {
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glViewport(10, 20, 30, 40);
    glUseProgram(0);
    draw();
    ASSERT_EQ(ui_.draw_calls(), 1);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    GLint viewport[4], program = -1;
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    EXPECT_EQ(viewport[0], 10);
    EXPECT_EQ(viewport[3], 40);
    EXPECT_EQ(program, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST(UiRendererInit, NamesTheFontThatFailed) {
    auto context = render::GlContext::create_offscreen(16, 16);
    if (!context) GTEST_SKIP() << "no offscreen GL: " << context.error();
    render::UiRenderer ui;
    const auto status = ui.init("/nonexistent/missing.ttf");
    ASSERT_FALSE(status);
    EXPECT_NE(status.error().find("/nonexistent/missing.ttf"), std::string::npos);
    // Drawing without resources does nothing.
    platform::Scene scene;
    ui.draw(scene, 16, 16);
    EXPECT_EQ(ui.draw_calls(), 0);
}

}  // namespace
}  // namespace dojo::testing
