// The fair built-in player acts on what the screen shows, a person's reaction time late, and
// never strikes at nothing.

#include <map>

#include "app/autoplayer.h"
#include "enemies/tap_enemy.h"
#include "hero/hero_strike.h"
#include "platform/render/mesh_renderer.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

class FairPlayerTest : public SceneTest {
  protected:
    // Draws, or stops drawing, every shape of an enemy.
    static void show(platform::GameObject& enemy, bool on) {
        for (auto* shape : enemy.get_components_in_children<platform::MeshRenderer>(true))
            shape->set_enabled(on);
    }
    float hero_distance(const platform::GameObject& enemy) const {
        const platform::Vec3 a = enemy.transform().position();
        const platform::Vec3 b = game_.hero.root->transform().position();
        return std::hypot(a.x - b.x, a.z - b.z);
    }
    bool strikes() const {
        return game_.hero.root->get_component<HeroStrike>()->strike_state ==
               HeroStrike::State::Striking;
    }
};

TEST_F(FairPlayerTest, AnEnemyTheScreenDoesNotShowIsNeverStruck) {
    build();
    app::Autoplayer player(scene_, 0, true);
    int strikes_seen = 0;
    // Every walker stays undrawn; the first to reach the hero ends the fight.
    ASSERT_TRUE(autoplay_until(*this, player, 40.0f, [&] {
        for (platform::GameObject* e : game_.enemies->children()) show(*e, false);
        strikes_seen += strikes() ? 1 : 0;
        return state() == kLoseScreen;
    }));
    EXPECT_EQ(strikes_seen, 0);
}

TEST_F(FairPlayerTest, ItStrikesAReactionTimeAfterAnEnemyShowsAndOnlyAtOneInReach) {
    build();
    app::Autoplayer player(scene_, 0, true);
    // Walkers show only once 2.7 m from the hero, a moment before they would reach him: each
    // strike must come a reaction time after one showed, at one in the swing's reach.
    std::map<const platform::GameObject*, double> shown_at;
    bool was_striking = false;
    int strikes_counted = 0;
    for (int i = 0; i < 60 * 40 && state() != kLoseScreen; ++i) {
        const double before = scene_.time().unscaled_time();
        player.before_frame();
        step_frame();
        // Enemies gone (killed) are forgotten, so that a newcomer never passes for one of them.
        std::erase_if(shown_at, [&](const auto& entry) {
            for (platform::GameObject* e : game_.enemies->children())
                if (e == entry.first) return false;
            return true;
        });
        for (platform::GameObject* e : game_.enemies->children()) {
            if (!e->get_component<TapEnemy>()) continue;
            const bool near = hero_distance(*e) < 2.7f;
            show(*e, near || shown_at.count(e));
            if (near && !shown_at.count(e)) shown_at[e] = scene_.time().unscaled_time();
        }
        const bool striking = strikes();
        if (striking && !was_striking) {
            ++strikes_counted;
            bool answered = false;
            for (const auto& [enemy, at] : shown_at)
                if (before - at >= 0.25 - 1e-6 && hero_distance(*enemy) < 3.0f) answered = true;
            EXPECT_TRUE(answered) << "a strike at " << before << " s";
        }
        was_striking = striking;
    }
    EXPECT_GT(strikes_counted, 0) << "it answers what it sees";
}

}  // namespace
}  // namespace dojo::testing
