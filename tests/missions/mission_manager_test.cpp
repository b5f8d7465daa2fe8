/*
 * Exercises the two answers the mission manager derives from stored progress: whether the current
 * stage's missions are met, and whether the level's boss fight is due. Each test writes thresholds
 * straight into the manager's catalogue, picks the current level and stage through the store, and
 * raises flags or stage records through the progress object. The manager is then asked again after
 * each change, so its answer has to follow the stored state at the moment of the call.
 */
#include "missions/mission_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "../progress/progress_fixture.h"
#include "catalogue_builders.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;

// Each threshold with the flag setter that must meet it, written out here rather than taken from
// the game's own table so a mispairing there shows.
struct KindCase {
    const char* name;
    // A pointer to member, applied as stage.*threshold, lets one loop body set the threshold of
    // whichever kind is under test.
    int StageEntry::*threshold;
    void (Progress::*set_flag)();
};
// The failure message about "the other eight flags" relies on there being nine rows here, so a new
// kind changes that text too.
const std::vector<KindCase> kKinds = {
    {"TOTAL_KILL", &StageEntry::lifetime_kills, &Progress::mark_lifetime_kills_mission_met},
    {"ROUND_KILL", &StageEntry::fight_kills, &Progress::mark_fight_kills_mission_met},
    {"TOTAL_GAME_SESSION", &StageEntry::session_fights, &Progress::mark_session_fights_mission_met},
    {"TOTAL_GAME", &StageEntry::lifetime_fights, &Progress::mark_lifetime_fights_mission_met},
    {"ENEMY_1_KILL", &StageEntry::fight_normal_kills,
     &Progress::mark_fight_normal_kills_mission_met},
    {"ENEMY_2_KILL", &StageEntry::fight_green_kills, &Progress::mark_fight_green_kills_mission_met},
    {"ENEMY_3_KILL", &StageEntry::fight_red_kills, &Progress::mark_fight_red_kills_mission_met},
    {"POINT", &StageEntry::fight_points, &Progress::mark_fight_points_mission_met},
    {"COIN", &StageEntry::fight_coins, &Progress::mark_fight_coins_mission_met},
};

class MissionManagerTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        manager_ = &scene_.create("MissionManager").add_component<MissionManager>();
        // Level 0: three stages; level 1: two stages.
        manager_->catalogue.levels = {level_of(3), level_of(2)};
    }
    // Returns a reference into the live catalogue, so an assignment is seen by the manager's next
    // check. The indices must exist: stages 0 to 2 of level 0, and 0 to 1 of level 1.
    StageEntry& stage(int level, int index) {
        return manager_->catalogue.levels[level].stages[index];
    }
    // Writes the indices without checking them, which lets tests select a level or stage that the
    // catalogue does not have.
    void play(int level, int stage_index) {
        store_->set_int("LEVEL3", level);
        store_->set_int("MISSIONLEVEL3", stage_index);
    }

    MissionManager* manager_ = nullptr;
};

TEST_F(MissionManagerTest, CreatedBehaviourIsTheInstance) {
    EXPECT_EQ(MissionManager::instance.get(), manager_);
}

TEST_F(MissionManagerTest, EachMissionIsMetByItsOwnFlagOnly) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // By the end of one round all nine flags are up. Left in place, they would make the next
        // kind's first check true before its own flag is set.
        store_->delete_all();
        stage(0, 0) = StageEntry{};
        stage(0, 0).*kind.threshold = 5;
        EXPECT_FALSE(manager_->stage_missions_met());
        // Rows are told apart by address. Both loops must therefore bind by reference to the same
        // vector; with copies, no row would be recognised as itself.
        for (const KindCase& other : kKinds)
            if (&other != &kind) (prefs_->*other.set_flag)();
        EXPECT_FALSE(manager_->stage_missions_met()) << "the other eight flags do not meet it";
        (prefs_->*kind.set_flag)();
        EXPECT_TRUE(manager_->stage_missions_met());
    }
}

TEST_F(MissionManagerTest, EveryMissionOfTheStageMustBeFlagged) {
    stage(0, 0).fight_points = 1000;
    stage(0, 0).fight_coins = 100;
    prefs_->mark_fight_points_mission_met();
    EXPECT_FALSE(manager_->stage_missions_met()) << "the coins are still missing";
    Progress::fight_coins = 500;  // counters do not count, only flags do
    EXPECT_FALSE(manager_->stage_missions_met());
    prefs_->mark_fight_coins_mission_met();
    EXPECT_TRUE(manager_->stage_missions_met());
    prefs_->clear_stage_missions();
    EXPECT_FALSE(manager_->stage_missions_met()) << "a stage pass deletes the flags";
}

// A stage with no threshold above 0 has nothing left to wait for, so it is met with no flag
// raised.
TEST_F(MissionManagerTest, StageWithoutMissionsIsMet) {
    EXPECT_TRUE(manager_->stage_missions_met());
    stage(0, 0).fight_kills = -3;  // 0 or less: no mission of that kind
    stage(0, 0).fight_coins = 0;
    EXPECT_TRUE(manager_->stage_missions_met());
}

// The flags are not kept per stage. The kill flag stays up while level 1, stage 1 is selected,
// does not stand in for the coins wanted there, and satisfies stage 0 again on return.
TEST_F(MissionManagerTest, ChecksTheStageBeingPlayed) {
    stage(0, 0).fight_kills = 3;
    stage(1, 1).fight_coins = 20;
    prefs_->mark_fight_kills_mission_met();
    play(1, 1);
    EXPECT_FALSE(manager_->stage_missions_met()) << "level 1, stage 1 asks for coins";
    play(0, 0);
    EXPECT_TRUE(manager_->stage_missions_met());
}

TEST_F(MissionManagerTest, IndicesOutsideTheCatalogueAreNeverMet) {
    struct Case {
        int level, stage;
    };
    // The cases sit just outside each bound: level 2 of two, stage 3 of three, stage 2 of two, and
    // -1 for both. No thresholds are set, so a stage inside the catalogue would be met and the
    // false can only come from the index.
    for (const Case& c : std::vector<Case>{{2, 0}, {-1, 0}, {0, 3}, {1, 2}, {0, -1}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stage " << c.stage);
        play(c.level, c.stage);
        EXPECT_FALSE(manager_->stage_missions_met());
    }
    play(2, 0);  // the level index equal to the number of levels: endless play
    // With a record present for level 2, the false answer comes from the level having no catalogue
    // entry, not from a missing record.
    prefs_->mark_stage_passed(2, 0);
    EXPECT_FALSE(manager_->boss_fight_due());
    play(-1, 0);
    EXPECT_FALSE(manager_->boss_fight_due());
}

// Level 0 has three stages, so its boss waits for the record of index 2. Each pass_stage records
// the current stage and moves the index on: 0 to 1, then 1 to 2.
TEST_F(MissionManagerTest, BossIsDueOnceTheLastStageIsRecorded) {
    EXPECT_FALSE(manager_->boss_fight_due());
    prefs_->pass_stage();  // passes stage 0, stage 1 is current
    EXPECT_EQ(prefs_->get_stage(), 1);
    prefs_->pass_stage();
    EXPECT_FALSE(manager_->boss_fight_due()) << "stages 0 and 1 of 3 passed";
    EXPECT_FALSE(prefs_->is_stage_passed(0, 2));
    // The last stage is recorded without moving the stage index past it.
    prefs_->mark_stage_passed(0, 2);
    EXPECT_EQ(prefs_->get_stage(), 2);
    EXPECT_TRUE(manager_->boss_fight_due());
    prefs_->mark_stage_passed(1, 1);
    EXPECT_TRUE(manager_->boss_fight_due()) << "another level's record changes nothing";
}

TEST_F(MissionManagerTest, BossFightOfALevelDependsOnItsOwnLastStage) {
    play(1, 0);
    prefs_->mark_stage_passed(0, 2);
    EXPECT_FALSE(manager_->boss_fight_due());
    prefs_->mark_stage_passed(1, 1);
    EXPECT_TRUE(manager_->boss_fight_due());
    // The level finish puts the next level at stage 0, with no boss due.
    prefs_->clear_stage_missions();
    // Play was on level 1, so this moves to level 2, which equals the number of levels. Both
    // answers must then be false although the stage index is a valid-looking 0.
    prefs_->finish_level();
    prefs_->reset_stage_index();
    EXPECT_FALSE(manager_->boss_fight_due());
    EXPECT_FALSE(manager_->stage_missions_met()) << "level 2 is past the catalogue";
}

// The appended entry gets index 2 and holds no stages. There is no last stage whose record could
// bring the boss, and stage index 0 is already out of range.
TEST_F(MissionManagerTest, LevelWithoutStagesHasNoBossDue) {
    manager_->catalogue.levels.push_back(LevelEntry{});
    play(2, 0);
    EXPECT_FALSE(manager_->boss_fight_due());
    EXPECT_FALSE(manager_->stage_missions_met());
}

}  // namespace
}  // namespace dojo::testing
