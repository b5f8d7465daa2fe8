// The game's screens drawn offscreen through the real scene: each picture must show what the
// screen is about, so a blank, black or half-drawn frame fails.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "arena/explosion.h"
#include "melee/enemy_ring.h"
#include "melee/hit_controller.h"
#include "missions/belt_award_screen.h"
#include "platform/anim/animator.h"
#include "platform/render/blade_trail.h"
#include "platform/render/camera.h"
#include "platform/render/spark_bursts.h"
#include "platform/ui/text.h"
#include "render_fixture.h"
#include "rewards/coin_spawner.h"

namespace dojo::testing {
namespace {

using platform::Rect;
using platform::Vec3;

// Turns every mesh renderer under `object` on or off.
void show_meshes(platform::GameObject& object, bool on) {
    if (auto* mesh = object.get_component<platform::MeshRenderer>()) mesh->set_enabled(on);
    for (platform::GameObject* child : object.children()) show_meshes(*child, on);
}

Rect screen_rect_of(const platform::Component& c) {
    return c.game_object().get_component<platform::RectTransform>()->screen_rect();
}

// Colours as shares of their sum: shading changes the brightness, not the hue.
Vec3 chroma(platform::Vec4 c) {
    const float sum = c.r + c.g + c.b + 1e-4f;
    return {c.r / sum, c.g / sum, c.b / sum};
}

class RenderScreens : public RenderTest {
  protected:
    void open_menu() {
        build();
        frames(120);  // the camera settles on the hero
        ASSERT_EQ(state(), kMainMenu);
    }
    void start_fight() {
        open_menu();
        press("StartButton");
        frames(90);
        ASSERT_EQ(state(), kGameScreen);
    }
    // One enemy of each kind, side by side across the camera's view where the hero stands (as
    // the walkers come in), not yet stepped.
    std::array<platform::GameObject*, 3> place_enemies() {
        const platform::Transform& cam = platform::Camera::main(scene_)->game_object().transform();
        Vec3 ground = game_.hero.root->transform().position();
        ground.y = 0.0f;
        const Vec3 side = cam.right();
        std::array<platform::GameObject*, 3> out{};
        for (int kind = 0; kind < 3; ++kind) {
            const Vec3 at = ground + side * (1.4f * static_cast<float>(kind - 1));
            out[kind] = &scene_.spawn(*game_.templates.enemies[kind], at,
                                      platform::identity_rotation(), game_.enemies);
            // Their figures' own colours are looked at, not a rope they hang from.
            if (platform::GameObject* rope = out[kind]->find_child("Rope")) rope->set_active(false);
        }
        return out;
    }
};

TEST_F(RenderScreens, MainMenuShowsTheTitleTheButtonsAndTheHero) {
    open_menu();
    const Picture menu = shoot();
    // Each label and button is drawn: hiding it changes a fair share of its rectangle.
    for (const char* name : {"TitleDojo", "TitleRush", "StartButton", "BattleButton"}) {
        const Rect r = rect_of(name);
        const float area = r.width() * r.height();
        ASSERT_GT(area, 100.0f) << name;
        EXPECT_GT(pixels_of(*scene_.find(name), r), area * 0.05f) << name;
    }
    // The hero stands in the 3D scene behind the menu.
    platform::GameObject& hero = *game_.hero.root;
    show_meshes(hero, false);
    const Picture without = shoot();
    show_meshes(hero, true);
    EXPECT_GT(changed_pixels(menu, without, menu.whole()), 2000);
}

TEST_F(RenderScreens, TapFightShowsEachEnemyKindInItsColour) {
    start_fight();
    const auto enemies = place_enemies();
    show_meshes(*game_.hero.root, false);  // he stands in the camera's way
    const Picture all = shoot();
    const std::array<platform::Color, 3> colours = {platform::Color{0.55f, 0.55f, 0.58f, 1.0f},
                                                    platform::Color{0.2f, 0.65f, 0.25f, 1.0f},
                                                    platform::Color{0.8f, 0.15f, 0.12f, 1.0f}};
    for (int kind = 0; kind < 3; ++kind) {
        show_meshes(*enemies[kind], false);
        const Picture without = shoot();
        show_meshes(*enemies[kind], true);
        // Where this enemy was drawn, most pixels carry its kind's hue rather than another's.
        std::array<int, 3> nearest{};
        int changed = 0;
        all.each(all.whole(), [&](int x, int y) {
            if (!differs(all.at(x, y), without.at(x, y))) return;
            ++changed;
            int best = 0;
            for (int k = 1; k < 3; ++k)
                if (glm::length(chroma(all.at(x, y)) - chroma(colours[k])) <
                    glm::length(chroma(all.at(x, y)) - chroma(colours[best])))
                    best = k;
            ++nearest[best];
        });
        ASSERT_GT(changed, 300) << "enemy kind " << kind << " is not drawn";
        for (int other = 0; other < 3; ++other)
            if (other != kind) {
                EXPECT_GT(nearest[kind], nearest[other])
                    << "kind " << kind << " looks like kind " << other;
            }
    }
}

TEST_F(RenderScreens, EveryMeleeFighterShowsItsHealthBarOverItsHead) {
    open_menu();
    start_battle("BattleMode0Button");
    ASSERT_EQ(state(), kGameScreen);
    const auto& ring = game_.game_manager->enemy_ring->enemies;
    for (int i = 0; i < 60 * 20 && ring.size() < 2; ++i) step_frame();
    ASSERT_GE(ring.size(), 2u);
    run_for(1.0f);
    std::vector<platform::GameObject*> bars = {game_.hero.health_bar};
    for (const auto& e : ring) bars.push_back(e->root->find_child("HealthBar"));
    const platform::Camera& camera = *platform::Camera::viewing(scene_);
    int drawn = 0;
    for (platform::GameObject* bar : bars) {
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->active_in_hierarchy()) << bar->parent()->name();
        const Vec3 p = camera.world_to_screen_point(bar->transform().position());
        if (p.z <= 0.0f || p.x < 0 || p.y < 0 || p.x > kWidth || p.y > kHeight) continue;
        const platform::Vec2 at(p.x, p.y);
        // Over the figure, whichever stands nearer the camera.
        const int changed =
            pixels_of(*bar, {at - platform::Vec2(30.0f, 8.0f), at + platform::Vec2(30.0f, 8.0f)});
        EXPECT_GT(changed, 40) << "the bar of " << bar->parent()->name();
        ++drawn;
    }
    EXPECT_GE(drawn, 2) << "the hero and an enemy are in view";
}

TEST_F(RenderScreens, TheBeltAwardShowsABeltInTheLevelsColourThatFliesToTheWaist) {
    store_->set_int("LEVEL3", 1);
    store_->set_int("MISSIONLEVEL3", 4);
    store_->set_int("MISSION_COMPLETED3-1-4", 1);  // level 1's boss is due: the yellow belt
    build();
    frames(2);
    press("StartButton");
    run_for(2.7f);
    ASSERT_EQ(state(), kGameScreen);
    auto* boss = game_.enemies->child(0).get_component<HitController>();
    boss->health = 0;
    boss->die();
    run_for(4.2f);
    ASSERT_EQ(state(), kBeltAward);
    auto* award = game_.screens.objects[kBeltAward]->get_component<BeltAwardScreen>();
    ASSERT_TRUE(award->presented_belt);
    platform::GameObject& belt = *award->presented_belt;
    const Picture shown = shoot();
    // The parts of the belt, in the colour of the level's belt.
    belt.set_active(false);
    const Picture without = shoot();
    belt.set_active(true);
    const platform::Color colour = game_.templates.belt_colors[1];
    int drawn = 0, in_colour = 0;
    shown.each(shown.whole(), [&](int x, int y) {
        if (!differs(shown.at(x, y), without.at(x, y))) return;
        ++drawn;
        if (glm::length(Vec3(shown.at(x, y)) - Vec3(colour)) < 0.35f) ++in_colour;
    });
    EXPECT_GT(drawn, kWidth * kHeight / 40) << "large in the frame";
    EXPECT_GT(in_colour, drawn / 2);

    press("OkButton");
    run_for(1.1f);
    EXPECT_EQ(belt.parent(), game_.hero.pelvis);
    EXPECT_GT(pixels_of(belt, shown.whole()), 50) << "worn where the camera sees it";
}

TEST_F(RenderScreens, TheDojosLanternsLightUpWhenSwitchedOn) {
    start_fight();
    const Picture off = shoot();
    platform::Input& input = *platform::Input::of(scene_);
    ASSERT_TRUE(input.queue_key("L", true));
    ASSERT_TRUE(input.queue_key("L", false));
    frames(2);
    const Picture on = shoot();
    // Each flame glows, and the light spreads around it onto the dojo.
    const platform::Camera& camera = *platform::Camera::main(scene_);
    int in_view = 0;
    for (const Vec3& point : assets_.lanterns->spawn_points) {
        const Vec3 s = camera.world_to_screen_point(point);
        if (s.z <= 0.0f || s.x < 0 || s.y < 0 || s.x >= kWidth || s.y >= kHeight) continue;
        ++in_view;
        const Rect around{{s.x - 30.0f, s.y - 30.0f}, {s.x + 30.0f, s.y + 30.0f}};
        EXPECT_GT(changed_pixels(off, on, around), 150) << "the lantern at x " << point.x;
    }
    EXPECT_GE(in_view, 2);
}

TEST_F(RenderScreens, DrawingPosesLimbsWithoutMovingTheScene) {
    start_fight();
    auto& animator = *GameManager::instance->hero_root->get_component<platform::Animator>();
    // Every object's world matrix, before and after drawing.
    std::map<const platform::GameObject*, platform::Mat4> before;
    for (auto* r : scene_.find_objects_of_type<platform::MeshRenderer>())
        before[&r->game_object()] = r->game_object().transform().local_to_world();

    animator.play("Default", 0, 0.0f);
    const Picture rest = shoot();
    animator.play("Attack1", 0, 0.1f);
    const Picture strike = shoot();
    EXPECT_GT(changed_pixels(rest, strike, rest.whole()), 300) << "the strike is not posed";

    for (auto* r : scene_.find_objects_of_type<platform::MeshRenderer>()) {
        auto it = before.find(&r->game_object());
        ASSERT_NE(it, before.end());
        EXPECT_EQ(it->second, r->game_object().transform().local_to_world())
            << r->game_object().name() << " was moved by drawing";
    }
}

TEST_F(RenderScreens, LoseScreenShowsTheFightsCoins) {
    open_menu();
    press("StartButton");
    for (int i = 0; i < 60 * 40 && state() != kLoseScreen; ++i) frames(1);
    ASSERT_EQ(state(), kLoseScreen);
    frames(120);  // the panel's entrance
    platform::Text& coins = *game_.screens.lose.coin_text;
    const Rect r = screen_rect_of(coins);
    ASSERT_GT(r.width() * r.height(), 100.0f);
    EXPECT_GT(pixels_of(coins.game_object(), r), 30) << "the coin label is not drawn";
    const Rect panel =
        game_.screens.lose.panel->get_component<platform::RectTransform>()->screen_rect();
    EXPECT_GT(pixels_of(*game_.screens.lose.panel, panel), panel.width() * panel.height() * 0.1f);
}

TEST_F(RenderScreens, InventoryShowsItsSlotsAndTheHeroOnHisStand) {
    open_menu();
    press("InventoryButton");
    frames(60);
    ASSERT_EQ(state(), kInventoryScreen);
    const Rect slot = rect_of("Slot1");
    EXPECT_GT(pixels_of(*scene_.find("Slot1"), slot), slot.width() * slot.height() * 0.2f);
    const Picture with = shoot();
    show_meshes(*game_.hero.root, false);
    const Picture without = shoot();
    show_meshes(*game_.hero.root, true);
    EXPECT_GT(changed_pixels(with, without, with.whole()), 1000) << "the hero is not drawn";
}

TEST_F(RenderScreens, BusyFightFitsTheDrawCallBudget) {
    start_fight();
    place_enemies();
    frames(1);
    // A piece bursts into its debris and a fight's coins fly.
    auto* piece = scene_.find_with_tag("environmentYELLOW");
    ASSERT_NE(piece, nullptr);
    piece->get_component<Explosion>()->explode();
    ASSERT_TRUE(CoinSpawner::instance);
    const Vec3 hero = GameManager::instance->hero_root->transform().position();
    CoinSpawner::instance->fly_world_coins(hero, hero + Vec3(0.0f, 3.0f, 0.0f), 15);
    frames(3);

    platform::GameObject* pieces = scene_.find("Pieces");
    ASSERT_NE(pieces, nullptr);
    ASSERT_GE(pieces->child_count(), 125u);
    shoot();
    const render::FrameStats plain = renderer_.stats();
    // The blows' sparks, a swept sword's trail and rage's edge tint on top: one draw for the
    // sparks and trail together, one for the tint.
    auto& sparks = *game_.camera->get_component<platform::SparkBursts>();
    for (int i = 0; i < 4; ++i) sparks.burst(hero + Vec3(1.0f, 1.2f, 0.0f), 32, {1, 0.7f, 0.3f, 1});
    platform::BladeTrail& trail = *game_.hero.sword_trail;
    const double now = scene_.time().time();
    for (int i = 0; i < 12; ++i) {
        const float a = 0.25f * static_cast<float>(i);
        const Vec3 tip = hero + Vec3(std::sin(a) * 1.5f, 1.2f + std::cos(a) * 1.5f, 0.5f);
        trail.add_sample(tip, hero + Vec3(0.0f, 1.2f, 0.5f), now - 0.2 + 0.015 * i);
    }
    game_.screens.rage_overlay->set_active(true);
    shoot();
    const render::FrameStats stats = renderer_.stats();
    EXPECT_LE(stats.draw_calls, 60);
    EXPECT_LE(stats.draw_calls, plain.draw_calls + 2);
    EXPECT_GT(stats.triangles, 125 * 12);
}

}  // namespace
}  // namespace dojo::testing
