#include "missions/mission_manager.h"

#include <gtest/gtest.h>

#include <vector>

#include "../progress/progress_fixture.h"
#include "catalogue_builders.h"

namespace dojo::testing {
namespace {

using P = PlayerPreferences;

// Each threshold with the flag setter that must meet it, written out here rather than taken from
// the game's own table so a mispairing there shows.
struct KindCase {
    const char* name;
    int InventoryItem::*threshold;
    void (P::*set_flag)();
};
const std::vector<KindCase> kKinds = {
    {"TOTAL_KILL", &InventoryItem::TOTAL_KILL, &P::SetTotalKillCompleted},
    {"ROUND_KILL", &InventoryItem::ROUND_KILL, &P::SetRoundKillCompleted},
    {"TOTAL_GAME_SESSION", &InventoryItem::TOTAL_GAME_SESSION, &P::SetTotalGameSessionCompleted},
    {"TOTAL_GAME", &InventoryItem::TOTAL_GAME, &P::SetTotalGameCompleted},
    {"ENEMY_1_KILL", &InventoryItem::ENEMY_1_KILL, &P::SetEnemy1KillCompleted},
    {"ENEMY_2_KILL", &InventoryItem::ENEMY_2_KILL, &P::SetEnemy2KillCompleted},
    {"ENEMY_3_KILL", &InventoryItem::ENEMY_3_KILL, &P::SetEnemy3KillCompleted},
    {"POINT", &InventoryItem::POINT, &P::SetPointCompleted},
    {"COIN", &InventoryItem::COIN, &P::SetCoinCompleted},
};

class MissionManagerTest : public ProgressTest {
  protected:
    void SetUp() override {
        ProgressTest::SetUp();
        manager_ = &scene_.create("MissionManager").add_component<MissionManager>();
        // Level 0: three stages; level 1: two stages.
        manager_->missions.itemList = {level_of(3), level_of(2)};
    }
    InventoryItem& stage(int level, int index) {
        return manager_->missions.itemList[level].itemList[index];
    }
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
        store_->delete_all();
        stage(0, 0) = InventoryItem{};
        stage(0, 0).*kind.threshold = 5;
        EXPECT_FALSE(manager_->checkMission());
        for (const KindCase& other : kKinds)
            if (&other != &kind) (prefs_->*other.set_flag)();
        EXPECT_FALSE(manager_->checkMission()) << "the other eight flags do not meet it";
        (prefs_->*kind.set_flag)();
        EXPECT_TRUE(manager_->checkMission());
    }
}

TEST_F(MissionManagerTest, EveryMissionOfTheStageMustBeFlagged) {
    stage(0, 0).POINT = 1000;
    stage(0, 0).COIN = 100;
    prefs_->SetPointCompleted();
    EXPECT_FALSE(manager_->checkMission()) << "the coins are still missing";
    P::COIN = 500;  // counters do not count, only flags do
    EXPECT_FALSE(manager_->checkMission());
    prefs_->SetCoinCompleted();
    EXPECT_TRUE(manager_->checkMission());
    prefs_->resetMission();
    EXPECT_FALSE(manager_->checkMission()) << "a stage pass deletes the flags";
}

TEST_F(MissionManagerTest, StageWithoutMissionsIsMet) {
    EXPECT_TRUE(manager_->checkMission());
    stage(0, 0).ROUND_KILL = -3;  // 0 or less: no mission of that kind
    stage(0, 0).COIN = 0;
    EXPECT_TRUE(manager_->checkMission());
}

TEST_F(MissionManagerTest, ChecksTheStageBeingPlayed) {
    stage(0, 0).ROUND_KILL = 3;
    stage(1, 1).COIN = 20;
    prefs_->SetRoundKillCompleted();
    play(1, 1);
    EXPECT_FALSE(manager_->checkMission()) << "level 1, stage 1 asks for coins";
    play(0, 0);
    EXPECT_TRUE(manager_->checkMission());
}

TEST_F(MissionManagerTest, IndicesOutsideTheCatalogueAreNeverMet) {
    struct Case {
        int level, stage;
    };
    for (const Case& c : std::vector<Case>{{2, 0}, {-1, 0}, {0, 3}, {1, 2}, {0, -1}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", stage " << c.stage);
        play(c.level, c.stage);
        EXPECT_FALSE(manager_->checkMission());
    }
    play(2, 0);  // the level index equal to the number of levels: endless play
    prefs_->SetMissionCompleted(2, 0);
    EXPECT_FALSE(manager_->checkBelt());
    play(-1, 0);
    EXPECT_FALSE(manager_->checkBelt());
}

TEST_F(MissionManagerTest, BossIsDueOnceTheLastStageIsRecorded) {
    EXPECT_FALSE(manager_->checkBelt());
    prefs_->SetMissionLevel();  // passes stage 0, stage 1 is current
    EXPECT_EQ(prefs_->GetMissionLevel(), 1);
    prefs_->SetMissionLevel();
    EXPECT_FALSE(manager_->checkBelt()) << "stages 0 and 1 of 3 passed";
    EXPECT_FALSE(prefs_->GetMissionCompleted(0, 2));
    // The last stage is recorded without moving the stage index past it.
    prefs_->SetMissionCompleted(0, 2);
    EXPECT_EQ(prefs_->GetMissionLevel(), 2);
    EXPECT_TRUE(manager_->checkBelt());
    prefs_->SetMissionCompleted(1, 1);
    EXPECT_TRUE(manager_->checkBelt()) << "another level's record changes nothing";
}

TEST_F(MissionManagerTest, BossFightOfALevelDependsOnItsOwnLastStage) {
    play(1, 0);
    prefs_->SetMissionCompleted(0, 2);
    EXPECT_FALSE(manager_->checkBelt());
    prefs_->SetMissionCompleted(1, 1);
    EXPECT_TRUE(manager_->checkBelt());
    // The level finish puts the next level at stage 0, with no boss due.
    prefs_->resetMission();
    prefs_->SetLevel();
    prefs_->ResetMISSION();
    EXPECT_FALSE(manager_->checkBelt());
    EXPECT_FALSE(manager_->checkMission()) << "level 2 is past the catalogue";
}

TEST_F(MissionManagerTest, LevelWithoutStagesHasNoBossDue) {
    manager_->missions.itemList.push_back(InventoryMissionList{});
    play(2, 0);
    EXPECT_FALSE(manager_->checkBelt());
    EXPECT_FALSE(manager_->checkMission());
}

}  // namespace
}  // namespace dojo::testing
