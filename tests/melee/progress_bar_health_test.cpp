/*
 * Checks how a fighter's bars follow its numbers and what a boss's death sets off. SetUp registers
 * one ordinary foe with the ring and steps a frame, so each test starts with that foe in place.
 * The bar tests write health directly and then ask the bar to redraw: UpdateHealthBar animates
 * over the following frames, while SetHealthBar is expected to act at once. The boss test goes
 * through Die and reads the level, screen and analytics afterwards.
 */
#include <gtest/gtest.h>

#include "melee_fixture.h"
#include "missions/earnbelt.h"

namespace dojo::testing {
namespace {

class BarTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        hero_m_ = Make("Hero", true, {0.0f, 0.0f, 0.0f});
        foe_ = Make("Foe", false, {0.0f, 0.0f, 3.0f});
        ring_->AddEnemy(0, *foe_.root);
        frames(1, kStep);
    }
    Melee hero_m_;
    Melee foe_;
};

TEST_F(BarTest, BothBarsReachTheNewValueTogetherOnTheirOwnCurves) {
    foe_.hit->SetHealth(100);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 1.0f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 1.0f);
    foe_.hit->health = 50;
    foe_.bar->UpdateHealthBar();
    frames(5, kStep);  // 0.1 s: half-way in time
    // Half of the way from 1.0 to 0.5 is 0.75 on the linear bar. OutCubic has covered 1 - 0.5^3 =
    // 0.875 of it, giving 0.5625, hence the 0.6 bound below.
    EXPECT_NEAR(foe_.white->fill_amount(), 0.75f, 0.011f) << "linear";
    EXPECT_LT(foe_.slider->fill_amount(), 0.6f) << "OutCubic is ahead";
    frames(6, kStep);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.5f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 0.5f);
}

TEST_F(BarTest, HealthBelowZeroShowsAnEmptyBar) {
    foe_.hit->SetHealth(40);
    foe_.hit->health = -30;
    foe_.bar->SetHealthBar();
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.0f);
    EXPECT_FLOAT_EQ(foe_.white->fill_amount(), 0.0f);
}

TEST_F(BarTest, ABarWithNoMaximumYetShowsEmpty) {
    // A plain 0 / 0 would give NaN, which fails these comparisons; the fill has to be exactly 0.
    foe_.hit->SetHealth(0);
    EXPECT_FLOAT_EQ(foe_.slider->fill_amount(), 0.0f);
    hero_m_.fighter->SetExp(0, 0);
    EXPECT_FLOAT_EQ(hero_m_.bar->expSlider->fill_amount(), 0.0f);
}

// The boss's death wins the level, whatever else still lives.
TEST_F(BarTest, TheBossesDeathWinsTheLevel) {
    auto& award = screens_[4]->add_component<earnbelt>();
    award.Okbutton = &scene_.create("Ok", screens_[4]);
    award.bg = &scene_.create("bg", screens_[4]);
    award.shine = &scene_.create("shine", screens_[4]);
    Melee boss = Make("Boss", false, {3.0f, 0.0f, 0.0f});
    boss.enemy->isBoss = true;
    ring_->AddEnemy(1, *boss.root);
    Gamemanager::start = true;
    frames(1, kStep);
    EXPECT_EQ(boss.hit->totalHealth, 300);
    // Read before Die, which raises the stored level.
    const int level = prefs_->GetLevel();
    boss.hit->Die();
    EXPECT_FALSE(Gamemanager::start);
    EXPECT_EQ(prefs_->GetLevel(), level + 1);
    EXPECT_EQ(main_state_->current_state(), 4);
    const auto events = analytics_lines();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "Belt");
    EXPECT_EQ(events.back()["param"], "Level");
    EXPECT_EQ(events.back()["value"], level + 1);
    EXPECT_EQ(ring_->enemies.size(), 1u) << "the ordinary enemy is still registered";
}

}  // namespace
}  // namespace dojo::testing
