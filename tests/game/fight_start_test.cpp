// The start of a fight in each mode: what is reset at once, what the timed routines switch on
// and when, the boss introduction, and the hero's fighter put back on its feet.

#include <gtest/gtest.h>

#include <cmath>

#include "../table_case.h"
#include "fight_fixture.h"
#include "game/screen_states.h"

namespace dojo::testing {
namespace {

// Starts fights through the GameManager and checks the state at once and again after measured
// stretches of game time. The tests first leave traces of an earlier fight or make a boss due,
// then call a start and step the scene with run, so each check between two runs pins an event to a
// time window. Score and kill counters and the fight_running flag are static, while enemies are
// counted in the container shared with the fixture. The order of steps matters, since each run
// continues from where the last one stopped.
class FightStartTest : public FightTest {
  protected:
    // Length of one simulated frame in seconds; the run times in the tests are whole multiples of
    // it, such as 0.15 s for three frames.
    static constexpr float kFrame = 0.05f;

    void SetUp() override {
        FightTest::SetUp();
        // The base fixture leaves the scene unstepped, so one frame passes here before a test
        // starts its fight.
        frames(1);
    }

    // Leftovers of an earlier fight that every start must clear.
    void dirty_the_fight() {
        scene_.create("OldEnemy", enemies_);
        scene_.create("OldEnemy", enemies_);
        ProgressStore::fight_points = 420;
        ProgressStore::fight_coins = 9;
        ProgressStore::fight_kills = 5;
        ProgressStore::fight_normal_kills = 2;
        ProgressStore::fight_green_kills = 2;
        ProgressStore::fight_red_kills = 1;
        manager_->score_text->text = "420 p";
        // Set so that a test can tell whether a start revives the fighter: the Normal and battle
        // starts clear it, the GuardSword story start does not.
        fighter_hit_->dead = true;
    }

    void expect_counters_zeroed() const {
        EXPECT_EQ(ProgressStore::fight_points, 0);
        EXPECT_EQ(ProgressStore::fight_coins, 0);
        EXPECT_EQ(ProgressStore::fight_kills, 0);
        EXPECT_EQ(ProgressStore::fight_normal_kills, 0);
        EXPECT_EQ(ProgressStore::fight_green_kills, 0);
        EXPECT_EQ(ProgressStore::fight_red_kills, 0);
        EXPECT_EQ(manager_->score_text->text, "0 p");
    }

    // The last level's stage recorded: its boss fight is due.
    void make_boss_due(int level) {
        store_->set_int("LEVEL3", level);
        const int stages = static_cast<int>(missions_->catalogue.levels[level].stages.size());
        // Stages count from 0, so the last one is stages - 1: index 2 for level 0 with its three
        // stages, index 1 for level 1 with its two.
        prefs_->mark_stage_passed(level, stages - 1);
        ASSERT_TRUE(missions_->boss_fight_due());
    }

    // Rounds to the nearest frame count because a float quotient can fall just below the whole
    // number, and truncating it would lose a frame. For example, 2 s gives 40 frames.
    void run(float seconds) { frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
    std::size_t enemies_in_container() const { return live_enemies().size(); }
};

TEST_F(FightStartTest, NormalStoryStartTimeline) {
    store_->set_int("MISSIONLEVEL3", 2);
    dirty_the_fight();
    // Gives the ring a record to lose; without it the check for an empty ring would pass even if
    // the start never cleared it.
    ring_->add_enemy(0, scene_.spawn(*melee_enemy_));
    manager_->battle_mode = true;
    manager_->fight_type = GameManager::Normal;
    manager_->start_story_fight();

    // At once.
    const auto events = analytics_lines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "start_story");
    EXPECT_EQ(events[0]["value"], 2);
    EXPECT_EQ(fighter_->experience, 0);
    // The fixture's catalogue gives 100 * (i + 5) points for stage index i, so the stored stage 2
    // asks for 700, which becomes the full length of the experience bar.
    EXPECT_EQ(fighter_->max_experience, kStageTwoPoint);
    EXPECT_EQ(manager_->fight_type, GameManager::Normal);
    EXPECT_FALSE(manager_->battle_mode);
    // No frame has run since the start, but live_enemies leaves out objects that will not stay
    // past this frame, so enemies already marked for removal do not count.
    EXPECT_TRUE(enemies_in_container() == 0u);
    EXPECT_TRUE(ring_->enemies.empty());
    expect_counters_zeroed();
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::Follow);
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_FALSE(manager_->beside_hero_spawner_on);

    // Next frame: the game screen and the Normal spawner.
    frames(1, kFrame);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    EXPECT_TRUE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(manager_->drop_in_spawner_on);
    EXPECT_FALSE(GameManager::fight_running);

    // 0.2 s: input and the interval tween, 3 s down to 2.5 s over 80 s on level 0.
    run(0.25f);
    // One frame and then 0.25 s have passed, 0.3 s in all, which is beyond the 0.2 s step.
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_TRUE(manager_->spawn_interval_tween.is_active());
    // Spawned enemies would reach the hero and end the fight: the tween is watched alone.
    manager_->beside_hero_spawner_on = false;
    const float start_interval = manager_->spawn_interval;
    run(40.0f);
    // Halfway through the tween this expects 2.75 s. The tween had already run for a moment before
    // the 40 s began, and the tolerance of 0.02 absorbs that small lead.
    EXPECT_NEAR(manager_->spawn_interval, 3.0f - 0.5f * 40.0f / 80.0f, 0.02f);
    EXPECT_LE(start_interval, 3.0f);
    run(45.0f);
    // By now more than 85 s have passed, so the 80 s tween is over and the interval must rest at
    // its end value.
    EXPECT_FLOAT_EQ(manager_->spawn_interval, 2.5f);
    // The arena's healing pickups run with the fight.
    EXPECT_EQ(pickups().size(), 1u);
}

TEST_F(FightStartTest, NormalBossFightShowsTheIntroductionThenSpawnsTheBoss) {
    make_boss_due(1);
    // Moves the hero away from the origin so that the checks below can tell a boss placed relative
    // to the hero from one placed relative to the world.
    hero_->transform().set_position({1.0f, 0.0f, 2.0f});
    manager_->fight_type = GameManager::Normal;
    manager_->start_story_fight();
    EXPECT_EQ(main_state_->current_state(), kBossIntroduction);

    run(0.3f);
    EXPECT_TRUE(manager_->spawn_interval_tween.is_active());
    EXPECT_FALSE(GameManager::fight_running);  // the introduction screen turns it on when it closes
    // Brings the time to 2.3 s with the introduction still showing. The next run ends at 2.6 s, so
    // the change of screen and the boss's arrival must fall between the two.
    run(2.0f);
    EXPECT_EQ(main_state_->current_state(), kBossIntroduction);
    EXPECT_EQ(enemies_in_container(), 0u);

    run(0.3f);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    const auto enemies = live_enemies();
    ASSERT_EQ(enemies.size(), 1u);
    EXPECT_EQ(enemies[0]->name(), "Boss1");
    const platform::Vec3 at = enemies[0]->transform().position();
    // The side is random, so only the distance is fixed: with the hero at x = 1 the boss stands at
    // x = -4 or x = 6.
    EXPECT_FLOAT_EQ(std::abs(at.x - 1.0f), 5.0f);
    EXPECT_FLOAT_EQ(at.y, 0.0f);
    EXPECT_FLOAT_EQ(at.z, 2.0f);
    ASSERT_EQ(ring_->enemies.size(), 1u);
    EXPECT_EQ(ring_->enemies[0]->root.get(), enemies[0]);
    const auto events = analytics_lines();
    // The story start logs the first event and the boss's arrival the second, whose value is the
    // level.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]["name"], "start_bossfight");
    EXPECT_EQ(events[1]["value"], 1);
    // No ordinary spawner runs in a Normal boss fight.
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(manager_->drop_in_spawner_on);
    EXPECT_FALSE(GameManager::fight_running);
}

TEST_F(FightStartTest, TheBossComesFromEitherSide) {
    make_boss_due(1);
    bool left = false, right = false;
    // Stops as soon as both sides have been seen. If the sides are equally likely, twenty bosses
    // on one side happen about once in 500,000 runs.
    for (int i = 0; i < 20 && !(left && right); ++i) {
        manager_->spawn_boss();
        const auto enemies = live_enemies();
        ASSERT_FALSE(enemies.empty());
        // Earlier bosses stay in the container, so only the last child is read. The hero has not
        // been moved, hence a distance of 5 from x = 0.
        const float x = enemies.back()->transform().position().x;
        EXPECT_FLOAT_EQ(std::abs(x), 5.0f);
        left |= x < 0.0f;
        right |= x > 0.0f;
    }
    EXPECT_TRUE(left && right) << "twenty bosses, all on one side";
}

TEST_F(FightStartTest, ProtectToSwordStoryStartTimeline) {
    dirty_the_fight();
    manager_->battle_mode = true;
    manager_->left_enemy = &scene_.create("Left");
    manager_->right_enemy = &scene_.create("Right");
    ring_->add_enemy(0, scene_.spawn(*melee_enemy_));
    hero_->transform().set_position({2.0f, 0.0f, 3.0f});
    // Position and turn are both changed so that the start has something to undo; the hero must
    // end at the origin facing 0 degrees.
    hero_->transform().set_euler_angles({0.0f, 90.0f, 0.0f});
    manager_->fight_type = GameManager::GuardSword;
    manager_->start_story_fight();

    EXPECT_FALSE(manager_->battle_mode);
    EXPECT_FALSE(manager_->left_enemy);
    EXPECT_FALSE(manager_->right_enemy);
    EXPECT_EQ(manager_->fight_type, GameManager::GuardSword);
    EXPECT_EQ(enemies_in_container(), 0u);
    EXPECT_TRUE(ring_->enemies.empty()) << "the ring's records go with the arena's enemies";
    EXPECT_EQ(ProgressStore::fight_points, 0);
    EXPECT_EQ(manager_->score_text->text, "0 p");
    // The kill counters are zeroed by the routine's first step, at once.
    EXPECT_EQ(ProgressStore::fight_kills, 0);
    ASSERT_TRUE(manager_->guarded_sword);
    EXPECT_EQ(manager_->guarded_sword->transform().position(), platform::vec3::zero);
    // The sword hangs under the current arena's object, so it belongs to that arena and not to the
    // enemy container.
    EXPECT_EQ(manager_->guarded_sword->parent(), &environment_->current_arena->game_object());
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_NEAR(hero_->transform().euler_angles().y, 0.0f, 1e-3f);
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::GuardSword);
    EXPECT_TRUE(fighter_hit_->dead);  // no revive in this start

    // Stops just short of the 1.4 s step, and the next run ends at 1.5 s, just past it.
    run(1.3f);
    EXPECT_FALSE(GameManager::fight_running);
    EXPECT_FALSE(manager_->drop_in_spawner_on);
    run(0.2f);
    // 1.4 s: input on before the game screen opens.
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_TRUE(manager_->drop_in_spawner_on);
    EXPECT_TRUE(manager_->spawn_interval_tween.is_active());
    EXPECT_NE(main_state_->current_state(), kGameScreen);
    EXPECT_FALSE(manager_->beside_hero_spawner_on);
    run(0.6f);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    // About 2.1 s in, the second spawner joins the drop-in one, so a GuardSword story fight ends
    // up with both running.
    EXPECT_TRUE(manager_->beside_hero_spawner_on);
}

TEST_F(FightStartTest, ProtectToSwordBossFightKeepsInputOff) {
    make_boss_due(0);
    manager_->fight_type = GameManager::GuardSword;
    manager_->start_story_fight();
    EXPECT_EQ(main_state_->current_state(), kBossIntroduction);
    run(1.5f);
    // Unlike the Normal boss fight, this mode keeps its drop-in spawner running while the
    // introduction is shown.
    EXPECT_TRUE(manager_->drop_in_spawner_on);
    EXPECT_FALSE(GameManager::fight_running);
    run(1.1f);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    // The drop-in spawner has been on for about a second by now, yet the boss must still be the
    // only enemy.
    ASSERT_EQ(live_enemies().size(), 1u);
    EXPECT_EQ(live_enemies()[0]->name(), "Boss0");
}

struct BattleCase : test_tables::Named {
    // Passed to start_battle, and expected again as the event's value and as the number in the
    // arena's name.
    int mode_id;
    GameManager::FightType type;
    bool normal_spawner;
    bool drop_in_spawner;
    bool sword;
    CameraDirector::Mode camera;
};

// FightStartTest already derives from the test base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class BattleStart : public FightStartTest, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleStart, StartsAtOnce) {
    const BattleCase c = GetParam();
    dirty_the_fight();
    hero_->transform().set_position({2.0f, 0.0f, 3.0f});
    manager_->start_battle(c.mode_id);

    const auto events = analytics_lines();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "start_battle");
    EXPECT_EQ(events[0]["param"], "mode_id");
    EXPECT_EQ(events[0]["value"], c.mode_id);
    EXPECT_TRUE(manager_->battle_mode);
    EXPECT_EQ(manager_->fight_type, c.type);
    ASSERT_TRUE(environment_->current_arena);
    // The fixture generated arena 0 beforehand, so the case with mode 1 shows that the start
    // really replaces the arena.
    EXPECT_EQ(environment_->current_arena->game_object().name(),
              "Arena" + std::to_string(c.mode_id));
    EXPECT_EQ(enemies_in_container(), 0u);
    expect_counters_zeroed();
    EXPECT_EQ(manager_->beside_hero_spawner_on, c.normal_spawner);
    EXPECT_EQ(manager_->drop_in_spawner_on, c.drop_in_spawner);
    EXPECT_EQ(static_cast<bool>(manager_->guarded_sword), c.sword);
    EXPECT_EQ(director_->current_mode, c.camera);
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    EXPECT_TRUE(manager_->spawn_interval_tween.is_active());
    // Both battle modes revive the fighter, including GuardSword, whose story start leaves it
    // dead.
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    // No frame has been stepped since start_battle, so screen, spawners and input must all be set
    // within the call itself, with no timed routine in between.
    EXPECT_TRUE(GameManager::fight_running);
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleStart,
                         ::testing::Values(BattleCase{"Melee", 0, GameManager::Normal, true, false,
                                                      false, CameraDirector::Mode::Follow},
                                           BattleCase{"ProtectTheSword", 1, GameManager::GuardSword,
                                                      false, true, true,
                                                      CameraDirector::Mode::GuardSword}),
                         ::testing::PrintToStringParamName());

TEST_F(FightStartTest, ResumeAfterAdvertKeepsTheFightsScore) {
    scene_.create("OldEnemy", enemies_);
    ProgressStore::fight_points = 300;
    ProgressStore::fight_coins = 4;
    ProgressStore::fight_kills = 3;
    // Puts 300 on the score label first, so the later check shows that resuming did not reset it
    // to 0.
    manager_->show_score();
    fighter_hit_->dead = true;
    manager_->spawn_interval = 3.0f;  // where the fight's end left it

    manager_->resume_after_advert();
    EXPECT_EQ(enemies_in_container(), 0u);
    EXPECT_TRUE(manager_->beside_hero_spawner_on);
    EXPECT_FALSE(fighter_hit_->dead);
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::Follow);
    EXPECT_FALSE(GameManager::fight_running);
    run(0.15f);
    // Input returns within three frames, well before the game screen, which is only checked at
    // 2.15 s.
    EXPECT_TRUE(GameManager::fight_running);
    EXPECT_NE(main_state_->current_state(), kGameScreen);
    run(2.0f);
    EXPECT_EQ(main_state_->current_state(), kGameScreen);
    EXPECT_EQ(ProgressStore::fight_points, 300);
    EXPECT_EQ(ProgressStore::fight_coins, 4);
    EXPECT_EQ(ProgressStore::fight_kills, 3);
    EXPECT_EQ(manager_->score_text->text, "300 p");
    // No interval tween: the interval stays at 3 s.
    EXPECT_FALSE(manager_->spawn_interval_tween.is_active());
    EXPECT_EQ(manager_->spawn_interval, 3.0f);
}

TEST_F(FightStartTest, ResetAndPlacementReviveAndStraightenTheFighter) {
    // Remembers where the part rests before it is thrown about, so the final check needs no fixed
    // coordinates.
    const platform::Vec3 rest = ragdoll_part_->transform().position();
    ragdoll_part_->transform().set_position({4.0f, -1.0f, 2.0f});
    ragdoll_part_->transform().set_euler_angles({80.0f, 10.0f, 0.0f});
    fighter_hit_->dead = true;
    hero_->transform().set_position({3.0f, 0.0f, 1.0f});
    hero_->transform().set_euler_angles({0.0f, 45.0f, 0.0f});

    manager_->reset_for_menu();
    EXPECT_FALSE(fighter_hit_->dead);
    manager_->reset_hero_position();
    EXPECT_EQ(hero_->transform().position(), platform::vec3::zero);
    // Read only after both calls. Position and tilt are compared with small tolerances because
    // they come out of transform arithmetic.
    const platform::Vec3 back = ragdoll_part_->transform().position();
    EXPECT_NEAR(back.x, rest.x, 1e-4f);
    EXPECT_NEAR(back.y, rest.y, 1e-4f);
    EXPECT_NEAR(back.z, rest.z, 1e-4f);
    EXPECT_NEAR(ragdoll_part_->transform().euler_angles().x, 0.0f, 1e-3f);
}

TEST_F(FightStartTest, WeaponScreenPutsTheCameraInShopMode) {
    manager_->open_weapon_screen();
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::Shop);
    EXPECT_EQ(main_state_->current_state(), kWeaponScreen);
}

}  // namespace
}  // namespace dojo::testing
