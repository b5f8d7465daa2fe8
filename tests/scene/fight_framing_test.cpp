// What the camera shows of a fight, on landscape and portrait screens: the figures' drawn
// shapes projected through the real camera onto the real screen size.

#include <cmath>
#include <string>

#include "app/autoplayer.h"
#include "enemies/enemy_movement.h"
#include "platform/math/math.h"
#include "platform/physics/box_collider.h"
#include "platform/render/screen_bounds.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

struct Screen {
    int width, height;
};
constexpr Screen kScreens[] = {{960, 540}, {2340, 1080}, {1080, 1920}, {1080, 2340}};

std::string named(Screen s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Where the spawners may put an enemy, about a point: every whole angle in [-45, 45) at each
// radius, on either side, within the spawners' safe area (`depth` metres either way in z).
template <typename Fn>
void each_spawn_spot(const std::initializer_list<int>& radii, float depth, Fn fn) {
    for (int r : radii)
        for (int side : {1, -1})
            for (int angle = -45; angle < 45; ++angle) {
                const float a = glm::radians(static_cast<float>(angle));
                const platform::Vec3 at(std::cos(a) * r * side, 0.0f, std::sin(a) * r * side);
                if (std::abs(at.z) <= depth) fn(at);
            }
}

// Each case on each of the screens: wide and wider landscape, tall and taller portrait.
class FightFramingTest : public SceneTest, public ::testing::WithParamInterface<Screen> {
  protected:
    void Use() {
        ASSERT_TRUE(
            platform::Input::of(scene_)->set_screen_size(GetParam().width, GetParam().height));
    }
    platform::Vec2 screen() const { return platform::Input::of(scene_)->screen_size(); }
    const platform::Camera& view() const { return *platform::Camera::viewing(scene_); }
    // The figure as drawn: its rig of body parts with what they hold.
    platform::ScreenBounds figure(const platform::GameObject& root) const {
        return platform::screen_bounds(view(), *root.find_child("Ragdoll"));
    }
    bool wholly_shown(const platform::GameObject& root) const {
        return figure(root).entirely_within(screen());
    }
    // An enemy of the first kind that stands wherever it is put: every behaviour off, outside the
    // fight's enemies.
    platform::GameObject& Stand_in() {
        platform::GameObject& copy = scene_.spawn(*game_.templates.enemies[0], {0.0f, 0.0f, 80.0f},
                                                  platform::identity_rotation());
        for (auto* b : copy.get_components<platform::Behaviour>()) b->set_enabled(false);
        return copy;
    }
    // Counts the spawn spots about `target` where the stand-in, facing it, does not show whole.
    int hidden_spots(platform::GameObject& stand_in, platform::Vec3 target,
                     const std::initializer_list<int>& radii, float depth) {
        int hidden = 0;
        each_spawn_spot(radii, depth, [&](platform::Vec3 at) {
            stand_in.transform().set_position(target + at);
            stand_in.transform().set_rotation(platform::math::look_rotation(-at));
            if (!wholly_shown(stand_in)) ++hidden;
        });
        return hidden;
    }
    // Centre distance at which the hero's strike first touches a walker it faces: the far end of
    // his sword's reach and the near side of the walker's kind trigger.
    float strike_reach() const {
        const auto* blade = game_.hero.swordTrigger->get_component<platform::BoxCollider>();
        const auto* kind = game_.templates.enemies[0]
                               ->find_child("Trigger")
                               ->get_component<platform::BoxCollider>();
        return blade->center().z + blade->size().z * 0.5f + kind->size().z * 0.5f;
    }
    std::vector<enemyMovement*> walkers() const {
        std::vector<enemyMovement*> out;
        for (platform::GameObject* e : game_.enemies->children())
            if (auto* w = e->get_component<enemyMovement>();
                w && w->enabled() && w->isWalk && !e->destroy_pending())
                out.push_back(w);
        return out;
    }
};

TEST_P(FightFramingTest, EverySpotATapFightsWalkerStartsFromShowsItWholeFromTheFightsFirstFrame) {
    Build();
    Use();
    frames(2);
    platform::GameObject& stand_in = Stand_in();
    const auto hidden = [&] {
        return hidden_spots(stand_in, game_.hero.root->transform().position(), {3, 4, 5, 6}, 4.0f);
    };
    // A fight opened from the menu, and the next one opened from the lose screen: the
    // camera glides from the menu's or the defeat's framing while the first walker may
    // already come.
    press("StartButton");
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        EXPECT_EQ(hidden(), 0) << "frame " << frame;
    }
    for (int i = 0; i < 60 * 30 && state() != scene::kLoseScreen; ++i) frames(1);
    ASSERT_EQ(state(), scene::kLoseScreen) << "an unanswered walker ends the fight";
    run_for(1.0f);
    press("NextFightButton");
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        EXPECT_EQ(hidden(), 0) << "frame " << frame << " after a loss";
    }
}

TEST_P(FightFramingTest, EveryWalkerOfAPlayedTapFightIsWholeOnScreenASecondBeforeTheStrike) {
    Build();
    Use();
    app::Autoplayer player(scene_, 0);
    const float near =
        strike_reach() + game_.templates.enemies[0]->get_component<enemyMovement>()->moveSpeed;
    int checked = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        player.before_frame();
        step_frame();
        if (state() != scene::kGameScreen || !Gamemanager::start) continue;
        const platform::Vec3 hero = game_.hero.root->transform().position();
        for (enemyMovement* w : walkers()) {
            const platform::Vec3 at = w->game_object().transform().position();
            if (std::hypot(at.x - hero.x, at.z - hero.z) > near) continue;
            ++checked;
            EXPECT_TRUE(wholly_shown(w->game_object()))
                << "a walker " << std::hypot(at.x - hero.x, at.z - hero.z) << " m out at "
                << scene_.time().time() << " s";
        }
    }
    EXPECT_GT(checked, 100) << "walkers came within a second of the strike";
}

TEST_P(FightFramingTest, EveryRunnerOfAGuardTheSwordFightShowsWholeFromItsLandingToTheSword) {
    Build();
    Use();
    // The guard-the-sword battle, left to itself: runners drop in 14 to 17 m from the sword and
    // run straight at it, until the first one gets there.
    StartBattle("BattleMode1Button");
    int checked = 0;
    bool spots_looked_at = false;
    for (int i = 0; i < 60 * 40 && state() == scene::kGameScreen; ++i) {
        step_frame();
        const std::vector<enemyMovement*> running = walkers();
        if (running.empty() || !Gamemanager::instance->Sword) continue;
        const platform::Vec3 sword = Gamemanager::instance->Sword->transform().position();
        // When the first runner lands, wherever another may land shows a runner whole.
        if (!spots_looked_at) {
            spots_looked_at = true;
            platform::GameObject& stand_in = Stand_in();
            EXPECT_EQ(hidden_spots(stand_in, sword, {14, 15, 16, 17}, 17.0f), 0);
            stand_in.transform().set_position(sword + platform::Vec3(1.5f, 0.0f, 0.0f));
            EXPECT_TRUE(wholly_shown(stand_in)) << "at the sword";
            scene_.destroy(stand_in);
        }
        for (enemyMovement* w : running) {
            const platform::Vec3 at = w->game_object().transform().position();
            if (std::hypot(at.x - sword.x, at.z - sword.z) < 1.5f) continue;
            ++checked;
            EXPECT_TRUE(wholly_shown(w->game_object())) << "a runner at " << at.x << ", " << at.z;
        }
    }
    EXPECT_EQ(state(), scene::kLoseScreen) << "a runner reached the sword";
    EXPECT_GT(checked, 100) << "runners ran";
}

INSTANTIATE_TEST_SUITE_P(Screens, FightFramingTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return named(info.param); });

}  // namespace
}  // namespace dojo::testing
