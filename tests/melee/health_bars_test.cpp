/*
 * Tests how health becomes the fill of the two bars, and what follows when the boss dies.
 * set_health gives a fighter its maximum and fills both bars at once, while update_health_bar lets
 * them run to the new value over several frames, so only that path needs frames before it is
 * checked. The last test follows a boss's death through the level, the screen and the event log
 * while another enemy still lives.
 */
#include <gtest/gtest.h>

#include "game/screen_states.h"
#include "melee_fixture.h"
#include "missions/belt_award_screen.h"

namespace dojo::testing {
namespace {

class BarTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        hero_m_ = make("Hero", true, {0.0f, 0.0f, 0.0f});
        foe_ = make("Foe", false, {0.0f, 0.0f, 3.0f});
        ring_->add_enemy(0, *foe_.root);
        frames(1, kStep);
    }
    Melee hero_m_;
    Melee foe_;
};

TEST_F(BarTest, BothBarsReachTheNewValueTogetherOnTheirOwnCurves) {
    foe_.hit->set_health(100);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 1.0f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 1.0f);
    // The field is written directly so that nothing moves until update_health_bar starts both bars
    // from 1.0 towards 50 / 100 = 0.5.
    foe_.hit->health = 50;
    foe_.bar->update_health_bar();
    // Half-way, the linear bar has covered half of the 0.5 drop and stands at 0.75. OutCubic has
    // covered 1 - 0.5^3 = 0.875 of it and stands at about 0.56. Six more frames make 0.22 s, past
    // the end, so both rest at 0.5.
    frames(5, kStep);  // 0.1 s: half-way in time
    EXPECT_NEAR(foe_.white->fill_amount(), 0.75f, 0.011f) << "linear";
    EXPECT_LT(foe_.slider->fill_amount(), 0.6f) << "OutCubic is ahead";
    frames(6, kStep);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.5f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 0.5f);
}

// -30 / 40 would be a negative fill, so the value has to be held at 0 for both bars.
TEST_F(BarTest, HealthBelowZeroShowsAnEmptyBar) {
    foe_.hit->set_health(40);
    foe_.hit->health = -30;
    foe_.bar->set_health_bar();
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 0.0f);
}

// A maximum of 0 would make the fill 0 / 0. Health and experience must both show empty in that
// case.
TEST_F(BarTest, ABarWithNoMaximumYetShowsEmpty) {
    foe_.hit->set_health(0);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.0f);
    hero_m_.fighter->set_experience(0, 0);
    EXPECT_FLOAT_EQ(hero_m_.bar->experience_bar->fill_amount(), 0.0f);
}

// The boss's death wins the level, whatever else still lives.
TEST_F(BarTest, TheBossesDeathWinsTheLevel) {
    auto& award = screens_[4]->add_component<BeltAwardScreen>();
    award.ok_button = &scene_.create("Ok", screens_[4]);
    award.background = &scene_.create("bg", screens_[4]);
    award.shine = &scene_.create("shine", screens_[4]);
    Melee boss = make("Boss", false, {3.0f, 0.0f, 0.0f});
    boss.enemy->is_boss = true;
    ring_->add_enemy(1, *boss.root);
    GameManager::fight_running = true;
    frames(1, kStep);
    EXPECT_EQ(boss.hit->max_health, 300);
    // Read before the death, because the boss's death raises it and the checks compare with the
    // old value.
    const int level = prefs_->get_level();
    boss.hit->die();
    // No frame runs after die(), so the end of the fight, the new level, the award screen and the
    // event must all come about within that call.
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_EQ(prefs_->get_level(), level + 1);
    EXPECT_EQ(main_state_->current_state(), kBeltAward);
    const auto events = analytics_lines();
    // Stops the test on an empty log, since back() on an empty list is undefined.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Belt");
    EXPECT_EQ(events.back()["param"], "Level");
    EXPECT_EQ(events.back()["value"], level + 1);
    EXPECT_EQ(ring_->enemies.size(), 1u) << "the ordinary enemy is still registered";
}

}  // namespace
}  // namespace dojo::testing
