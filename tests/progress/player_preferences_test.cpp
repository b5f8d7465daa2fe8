/*
 * Pins down how player progress is split between saved keys and static fight counters, and which
 * calls touch which. Setters are called on the behaviour, then the store's keys and the counters
 * are read directly, so the exact key names and value types count as part of the save format. The
 * counters are static and outlive any one object, which is why cases fill or reset them first. The
 * order of calls matters when a level or stage ends, because the rewards and completion records
 * depend on the numbers before they advance.
 */
#include "progress/player_preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "progress_fixture.h"

namespace dojo::testing {
namespace {

using ::testing::IsEmpty;

using P = PlayerPreferences;

// The nine stage-mission flags with the key each must be saved under.
struct FlagCase {
    const char* key;
    // Member pointers let one loop call every setter and getter on whichever object is at hand.
    void (P::*set)();
    bool (P::*get)() const;
};
// The keys are spelled out rather than taken from the class, so renaming one there, which would
// orphan existing saves, fails here.
const std::vector<FlagCase> kFlags = {
    {"TOTAL_KILL_COMPLETED3", &P::SetTotalKillCompleted, &P::GetTotalKillCompleted},
    {"TOTAL_GAME_COMPLETED3", &P::SetTotalGameCompleted, &P::GetTotalGameCompleted},
    {"ROUND_KILL_COMPLETED3", &P::SetRoundKillCompleted, &P::GetRoundKillCompleted},
    {"ENEMY_1_KILL_COMPLETED3", &P::SetEnemy1KillCompleted, &P::GetEnemy1KillCompleted},
    {"ENEMY_2_KILL_COMPLETED3", &P::SetEnemy2KillCompleted, &P::GetEnemy2KillCompleted},
    {"ENEMY_3_KILL_COMPLETED3", &P::SetEnemy3KillCompleted, &P::GetEnemy3KillCompleted},
    {"TOTAL_GAME_SESSION_COMPLETED3", &P::SetTotalGameSessionCompleted,
     &P::GetTotalGameSessionCompleted},
    {"POINT_COMPLETED3", &P::SetPointCompleted, &P::GetPointCompleted},
    {"COIN_COMPLETED3", &P::SetCoinCompleted, &P::GetCoinCompleted},
};

void set_every_flag(P& prefs) {
    for (const FlagCase& flag : kFlags) (prefs.*flag.set)();
}

// Gives every fight counter a distinct non-zero value.
void fill_counters() {
    P::ROUND_KILL = 5;
    P::ENEMY_1_KILL = 3;
    P::ENEMY_2_KILL = 1;
    P::ENEMY_3_KILL = 1;
    P::TOTAL_GAME_SESSION = 4;
    P::POINT = 500;
    P::COIN = 40;
}

TEST_F(ProgressTest, CreatedBehaviourIsTheInstance) {
    // The static instance and the accessor must both lead to the component the scene created, not
    // to a second object.
    EXPECT_EQ(P::instance.get(), prefs_);
    EXPECT_EQ(P::getInstance().get(), prefs_);
}

TEST_F(ProgressTest, FreshInstallReadsZeroAndCreatesNoKey) {
    EXPECT_EQ(prefs_->GetLevel(), 0);
    EXPECT_EQ(prefs_->GetMissionLevel(), 0);
    EXPECT_EQ(prefs_->GetTotalCoin(), 0);
    EXPECT_EQ(prefs_->GetTotalKill(), 0);
    EXPECT_EQ(prefs_->GetTotalGame(), 0);
    EXPECT_EQ(prefs_->GetWeapon(), 0);
    EXPECT_EQ(prefs_->GetWeaponArray(0), 0);
    EXPECT_EQ(prefs_->GetBestScoreByMode(0), 0);
    EXPECT_EQ(prefs_->GetVorr(), 0.0f);
    EXPECT_FALSE(prefs_->GetLevelCompleted(0));
    EXPECT_FALSE(prefs_->GetMissionCompleted(0, 0));
    for (const FlagCase& flag : kFlags) EXPECT_FALSE((prefs_->*flag.get)()) << flag.key;
    EXPECT_THAT(store_->keys(), IsEmpty()) << "reading never creates a key";
    EXPECT_EQ(log_->lines().size(), 0u);
}

TEST_F(ProgressTest, EachFlagIsSavedUnderItsOwnKey) {
    for (const FlagCase& flag : kFlags) {
        SCOPED_TRACE(flag.key);
        // The store is emptied for each flag, so the key list below can hold nothing but what this
        // one setter wrote.
        store_->delete_all();
        (prefs_->*flag.set)();
        EXPECT_EQ(store_->keys(), std::vector<std::string>{flag.key});
        EXPECT_EQ(store_->get_int(flag.key), 1);
        for (const FlagCase& other : kFlags)
            EXPECT_EQ((prefs_->*other.get)(), &other == &flag) << other.key;
    }
}

TEST_F(ProgressTest, FlagIsSetByAnyNonZeroValueOfSavedGames) {
    // Flags are written as 1, but reading tests for non-zero, so 7 counts as set and a stored 0 as
    // not set.
    store_->set_int("POINT_COMPLETED3", 7);
    store_->set_int("COIN_COMPLETED3", 0);
    EXPECT_TRUE(prefs_->GetPointCompleted());
    EXPECT_FALSE(prefs_->GetCoinCompleted());
}

TEST_F(ProgressTest, ValueOfAnotherTypeReadsAsMissing) {
    // There is no conversion between types: the text "2" is not read as a level, nor the integer 3
    // as a float gauge.
    store_->set_string("LEVEL3", "2");
    store_->set_int("VORR3", 3);
    EXPECT_EQ(prefs_->GetLevel(), 0);
    EXPECT_EQ(prefs_->GetVorr(), 0.0f);
}

TEST_F(ProgressTest, SetLevelOnFreshInstallFinishesLevelZero) {
    prefs_->SetLevel();
    // The level number is appended straight to the key, so level 0 becomes "LEVEL_COMPLETED3"
    // followed by "0". The level that was current is the one recorded, and the saved number then
    // moves on to 1.
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED30"), 1);
    EXPECT_EQ(store_->get_int("LEVEL3"), 1);
    EXPECT_TRUE(prefs_->GetLevelCompleted(0));
    EXPECT_FALSE(prefs_->GetLevelCompleted(1));
    EXPECT_EQ(prefs_->GetLevel(), 1);
}

TEST_F(ProgressTest, LevelFinishByTheBossLeavesStageZeroAndNoFlags) {
    store_->set_int("LEVEL3", 1);
    store_->set_int("MISSIONLEVEL3", 4);
    set_every_flag(*prefs_);
    // The boss's death runs these in this order.
    prefs_->SetCoin(100 * prefs_->GetLevel());
    // The coins above are worked out before the level rises: 100 × 1 = 100, where paying after
    // SetLevel would give 200. This reset leaves the coins alone, so the 100 survives to the end.
    prefs_->resetMission();
    prefs_->SetLevel();
    prefs_->ResetMISSION();
    EXPECT_EQ(prefs_->GetLevel(), 2);
    // The stage is stored as 0 rather than removed, unlike the nine flags, whose keys must be
    // gone.
    EXPECT_TRUE(store_->has_key("MISSIONLEVEL3"));
    EXPECT_EQ(prefs_->GetMissionLevel(), 0);
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED31"), 1);
    EXPECT_EQ(P::COIN, 100);
    for (const FlagCase& flag : kFlags) EXPECT_FALSE(store_->has_key(flag.key)) << flag.key;
}

TEST_F(ProgressTest, SetMissionLevelRecordsTheStagePlayedAndMovesOn) {
    store_->set_int("LEVEL3", 2);
    store_->set_int("MISSIONLEVEL3", 1);
    set_every_flag(*prefs_);
    fill_counters();

    prefs_->SetMissionLevel();

    // The key joins level and stage with dashes. Stage 1 of level 2 is recorded under the numbers
    // from before the call, and only the stage then advances, from 1 to 2.
    EXPECT_EQ(store_->get_int("MISSION_COMPLETED3-2-1"), 1);
    EXPECT_TRUE(prefs_->GetMissionCompleted(2, 1));
    EXPECT_FALSE(prefs_->GetMissionCompleted(2, 2));
    EXPECT_EQ(prefs_->GetMissionLevel(), 2);
    EXPECT_EQ(prefs_->GetLevel(), 2);
    for (const FlagCase& flag : kFlags) EXPECT_FALSE(store_->has_key(flag.key)) << flag.key;
    EXPECT_EQ(P::ROUND_KILL, 0);
    EXPECT_EQ(P::POINT, 0);
    EXPECT_EQ(P::COIN, 40) << "the fight's coins are still to be credited";
}

TEST_F(ProgressTest, ComposedKeysWriteNegativeNumbersWithAMinus) {
    prefs_->SetMissionCompleted(-1, -2);
    prefs_->SetLevelCompleted(-3);
    prefs_->SetBestScoreByMode(-1, 10);
    // The dash that joins the parts and the minus sign simply follow each other, so -1 and -2 give
    // "3--1--2". For best scores the mode comes first in the key.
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
    // The four cases are no record, a beaten one, a tie and a better one. With 600 stored, a score
    // of 500 leaves 600 in place.
    for (const Case& c :
         std::vector<Case>{{-1, 500, 500}, {499, 500, 500}, {500, 500, 500}, {600, 500, 600}}) {
        SCOPED_TRACE(::testing::Message() << "stored " << c.stored << ", score " << c.score);
        store_->delete_all();
        if (c.stored >= 0) store_->set_int("1BEST_SCORE3", c.stored);
        prefs_->SetBestScoreByMode(1, c.score);
        EXPECT_EQ(store_->get_int("1BEST_SCORE3"), c.expected);
        EXPECT_EQ(prefs_->GetBestScoreByMode(1), c.expected);
        EXPECT_FALSE(store_->has_key("0BEST_SCORE3")) << "each mode has its own best";
    }
}

TEST_F(ProgressTest, FightCoinsStayOutOfTheBalanceUntilCredited) {
    store_->set_int("COIN3", 100);
    // The fight's coins add up in the static counter, 30 + 30 = 60, while the saved balance stays
    // at 100.
    prefs_->SetCoin(30);
    prefs_->SetCoin(30);
    EXPECT_EQ(P::COIN, 60);
    EXPECT_EQ(prefs_->GetCoin(), 60);
    EXPECT_EQ(prefs_->GetTotalCoin(), 100);
    // SetTotalCoin replaces the balance instead of adding to it, so the caller has to pass the
    // sum: 100 + 60 = 160.
    prefs_->SetTotalCoin(prefs_->GetTotalCoin() + prefs_->GetCoin());
    EXPECT_EQ(store_->get_int("COIN3"), 160);
    prefs_->SetTotalCoin(-5);  // no clamping: the callers keep the balance up
    EXPECT_EQ(prefs_->GetTotalCoin(), -5);
}

TEST_F(ProgressTest, ResetMissionKeepsCoinsAndResetMissionFalseKeepsFlags) {
    fill_counters();
    set_every_flag(*prefs_);
    // The two resets differ in what they spare: this one zeroes the fight's coins and keeps the
    // flags, while resetMission keeps the coins and deletes the flags. Both leave the session
    // count at 4.
    prefs_->resetMissionfalse();
    EXPECT_EQ(P::ROUND_KILL, 0);
    EXPECT_EQ(P::ENEMY_1_KILL, 0);
    EXPECT_EQ(P::ENEMY_2_KILL, 0);
    EXPECT_EQ(P::ENEMY_3_KILL, 0);
    EXPECT_EQ(P::POINT, 0);
    EXPECT_EQ(P::COIN, 0);
    EXPECT_EQ(P::TOTAL_GAME_SESSION, 4);
    for (const FlagCase& flag : kFlags) EXPECT_TRUE((prefs_->*flag.get)()) << flag.key;

    // The counters are filled again because the first reset emptied them, so the zeros below
    // belong to the second one.
    fill_counters();
    store_->set_int("MISSION_COMPLETED3-0-0", 1);
    prefs_->resetMission();
    EXPECT_EQ(P::ROUND_KILL, 0);
    EXPECT_EQ(P::ENEMY_1_KILL, 0);
    EXPECT_EQ(P::ENEMY_2_KILL, 0);
    EXPECT_EQ(P::ENEMY_3_KILL, 0);
    EXPECT_EQ(P::POINT, 0);
    EXPECT_EQ(P::COIN, 40);
    EXPECT_EQ(P::TOTAL_GAME_SESSION, 4);
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"MISSION_COMPLETED3-0-0"})
        << "only the nine stage flags go; stage records stay";
}

TEST_F(ProgressTest, KillsCountUnderTutorialKeyOnly) {
    store_->set_int("TUTORIAL3", 10);
    prefs_->SetTotalKill();
    prefs_->SetTotalKill();
    // Kills continue from the number already saved under this key, 10 + 2 = 12, so whatever else
    // is stored there counts as kills. No separate kill key may appear.
    EXPECT_EQ(store_->get_int("TUTORIAL3"), 12);
    EXPECT_EQ(prefs_->GetTotalKill(), 12);
    EXPECT_FALSE(store_->has_key("TOTAL_KILL3"));
    EXPECT_EQ(store_->keys(), std::vector<std::string>{"TUTORIAL3"});
}

TEST_F(ProgressTest, EndedFightsCountUnderTotalGame) {
    prefs_->SetTotalGame();
    prefs_->SetTotalGame();
    // The missing key counts as 0, so two fights leave 2.
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 2);
    EXPECT_EQ(prefs_->GetTotalGame(), 2);
}

TEST_F(ProgressTest, FightCountersRiseReadAndResetOneByOne) {
    struct Case {
        const char* name;
        // A reference to the static counter itself, so the checks see its current value and not a
        // copy taken when the table was built.
        int& counter;
        void (P::*raise)();
        int (P::*get)() const;
        void (P::*reset)();
    };
    const std::vector<Case> cases = {
        {"ROUND_KILL", P::ROUND_KILL, &P::SetRoundKill, &P::GetRoundKill, &P::ResetRoundKill},
        {"ENEMY_1_KILL", P::ENEMY_1_KILL, &P::SetEnemy1Kill, &P::GetEnemy1Kill,
         &P::ResetEnemy1Kill},
        {"ENEMY_2_KILL", P::ENEMY_2_KILL, &P::SetEnemy2Kill, &P::GetEnemy2Kill,
         &P::ResetEnemy2Kill},
        {"ENEMY_3_KILL", P::ENEMY_3_KILL, &P::SetEnemy3Kill, &P::GetEnemy3Kill,
         &P::ResetEnemy3Kill},
        {"TOTAL_GAME_SESSION", P::TOTAL_GAME_SESSION, &P::SetTotalGameSession,
         &P::GetTotalGameSession, &P::ResetTotalGameSession},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fill_counters();
        const int before = c.counter;
        // The sum of the other six counters. The fill adds up to 554, so for ROUND_KILL, which
        // starts at 5, it is 549.
        const int others = P::ROUND_KILL + P::ENEMY_1_KILL + P::ENEMY_2_KILL + P::ENEMY_3_KILL +
                           P::TOTAL_GAME_SESSION + P::POINT + P::COIN - before;
        (prefs_->*c.raise)();
        EXPECT_EQ(c.counter, before + 1);
        EXPECT_EQ((prefs_->*c.get)(), before + 1);
        (prefs_->*c.reset)();
        EXPECT_EQ(c.counter, 0);
        // The counter under test is 0 by now, so the full sum must equal the sum of the others.
        // This holds only if neither raising nor resetting touched another counter.
        EXPECT_EQ(P::ROUND_KILL + P::ENEMY_1_KILL + P::ENEMY_2_KILL + P::ENEMY_3_KILL +
                      P::TOTAL_GAME_SESSION + P::POINT + P::COIN,
                  others)
            << "no other counter moved";
    }
    EXPECT_THAT(store_->keys(), IsEmpty()) << "fight counters are never stored";
}

TEST_F(ProgressTest, PointsAddTheValueGiven) {
    prefs_->SetPoint(100);
    prefs_->SetPoint(25);
    EXPECT_EQ(prefs_->GetPoint(), 125);
    prefs_->ResetPoint();
    EXPECT_EQ(P::POINT, 0);
}

TEST_F(ProgressTest, CountersStopAtTheEndsOfThe32BitRangeInsteadOfWrapping) {
    // A save brought in from outside may hold any 32-bit value; a count never wraps round.
    P::POINT = INT_MAX;
    // Signed overflow is undefined behaviour in C++, so the sum has to be limited before it leaves
    // the range, at the lower end as well as the upper.
    prefs_->SetPoint(1);
    EXPECT_EQ(P::POINT, INT_MAX);
    P::POINT = INT_MIN;
    prefs_->SetPoint(-5);
    EXPECT_EQ(P::POINT, INT_MIN);
    P::COIN = 10;
    // The limit applies to the sum, not to the amount: 10 + INT_MAX would already be out of range.
    prefs_->SetCoin(INT_MAX);
    EXPECT_EQ(P::COIN, INT_MAX);
    P::ROUND_KILL = INT_MAX;
    prefs_->SetRoundKill();
    EXPECT_EQ(P::ROUND_KILL, INT_MAX);
    // The saved counts start at the maximum too, so each setter below must write the same number
    // back instead of a negative one.
    for (const char* key : {"TUTORIAL3", "TOTAL_GAME3", "LEVEL3"}) store_->set_int(key, INT_MAX);
    prefs_->SetTotalKill();
    prefs_->SetTotalGame();
    prefs_->SetLevel();
    EXPECT_EQ(prefs_->GetTotalKill(), INT_MAX);
    EXPECT_EQ(prefs_->GetTotalGame(), INT_MAX);
    EXPECT_EQ(prefs_->GetLevel(), INT_MAX);
}

TEST_F(ProgressTest, ResetForNewProgramZeroesEveryFightCounter) {
    fill_counters();
    // A static call, since the counters belong to the class. Unlike the two mission resets it
    // clears the session count as well.
    P::ResetForNewProgram();
    EXPECT_EQ(P::ROUND_KILL, 0);
    EXPECT_EQ(P::ENEMY_1_KILL, 0);
    EXPECT_EQ(P::ENEMY_2_KILL, 0);
    EXPECT_EQ(P::ENEMY_3_KILL, 0);
    EXPECT_EQ(P::TOTAL_GAME_SESSION, 0);
    EXPECT_EQ(P::POINT, 0);
    EXPECT_EQ(P::COIN, 0);
}

TEST_F(ProgressTest, RageGaugeGrowsByOneAndResetDeletesIt) {
    prefs_->SetVorr();
    prefs_->SetVorr();
    EXPECT_EQ(prefs_->GetVorr(), 2.0f);
    // The default of -1 can't be mistaken for a gauge value, so a key that is missing or holds an
    // integer would fail the check.
    EXPECT_EQ(store_->get_float("VORR3", -1.0f), 2.0f) << "the gauge is saved as a float";
    prefs_->resetVorr();
    EXPECT_FALSE(store_->has_key("VORR3"));
    EXPECT_EQ(prefs_->GetVorr(), 0.0f);
}

TEST_F(ProgressTest, WeaponSelectionAndOwnership) {
    prefs_->SetWeapon(3);
    prefs_->SetWeaponArray(0);
    // Ownership is one key per weapon with the index appended, so 0 gives "WEAPON30" and 12 gives
    // "WEAPON312". The selected weapon has a key of its own, and a weapon without a key reads as
    // 0.
    prefs_->SetWeaponArray(12);
    EXPECT_EQ(store_->get_int("DEFAULT_WEAPON3"), 3);
    EXPECT_EQ(prefs_->GetWeapon(), 3);
    EXPECT_EQ(store_->get_int("WEAPON30"), 1);
    EXPECT_EQ(store_->get_int("WEAPON312"), 1);
    EXPECT_EQ(prefs_->GetWeaponArray(12), 1);
    EXPECT_EQ(prefs_->GetWeaponArray(1), 0);
}

// Without a save store in the scene the game still runs: reads answer 0 and the log says why
// once.
TEST(ProgressWithoutStore, ReadsAnswerZeroAndTheLogSaysSoOnce) {
    // The sink is attached before the scene exists, so an error logged while the component is
    // being created is counted too.
    auto log = std::make_shared<platform::MemorySink>();
    platform::Log::add_sink(log);
    // Counters left over from earlier tests would spoil the coin check at the end, because SetCoin
    // adds to what is there.
    P::ResetForNewProgram();
    {
        platform::Scene scene;
        P& prefs = scene.create("PlayerPreferences").add_component<P>();
        // These setters have nowhere to save, so they must return quietly, and the getters after
        // them still answer 0 or false.
        prefs.SetLevel();
        prefs.SetMissionLevel();
        prefs.SetTotalKill();
        prefs.SetVorr();
        prefs.SetCoinCompleted();
        EXPECT_EQ(prefs.GetLevel(), 0);
        EXPECT_EQ(prefs.GetMissionLevel(), 0);
        EXPECT_EQ(prefs.GetTotalKill(), 0);
        EXPECT_EQ(prefs.GetBestScoreByMode(0), 0);
        EXPECT_EQ(prefs.GetVorr(), 0.0f);
        EXPECT_FALSE(prefs.GetCoinCompleted());
        EXPECT_FALSE(prefs.GetMissionCompleted(0, 0));
        prefs.SetCoin(7);
        EXPECT_EQ(P::COIN, 7) << "fight counters need no store";
    }
    // The scene has already been destroyed here, so messages from its teardown fall within the
    // count.
    platform::Log::remove_sink(log);
    // Many calls needed the store, yet one error is expected in total. The second count checks
    // that this single error is the one that names the save store.
    EXPECT_EQ(log->count(platform::LogLevel::Error), 1);
    EXPECT_EQ(log->count(platform::LogLevel::Error, "save store"), 1);
}

}  // namespace
}  // namespace dojo::testing
