/*
 * Checks the progress store against a key-value store held in memory. Most tests seed raw keys
 * through store_, act through prefs_, then read back both the raw keys and the getters, so the
 * spelling of a key and the kind of its value are pinned as well as the result. Fight counters are
 * static members that outlive a test's scene, so they are reset before each test and can be read
 * or written without an instance. The last test builds its own scene with no store, to pin how the
 * same calls behave then.
 */
#include "progress/progress_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "progress_fixture.h"

namespace dojo::testing {
namespace {

using ::testing::IsEmpty;

using Progress = ProgressStore;

// The nine stage-mission flags with the key each must be saved under.
struct FlagCase {
    const char* key;
    // The setter and getter are member pointers, so one loop can run the same checks on whichever
    // flag a row names.
    void (Progress::*set)();
    bool (Progress::*get)() const;
};
// A new flag needs a row here: the checks on separate keys, clearing and fresh installs walk this
// table and would not notice a flag left out of it.
const std::vector<FlagCase> kFlags = {
    {"TOTAL_KILL_COMPLETED3", &Progress::mark_lifetime_kills_mission_met,
     &Progress::is_lifetime_kills_mission_met},
    {"TOTAL_GAME_COMPLETED3", &Progress::mark_lifetime_fights_mission_met,
     &Progress::is_lifetime_fights_mission_met},
    {"ROUND_KILL_COMPLETED3", &Progress::mark_fight_kills_mission_met,
     &Progress::is_fight_kills_mission_met},
    {"ENEMY_1_KILL_COMPLETED3", &Progress::mark_fight_normal_kills_mission_met,
     &Progress::is_fight_normal_kills_mission_met},
    {"ENEMY_2_KILL_COMPLETED3", &Progress::mark_fight_green_kills_mission_met,
     &Progress::is_fight_green_kills_mission_met},
    {"ENEMY_3_KILL_COMPLETED3", &Progress::mark_fight_red_kills_mission_met,
     &Progress::is_fight_red_kills_mission_met},
    {"TOTAL_GAME_SESSION_COMPLETED3", &Progress::mark_session_fights_mission_met,
     &Progress::is_session_fights_mission_met},
    {"POINT_COMPLETED3", &Progress::mark_fight_points_mission_met,
     &Progress::is_fight_points_mission_met},
    {"COIN_COMPLETED3", &Progress::mark_fight_coins_mission_met,
     &Progress::is_fight_coins_mission_met},
};

void set_every_flag(Progress& prefs) {
    // The inner parentheses are required, because a call binds tighter than the .* operator.
    for (const FlagCase& flag : kFlags) (prefs.*flag.set)();
}

// Gives every fight counter a distinct non-zero value.
void fill_counters() {
    // The three kinds add up to the fight's kills: 3 + 1 + 1 = 5. The statics are written
    // directly, so filling them touches neither the store nor a ProgressStore object.
    Progress::fight_kills = 5;
    Progress::fight_normal_kills = 3;
    Progress::fight_green_kills = 1;
    Progress::fight_red_kills = 1;
    Progress::session_fights = 4;
    Progress::fight_points = 500;
    Progress::fight_coins = 40;
}

// Adding the component is enough to register it as the instance; the fixture makes no other call
// for that.
TEST_F(ProgressTest, CreatedBehaviourIsTheInstance) {
    EXPECT_EQ(Progress::instance.get(), prefs_);
    EXPECT_EQ(Progress::get_instance().get(), prefs_);
}

TEST_F(ProgressTest, FreshInstallReadsZeroAndCreatesNoKey) {
    EXPECT_EQ(prefs_->get_level(), 0);
    EXPECT_EQ(prefs_->get_stage(), 0);
    EXPECT_EQ(prefs_->get_coin_balance(), 0);
    EXPECT_EQ(prefs_->get_lifetime_kills(), 0);
    EXPECT_EQ(prefs_->get_lifetime_fights(), 0);
    EXPECT_EQ(prefs_->get_selected_weapon(), 0);
    EXPECT_EQ(prefs_->get_weapon_owned(0), 0);
    EXPECT_EQ(prefs_->get_battle_best_score(0), 0);
    EXPECT_EQ(prefs_->get_rage_charge(), 0.0f);
    EXPECT_FALSE(prefs_->is_level_finished(0));
    EXPECT_FALSE(prefs_->is_stage_passed(0, 0));
    for (const FlagCase& flag : kFlags) EXPECT_FALSE((prefs_->*flag.get)()) << flag.key;
    // This has to follow the reads above: a getter that wrote its default back would leave a key
    // behind here.
    EXPECT_THAT(store_->keys(), IsEmpty()) << "reading never creates a key";
    // A missing key is a normal state on a fresh install, so reading one logs nothing.
    EXPECT_EQ(log_->lines().size(), 0u);
}

TEST_F(ProgressTest, EachFlagIsSavedUnderItsOwnKey) {
    for (const FlagCase& flag : kFlags) {
        SCOPED_TRACE(flag.key);
        // Emptying the store on each pass lets the exact key list below prove that the setter
        // wrote one key and no other.
        store_->delete_all();
        (prefs_->*flag.set)();
        EXPECT_EQ(store_->keys(), std::vector<std::string>{flag.key});
        EXPECT_EQ(store_->get_int(flag.key), 1);
        // Both loops hold references into the same table, so comparing addresses tells whether
        // this is the row just set. That row must read true and the other eight false.
        for (const FlagCase& other : kFlags)
            EXPECT_EQ((prefs_->*other.get)(), &other == &flag) << other.key;
    }
}

// The setters write 1, but a getter accepts whatever is not 0, so a stored 7 counts as set. A key
// that exists with the value 0 counts as not set.
TEST_F(ProgressTest, FlagIsSetByAnyNonZeroValueOfSavedGames) {
    store_->set_int("POINT_COMPLETED3", 7);
    store_->set_int("COIN_COMPLETED3", 0);
    EXPECT_TRUE(prefs_->is_fight_points_mission_met());
    EXPECT_FALSE(prefs_->is_fight_coins_mission_met());
}

// Values are not converted between kinds: the text "2" is not parsed into level 2, and the integer
// 3 does not become a gauge of 3.0.
TEST_F(ProgressTest, ValueOfAnotherTypeReadsAsMissing) {
    store_->set_string("LEVEL3", "2");
    store_->set_int("VORR3", 3);
    EXPECT_EQ(prefs_->get_level(), 0);
    EXPECT_EQ(prefs_->get_rage_charge(), 0.0f);
}

// A missing level key reads as 0, so finish_level records level 0 as finished and then stores 1.
// The record is for the level just played, not for the one it moves on to.
TEST_F(ProgressTest, SetLevelOnFreshInstallFinishesLevelZero) {
    prefs_->finish_level();
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED30"), 1);
    EXPECT_EQ(store_->get_int("LEVEL3"), 1);
    EXPECT_TRUE(prefs_->is_level_finished(0));
    EXPECT_FALSE(prefs_->is_level_finished(1));
    EXPECT_EQ(prefs_->get_level(), 1);
}

TEST_F(ProgressTest, LevelFinishByTheBossLeavesStageZeroAndNoFlags) {
    store_->set_int("LEVEL3", 1);
    store_->set_int("MISSIONLEVEL3", 4);
    // The flags are set first so that their absence at the end is the work of
    // clear_stage_missions.
    set_every_flag(*prefs_);
    // The boss's death runs these in this order.
    prefs_->add_fight_coins(100 * prefs_->get_level());
    prefs_->clear_stage_missions();
    prefs_->finish_level();
    prefs_->reset_stage_index();
    EXPECT_EQ(prefs_->get_level(), 2);
    // reset_stage_index stores a 0 and does not delete the key, unlike the mission flags, whose
    // keys are removed.
    EXPECT_TRUE(store_->has_key("MISSIONLEVEL3"));
    EXPECT_EQ(prefs_->get_stage(), 0);
    // The key is the prefix LEVEL_COMPLETED3 followed directly by the level, so level 1 gives
    // LEVEL_COMPLETED31.
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED31"), 1);
    // The reward is worked out while the level is still 1, giving 100 * 1. After finish_level it
    // would come to 200. Clearing the missions leaves these coins alone.
    EXPECT_EQ(Progress::fight_coins, 100);
    for (const FlagCase& flag : kFlags) EXPECT_FALSE(store_->has_key(flag.key)) << flag.key;
}

TEST_F(ProgressTest, SetMissionLevelRecordsTheStagePlayedAndMovesOn) {
    store_->set_int("LEVEL3", 2);
    store_->set_int("MISSIONLEVEL3", 1);
    set_every_flag(*prefs_);
    fill_counters();

    // With level 2 and stage 1 stored, this records the pair 2-1 first and then moves the stage to
    // 2. Recording after the move would mark stage 2, which has not been played. The level stays
    // as it was.
    prefs_->pass_stage();

    EXPECT_EQ(store_->get_int("MISSION_COMPLETED3-2-1"), 1);
    EXPECT_TRUE(prefs_->is_stage_passed(2, 1));
    EXPECT_FALSE(prefs_->is_stage_passed(2, 2));
    EXPECT_EQ(prefs_->get_stage(), 2);
    EXPECT_EQ(prefs_->get_level(), 2);
    // Passing a stage also drops the flags and zeroes the fight's kills and points, so the next
    // stage's missions start from nothing.
    for (const FlagCase& flag : kFlags) EXPECT_FALSE(store_->has_key(flag.key)) << flag.key;
    EXPECT_EQ(Progress::fight_kills, 0);
    EXPECT_EQ(Progress::fight_points, 0);
    EXPECT_EQ(Progress::fight_coins, 40) << "the fight's coins are still to be credited";
}

// The dash between the parts stays even before a minus sign, so level -1 and stage -2 give
// "3--1--2". Level keys have no separator, so the dash in "3-3" is the sign itself. In best score
// keys the mode comes first.
TEST_F(ProgressTest, ComposedKeysWriteNegativeNumbersWithAMinus) {
    prefs_->mark_stage_passed(-1, -2);
    prefs_->mark_level_finished(-3);
    prefs_->record_battle_best_score(-1, 10);
    EXPECT_EQ(store_->get_int("MISSION_COMPLETED3--1--2"), 1);
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED3-3"), 1);
    EXPECT_EQ(store_->get_int("-1BEST_SCORE3"), 10);
}

TEST_F(ProgressTest, BestScoreIsKeptOnlyWhenBeaten) {
    struct Case {
        int stored;  // < 0: no key
        int score;
        int expected;
    };
    // The four rows cover no stored score, one just below the new score, an equal one and a higher
    // one. Only the last keeps a value other than the new score.
    for (const Case& c :
         std::vector<Case>{{-1, 500, 500}, {499, 500, 500}, {500, 500, 500}, {600, 500, 600}}) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", score " << c.score);
        store_->delete_all();
        // A negative value leaves the key out, which is different from storing a score of 0.
        if (c.stored >= 0) store_->set_int("1BEST_SCORE3", c.stored);
        prefs_->record_battle_best_score(1, c.score);
        EXPECT_EQ(store_->get_int("1BEST_SCORE3"), c.expected);
        EXPECT_EQ(prefs_->get_battle_best_score(1), c.expected);
        EXPECT_FALSE(store_->has_key("0BEST_SCORE3")) << "each mode has its own best";
    }
}

TEST_F(ProgressTest, FightCoinsStayOutOfTheBalanceUntilCredited) {
    store_->set_int("COIN3", 100);
    prefs_->add_fight_coins(30);
    prefs_->add_fight_coins(30);
    EXPECT_EQ(Progress::fight_coins, 60);
    EXPECT_EQ(prefs_->get_fight_coins(), 60);
    EXPECT_EQ(prefs_->get_coin_balance(), 100);
    // Crediting is up to the caller: adding fight coins leaves the balance at 100 until this sum,
    // 100 + 60, is written back.
    prefs_->set_coin_balance(prefs_->get_coin_balance() + prefs_->get_fight_coins());
    EXPECT_EQ(store_->get_int("COIN3"), 160);
    prefs_->set_coin_balance(-5);  // no clamping: the callers keep the balance up
    EXPECT_EQ(prefs_->get_coin_balance(), -5);
}

TEST_F(ProgressTest, ResetMissionKeepsCoinsAndResetMissionFalseKeepsFlags) {
    fill_counters();
    set_every_flag(*prefs_);
    // Takes the fight's coins along with its kills and points, but leaves the session's fights and
    // the saved flags. clear_stage_missions below does the reverse for coins and flags.
    prefs_->reset_fight_counters();
    EXPECT_EQ(Progress::fight_kills, 0);
    EXPECT_EQ(Progress::fight_normal_kills, 0);
    EXPECT_EQ(Progress::fight_green_kills, 0);
    EXPECT_EQ(Progress::fight_red_kills, 0);
    EXPECT_EQ(Progress::fight_points, 0);
    EXPECT_EQ(Progress::fight_coins, 0);
    EXPECT_EQ(Progress::session_fights, 4);
    for (const FlagCase& flag : kFlags) EXPECT_TRUE((prefs_->*flag.get)()) << flag.key;

    // The first reset left zeros, so the counters are filled again to give the second call
    // something to clear.
    fill_counters();
    store_->set_int("MISSION_COMPLETED3-0-0", 1);
    prefs_->clear_stage_missions();
    EXPECT_EQ(Progress::fight_kills, 0);
    EXPECT_EQ(Progress::fight_normal_kills, 0);
    EXPECT_EQ(Progress::fight_green_kills, 0);
    EXPECT_EQ(Progress::fight_red_kills, 0);
    EXPECT_EQ(Progress::fight_points, 0);
    EXPECT_EQ(Progress::fight_coins, 40);
    EXPECT_EQ(Progress::session_fights, 4);
    // The flags' keys are deleted, not set to 0; otherwise they would still be listed here.
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"MISSION_COMPLETED3-0-0"})
        << "only the nine stage flags go; stage records stay";
}

TEST_F(ProgressTest, KillsCountUnderTutorialKeyOnly) {
    // Starting at 10 shows that a kill adds to the saved count: 10 + 1 + 1 = 12.
    store_->set_int("TUTORIAL3", 10);
    prefs_->add_lifetime_kill();
    prefs_->add_lifetime_kill();
    EXPECT_EQ(store_->get_int("TUTORIAL3"), 12);
    EXPECT_EQ(prefs_->get_lifetime_kills(), 12);
    EXPECT_FALSE(store_->has_key("TOTAL_KILL3"));
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"TUTORIAL3"});
}

TEST_F(ProgressTest, EndedFightsCountUnderTotalGame) {
    prefs_->add_lifetime_fight();
    prefs_->add_lifetime_fight();
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 2);
    EXPECT_EQ(prefs_->get_lifetime_fights(), 2);
}

TEST_F(ProgressTest, FightCountersRiseReadAndResetOneByOne) {
    struct Case {
        const char* name;
        // A reference to the static itself, so the row shows the live value after each call.
        int& counter;
        void (Progress::*raise)();
        int (Progress::*get)() const;
        void (Progress::*reset)();
    };
    const std::vector<Case> cases = {
        {"ROUND_KILL", Progress::fight_kills, &Progress::add_fight_kill, &Progress::get_fight_kills,
         &Progress::reset_fight_kills},
        {"ENEMY_1_KILL", Progress::fight_normal_kills, &Progress::add_fight_normal_kill,
         &Progress::get_fight_normal_kills, &Progress::reset_fight_normal_kills},
        {"ENEMY_2_KILL", Progress::fight_green_kills, &Progress::add_fight_green_kill,
         &Progress::get_fight_green_kills, &Progress::reset_fight_green_kills},
        {"ENEMY_3_KILL", Progress::fight_red_kills, &Progress::add_fight_red_kill,
         &Progress::get_fight_red_kills, &Progress::reset_fight_red_kills},
        {"TOTAL_GAME_SESSION", Progress::session_fights, &Progress::add_session_fight,
         &Progress::get_session_fights, &Progress::reset_session_fights},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_counters();
        // Copied by value, because c.counter changes as soon as the counter is raised.
        const int before = c.counter;
        // The filled counters sum to 554, so for fight_kills the others make 549. Once the tested
        // counter is back at 0, the full sum must equal that figure again.
        const int others = Progress::fight_kills + Progress::fight_normal_kills +
                           Progress::fight_green_kills + Progress::fight_red_kills +
                           Progress::session_fights + Progress::fight_points +
                           Progress::fight_coins - before;
        (prefs_->*c.raise)();
        EXPECT_EQ(c.counter, before + 1);
        EXPECT_EQ((prefs_->*c.get)(), before + 1);
        (prefs_->*c.reset)();
        EXPECT_EQ(c.counter, 0);
        EXPECT_EQ(Progress::fight_kills + Progress::fight_normal_kills +
                      Progress::fight_green_kills + Progress::fight_red_kills +
                      Progress::session_fights + Progress::fight_points + Progress::fight_coins,
                  others)
            << "no other counter moved";
    }
    // Checked after the loop, so it covers the raise, get and reset calls of all five rows.
    EXPECT_THAT(store_->keys(), IsEmpty()) << "fight counters are never stored";
}

TEST_F(ProgressTest, PointsAddTheValueGiven) {
    prefs_->add_fight_points(100);
    prefs_->add_fight_points(25);
    EXPECT_EQ(prefs_->get_fight_points(), 125);
    prefs_->reset_fight_points();
    EXPECT_EQ(Progress::fight_points, 0);
}

TEST_F(ProgressTest, CountersStopAtTheEndsOfThe32BitRangeInsteadOfWrapping) {
    // A save brought in from outside may hold any 32-bit value; a count never wraps round.
    Progress::fight_points = INT_MAX;
    prefs_->add_fight_points(1);
    EXPECT_EQ(Progress::fight_points, INT_MAX);
    Progress::fight_points = INT_MIN;
    prefs_->add_fight_points(-5);
    EXPECT_EQ(Progress::fight_points, INT_MIN);
    Progress::fight_coins = 10;
    // The sum 10 + INT_MAX does not fit in an int, so it has to be caught before the addition;
    // signed overflow is undefined behaviour in C++.
    prefs_->add_fight_coins(INT_MAX);
    EXPECT_EQ(Progress::fight_coins, INT_MAX);
    Progress::fight_kills = INT_MAX;
    prefs_->add_fight_kill();
    EXPECT_EQ(Progress::fight_kills, INT_MAX);
    // The saved counts and the level go through the same limit as the static counters: one more on
    // INT_MAX leaves INT_MAX.
    for (const char* key : {"TUTORIAL3", "TOTAL_GAME3", "LEVEL3"}) store_->set_int(key, INT_MAX);
    prefs_->add_lifetime_kill();
    prefs_->add_lifetime_fight();
    prefs_->finish_level();
    EXPECT_EQ(prefs_->get_lifetime_kills(), INT_MAX);
    EXPECT_EQ(prefs_->get_lifetime_fights(), INT_MAX);
    EXPECT_EQ(prefs_->get_level(), INT_MAX);
}

// Goes further than reset_fight_counters, since the session's fights return to 0 too.
TEST_F(ProgressTest, ResetForNewProgramZeroesEveryFightCounter) {
    fill_counters();
    Progress::reset_for_new_program();
    EXPECT_EQ(Progress::fight_kills, 0);
    EXPECT_EQ(Progress::fight_normal_kills, 0);
    EXPECT_EQ(Progress::fight_green_kills, 0);
    EXPECT_EQ(Progress::fight_red_kills, 0);
    EXPECT_EQ(Progress::session_fights, 0);
    EXPECT_EQ(Progress::fight_points, 0);
    EXPECT_EQ(Progress::fight_coins, 0);
}

TEST_F(ProgressTest, RageGaugeGrowsByOneAndResetDeletesIt) {
    prefs_->add_rage_charge();
    prefs_->add_rage_charge();
    EXPECT_EQ(prefs_->get_rage_charge(), 2.0f);
    // The fallback of -1 is a value the gauge does not take here, so a missing key could not pass
    // for a real reading.
    EXPECT_EQ(store_->get_float("VORR3", -1.0f), 2.0f) << "the gauge is saved as a float";
    prefs_->reset_rage_charge();
    EXPECT_FALSE(store_->has_key("VORR3"));
    EXPECT_EQ(prefs_->get_rage_charge(), 0.0f);
}

TEST_F(ProgressTest, WeaponSelectionAndOwnership) {
    // Weapon 3 is selected without being marked as owned; the selection is stored as given.
    prefs_->set_selected_weapon(3);
    prefs_->mark_weapon_owned(0);
    prefs_->mark_weapon_owned(12);
    EXPECT_EQ(store_->get_int("DEFAULT_WEAPON3"), 3);
    EXPECT_EQ(prefs_->get_selected_weapon(), 3);
    EXPECT_EQ(store_->get_int("WEAPON30"), 1);
    EXPECT_EQ(store_->get_int("WEAPON312"), 1);
    EXPECT_EQ(prefs_->get_weapon_owned(12), 1);
    // Weapon 1 would be WEAPON31. The stored WEAPON312 begins with the same text but must not
    // count for it.
    EXPECT_EQ(prefs_->get_weapon_owned(1), 0);
}

// Without a save store in the scene the game still runs: reads answer 0 and the log says why
// once.
TEST(ProgressWithoutStore, ReadsAnswerZeroAndTheLogSaysSoOnce) {
    auto log = std::make_shared<platform::MemorySink>();
    platform::Log::add_sink(log);
    // No fixture runs for this test, so counters left by earlier tests have to be cleared here.
    Progress::reset_for_new_program();
    {
        // The inner scope destroys the scene before the log is counted, so errors logged during
        // teardown would be included.
        platform::Scene scene;
        Progress& prefs = scene.create("PlayerPreferences").add_component<Progress>();
        // These five writes and the reads after them each need the store, yet together they may
        // log a single error.
        prefs.finish_level();
        prefs.pass_stage();
        prefs.add_lifetime_kill();
        prefs.add_rage_charge();
        prefs.mark_fight_coins_mission_met();
        EXPECT_EQ(prefs.get_level(), 0);
        EXPECT_EQ(prefs.get_stage(), 0);
        EXPECT_EQ(prefs.get_lifetime_kills(), 0);
        EXPECT_EQ(prefs.get_battle_best_score(0), 0);
        EXPECT_EQ(prefs.get_rage_charge(), 0.0f);
        EXPECT_FALSE(prefs.is_fight_coins_mission_met());
        EXPECT_FALSE(prefs.is_stage_passed(0, 0));
        prefs.add_fight_coins(7);
        EXPECT_EQ(Progress::fight_coins, 7) << "fight counters need no store";
    }
    platform::Log::remove_sink(log);
    EXPECT_EQ(log->count(platform::LogLevel::Error), 1);
    // With the total above also at 1, the single error must be the one that names the save store.
    EXPECT_EQ(log->count(platform::LogLevel::Error, "save store"), 1);
}

}  // namespace
}  // namespace dojo::testing
