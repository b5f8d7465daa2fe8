// What the camera shows of a fight, on landscape and portrait screens: the figures' drawn
// shapes projected through the real camera onto the real screen size.

#include <cmath>
#include <string>

#include "app/autoplayer.h"
#include "enemies/tap_enemy.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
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
    void use() {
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
    platform::GameObject& make_stand_in() {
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
        const auto* blade = game_.hero.sword_trigger->get_component<platform::BoxCollider>();
        const auto* kind = game_.templates.enemies[0]
                               ->find_child("Trigger")
                               ->get_component<platform::BoxCollider>();
        return blade->center().z + blade->size().z * 0.5f + kind->size().z * 0.5f;
    }
    std::vector<TapEnemy*> walkers() const {
        std::vector<TapEnemy*> out;
        for (platform::GameObject* e : game_.enemies->children())
            if (auto* w = e->get_component<TapEnemy>();
                w && w->enabled() && w->approach_enabled && !e->destroy_pending())
                out.push_back(w);
        return out;
    }
};

TEST_P(FightFramingTest, EverySpotATapFightsWalkerStartsFromShowsItWholeFromTheFightsFirstFrame) {
    build();
    use();
    frames(2);
    platform::GameObject& stand_in = make_stand_in();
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
    for (int i = 0; i < 60 * 30 && state() != kLoseScreen; ++i) frames(1);
    ASSERT_EQ(state(), kLoseScreen) << "an unanswered walker ends the fight";
    run_for(1.0f);
    press("NextFightButton");
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        EXPECT_EQ(hidden(), 0) << "frame " << frame << " after a loss";
    }
}

TEST_P(FightFramingTest, EveryWalkerOfAPlayedTapFightIsWholeOnScreenASecondBeforeTheStrike) {
    build();
    use();
    app::Autoplayer player(scene_, 0);
    const float near =
        strike_reach() + game_.templates.enemies[0]->get_component<TapEnemy>()->move_speed;
    int checked = 0;
    for (int i = 0; i < 60 * 40; ++i) {
        player.before_frame();
        step_frame();
        if (state() != kGameScreen || !GameManager::fight_running) continue;
        const platform::Vec3 hero = game_.hero.root->transform().position();
        for (TapEnemy* w : walkers()) {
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
    build();
    use();
    // The guard-the-sword battle, left to itself: runners drop in 14 to 17 m from the sword and
    // run straight at it, until the first one gets there.
    start_battle("BattleMode1Button");
    int checked = 0;
    bool spots_looked_at = false;
    for (int i = 0; i < 60 * 40 && state() == kGameScreen; ++i) {
        step_frame();
        const std::vector<TapEnemy*> running = walkers();
        if (running.empty() || !GameManager::instance->guarded_sword) continue;
        const platform::Vec3 sword = GameManager::instance->guarded_sword->transform().position();
        // When the first runner lands, wherever another may land shows a runner whole.
        if (!spots_looked_at) {
            spots_looked_at = true;
            platform::GameObject& stand_in = make_stand_in();
            EXPECT_EQ(hidden_spots(stand_in, sword, {14, 15, 16, 17}, 17.0f), 0);
            stand_in.transform().set_position(sword + platform::Vec3(1.5f, 0.0f, 0.0f));
            EXPECT_TRUE(wholly_shown(stand_in)) << "at the sword";
            scene_.destroy(stand_in);
        }
        for (TapEnemy* w : running) {
            const platform::Vec3 at = w->game_object().transform().position();
            if (std::hypot(at.x - sword.x, at.z - sword.z) < 1.5f) continue;
            ++checked;
            EXPECT_TRUE(wholly_shown(w->game_object())) << "a runner at " << at.x << ", " << at.z;
        }
    }
    EXPECT_EQ(state(), kLoseScreen) << "a runner reached the sword";
    EXPECT_GT(checked, 100) << "runners ran";
}

// The hero and the live melee enemy nearest him, each frame of a melee fight played by the fair
// player: both must show whole, their bodies (the torso, head and legs, without the arms and the
// blade that reach into a blow) sharing at most a quarter of the smaller one's area on screen, in
// at least 95 frames of 100.
struct MeleeFrames {
    int counted = 0;
    int apart = 0;
};

TEST_P(FightFramingTest, BothMeleeFightersShowWholeAndApartInAFairlyPlayedFight) {
    const auto body = [&](const platform::GameObject& root) {
        const platform::GameObject& rig = *root.find_child("Ragdoll");
        platform::ScreenBounds b = platform::screen_bounds(view(), *rig.find_child("Torso"), false);
        for (const char* part : {"Head", "LeftLeg", "RightLeg"})
            b.merge(platform::screen_bounds(view(), *rig.find_child(part), false));
        return b;
    };
    const auto look = [&](MeleeFrames& m) {
        if (state() != kGameScreen || !GameManager::fight_running) return;
        const platform::Vec3 hero = game_.hero.root->transform().position();
        const platform::GameObject* nearest = nullptr;
        float best = platform::math::infinity;
        for (platform::GameObject* e : game_.enemies->children()) {
            const auto* hits = e->get_component<HitController>();
            const auto* ai = e->get_component<MeleeEnemy>();
            if (!hits || hits->is_dead() || !ai || !ai->enabled()) continue;
            const platform::Vec3 at = e->transform().position();
            if (const float d = std::hypot(at.x - hero.x, at.z - hero.z); d < best)
                best = d, nearest = e;
        }
        if (!nearest) return;
        ++m.counted;
        const platform::ScreenBounds a = body(*game_.hero.root), b = body(*nearest);
        if (wholly_shown(*game_.hero.root) && wholly_shown(*nearest) &&
            a.overlap_area(b) <= 0.25f * std::min(a.area(), b.area()))
            ++m.apart;
    };
    const auto expect_apart = [](const MeleeFrames& m, const char* fight) {
        EXPECT_GT(m.counted, 600) << fight;
        EXPECT_GE(m.apart, 0.95 * m.counted) << fight << ": " << m.apart << " of " << m.counted;
    };

    // The first level's boss, fought to the end.
    store_->set_int("MISSIONLEVEL3", 3);
    store_->set_int("MISSION_COMPLETED3-0-3", 1);
    build();
    use();
    app::Autoplayer player(scene_, 0, true);
    MeleeFrames boss;
    ASSERT_TRUE(autoplay_until(*this, player, 120.0f, [&] {
        look(boss);
        return !player.records().empty();
    }));
    EXPECT_TRUE(player.records()[0].won) << "the boss is beaten";
    expect_apart(boss, "the boss fight");

    // A minute of the melee battle, its ring of enemies about the hero.
    ASSERT_TRUE(autoplay_until(*this, player, 20.0f, [&] { return state() == kMainMenu; }));
    frames(2);
    press("BattleButton");
    frames(1);
    press("BattleMode0Button");
    MeleeFrames battle;
    autoplay_until(*this, player, 60.0f, [&] {
        look(battle);
        return false;
    });
    expect_apart(battle, "the melee battle");
}

INSTANTIATE_TEST_SUITE_P(Screens, FightFramingTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return named(info.param); });

}  // namespace
}  // namespace dojo::testing
