// The boss introduction screen (main state 8) opened and closed through the main state machine.

#include <gtest/gtest.h>

#include "game/screen_states.h"
#include "screens_fixture.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class BossFightScreenTest : public ScreensTest {
  protected:
    void SetUp() override {
        ScreensTest::SetUp();
        store_->set_int(ProgressStore::kLevel, 1);
        // A leftover of an earlier showing, which the screen clears.
        scene_.create("OldModel", boss_spot_);
        frames(1);
    }
    // Errors the engine caught in the screen's hooks.
    int hook_errors() const { return log_->count(platform::LogLevel::Error, "BossIntroScreen"); }
};

TEST_F(BossFightScreenTest, OpeningFreezesTheHeroAtItsSpotAndSwitchesTheCameraOff) {
    open_boss_screen();

    EXPECT_TRUE(hero_body_->is_kinematic());
    for (platform::RigidBody* part : parts_) EXPECT_FALSE(part->use_gravity());
    EXPECT_FALSE(hero_hit_->enabled());
    EXPECT_FALSE(hero_script_->enabled());
    EXPECT_FALSE(hero_->get_component<MeleeLinks>()->enabled());
    // Only the behaviours it switched off are remembered.
    EXPECT_EQ(boss_screen_->paused_behaviours.size(), 3u);
    for (const auto& script : boss_screen_->paused_behaviours)
        EXPECT_NE(script.get(), hero_off_script_);
    EXPECT_EQ(boss_screen_->hero_at_open.get(), hero_);

    EXPECT_FALSE(director_->enabled());
    expect_near(hero_->transform().local_scale(), Vec3(1.0f));
    expect_near(hero_->transform().position(), hero_spot_->transform().position());
    // The spot's local angles, not its world ones (its parent is turned by 30 degrees).
    expect_near(hero_->transform().euler_angles(), Vec3(0.0f, 120.0f, 0.0f));
    EXPECT_EQ(hook_errors(), 0);
}

TEST_F(BossFightScreenTest, OpeningShowsAFrozenCopyOfTheLevelsBoss) {
    open_boss_screen();

    const auto models = shown();
    ASSERT_EQ(models.size(), 1u) << "the old model is cleared, one boss is shown";
    platform::GameObject& model = *models[0];
    EXPECT_EQ(model.name(), manager_->boss_templates[1]->name());
    EXPECT_FALSE(model.child(0).active_self());
    EXPECT_TRUE(model.get_component<platform::RigidBody>()->is_kinematic());
    for (platform::Behaviour* script : model.get_components<platform::Behaviour>())
        EXPECT_FALSE(script->enabled()) << script->type_name();
    expect_near(model.transform().local_scale(), Vec3(1.0f));
    expect_near(model.transform().local_position(), Vec3(0.0f));
    expect_near(model.transform().local_euler_angles(), Vec3(5.0f, 64.0f, 0.0f));
    // The copy's link record points into the copy, not at the template.
    EXPECT_EQ(&model.get_component<MeleeLinks>()->hit_controller->game_object(), &model);

    // Showing it again shows one model, not two.
    main_state_->change_state(kBossIntroduction);
    EXPECT_EQ(shown().size(), 1u);
}

TEST_F(BossFightScreenTest, ClosingStartsTheFightAndGivesTheHeroBack) {
    open_boss_screen();
    frames(3);
    ASSERT_FALSE(GameManager::fight_running);
    main_state_->change_state(kGameScreen);

    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(hero_hit_->enabled());
    EXPECT_TRUE(hero_script_->enabled());
    EXPECT_TRUE(hero_->get_component<MeleeLinks>()->enabled());
    EXPECT_FALSE(hero_off_script_->enabled()) << "a behaviour already off stays off";
    EXPECT_FALSE(hero_body_->is_kinematic());
    for (platform::RigidBody* part : parts_) EXPECT_TRUE(part->use_gravity());
    expect_near(hero_->transform().local_scale(), Vec3(1.0f));
    expect_near(hero_->transform().position(), Vec3(0.0f));
    expect_near(hero_->transform().euler_angles(), Vec3(0.0f));
    EXPECT_TRUE(director_->enabled());

    frames(2);
    EXPECT_EQ(boss_spot_->child_count(), 0u);
    EXPECT_EQ(hook_errors(), 0);
}

TEST_F(BossFightScreenTest, ALevelWithoutABossTemplateShowsNoneAndSaysSo) {
    store_->set_int(ProgressStore::kLevel, kLevels);
    open_boss_screen();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(log_->count(platform::LogLevel::Error, "no boss template for level 3"), 1);
    // The hero is still frozen at its spot; closing still starts the fight.
    EXPECT_TRUE(hero_body_->is_kinematic());
    main_state_->change_state(kGameScreen);
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_FALSE(hero_body_->is_kinematic());
}

TEST_F(BossFightScreenTest, BackControlGoesToTheFightWhileOneRunsElseToTheMenu) {
    struct Case {
        bool fighting;
        int screen;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.fighting ? "fight running" : "no fight");
        GameManager::fight_running = c.fighting;
        scene_.time().set_time_scale(0.0f);
        boss_screen_->go_back();
        EXPECT_EQ(main_state_->current_state(), c.screen);
        EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
    }
}

TEST_F(BossFightScreenTest, BackControlBeforeTheFightCallsItOffAndFreesTheHero) {
    open_boss_screen();
    boss_screen_->go_back();
    // The fight was not running: the menu opens, and no fight starts behind it.
    EXPECT_EQ(main_state_->current_state(), kMainMenu);
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_FALSE(hero_body_->is_kinematic());
    // Closing the screen for the fight afterwards starts it as ever.
    open_boss_screen();
    main_state_->change_state(kGameScreen);
    EXPECT_TRUE(GameManager::fight_running);
}

}  // namespace
}  // namespace dojo::testing
