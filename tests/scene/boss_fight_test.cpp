// The story's boss fight, fought in melee by the built-in player through the real controls.

#include <algorithm>
#include <set>
#include <string>

#include "app/autoplayer.h"
#include "melee/enemy_ring.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "missions/belt_award_screen.h"
#include "scene/screens.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Boss tests write the story progress straight into the store and then build the scene, so the
// boss is the first story fight and no earlier stage has to be played. Results are read back from
// the same store and from the event log.
class BossFightTest : public SceneTest {
  protected:
    // Level `level` with its last stage recorded: the next fight is its boss.
    void boss_due(int level, int stages) {
        // For boss_due(0, 4) this stores level 0, stage 3 and the key MISSION_COMPLETED3-0-3 as 1.
        // Levels and stages count from zero here, so the last of four stages is 3.
        store_->set_int("LEVEL3", level);
        store_->set_int("MISSIONLEVEL3", stages - 1);
        store_->set_int(
            "MISSION_COMPLETED3-" + std::to_string(level) + "-" + std::to_string(stages - 1), 1);
    }
    // The last matching line wins when a name was logged more than once, and -1 means that none
    // was logged.
    int analytics_value(const char* name) const {
        int value = -1;
        for (const auto& l : platform::EventLog::lines("analytics"))
            if (l["name"] == name) value = l["value"];
        return value;
    }
};

TEST_F(BossFightTest, BossBeatenBySwingsAwardsTheBeltAndTheNextLevel) {
    boss_due(0, 4);
    build();
    app::Autoplayer player(scene_, 0);
    ASSERT_TRUE(autoplay_until(*this, player, 5.0f, [&] { return state() == kGameScreen; }));
    const int coins = store_->get_int("COIN3");
    platform::GameObject* boss = nullptr;
    for (platform::GameObject* e : game_.enemies->children())
        if (auto* ai = e->get_component<MeleeEnemy>(); ai && ai->is_boss) boss = e;
    ASSERT_NE(boss, nullptr);
    // The boss's health is set on its first frame, so it is read only after frames have run.
    frames(2);
    auto* boss_hits = boss->get_component<HitController>();
    const int full = boss_hits->health;
    // The 3 is the stage that boss_due(0, 4) stored, which gives 900.
    EXPECT_EQ(full, 3 * 200 + 300) << "the boss's health from the stage reached";

    // Coins picked up in the fight (pieces broken by blows) go to the balance with the bonus.
    int picked_up = 0;
    // The highest count seen is kept, because the fight's own counter may be cleared when the
    // fight ends. It is sampled before the state is tested, so the frame that opens the award is
    // counted too.
    ASSERT_TRUE(autoplay_until(*this, player, 90.0f,
                               [&] {
                                   picked_up = std::max(picked_up, ProgressStore::fight_coins);
                                   return state() == kBeltAward;
                               }))
        << "the boss still has " << boss_hits->health << " of " << full;
    EXPECT_EQ(analytics_value("Belt"), 1);
    EXPECT_EQ(store_->get_int("COIN3"), coins + picked_up) << "level 0 pays 0 x 100";
    EXPECT_EQ(store_->get_int("LEVEL3"), 1);
    EXPECT_EQ(store_->get_int("LEVEL_COMPLETED30"), 1);
    // Winning the boss moves the level up by one and starts its stages again from zero.
    EXPECT_EQ(store_->get_int("MISSIONLEVEL3"), 0);

    ASSERT_TRUE(autoplay_until(*this, player, 10.0f, [&] { return state() == kMainMenu; }))
        << "OkButton closes the award";
    const platform::GameObject* pelvis =
        game_.screens.objects[kBeltAward]->get_component<BeltAwardScreen>()->pelvis.get();
    ASSERT_NE(pelvis, nullptr);
    EXPECT_GE(pelvis->child_count(), 1u) << "the belt is on the hero";

    // Each thing the player sees happen in a boss fight is heard too.
    std::set<std::string> heard;
    for (const auto& l : platform::EventLog::lines("sound")) heard.insert(l["name"]);
    for (const char* name : {"boss_intro", "swing", "enemy_swing", "hit", "kill", "belt_award",
                             "click", "fight_music"})
        EXPECT_TRUE(heard.contains(name)) << "no \"" << name << "\" sound";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(BossFightTest, BattleAfterALostBossFightRingsOnlyItsOwnEnemies) {
    boss_due(1, 5);
    build();
    frames(2);
    press("StartButton");
    run_for(3.0f);
    ASSERT_EQ(state(), kGameScreen);
    auto* hero = game_.hero.root->get_component<HitController>();
    // The hero is killed directly instead of waiting for the boss to land enough blows; health and
    // the lethal flag are set before die() so that he is in the state of a fighter struck dead.
    hero->health = 0;
    hero->lethal_hit = true;
    hero->die();
    for (int i = 0; i < 600 && state() != kLoseScreen; ++i) frames(1);
    ASSERT_EQ(state(), kLoseScreen);
    run_for(1.0f);
    press("MenuButton");
    run_for(1.0f);
    press("BattleButton");
    run_for(1.0f);
    press("BattleMode0Button");
    run_for(8.0f);
    const auto& ring = game_.game_manager->enemy_ring->enemies;
    ASSERT_FALSE(ring.empty()) << "the battle's spawner fills the ring";
    for (const auto& e : ring) {
        // This must stop the test, since the next line goes through root.
        ASSERT_TRUE(e->root) << "a record of a fighter that is gone";
        EXPECT_FALSE(e->root->get_component<MeleeEnemy>()->is_boss);
    }
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(BossFightTest, TheBuiltInPlayerBooksTheBossWithItsOwnCoinsAndCountsFromOne) {
    boss_due(1, 5);  // the second level's boss, whose death pays 100 coins
    build();
    const int balance = store_->get_int("COIN3");
    app::Autoplayer player(scene_, 0);
    // Waiting for a second record lets the text for the following fight be checked too, but by
    // then the store holds the pay of both fights. The second fight's coins are therefore taken
    // off below: a balance going from 0 to 150 with 20 from the second leaves 130 for the boss.
    ASSERT_TRUE(
        autoplay_until(*this, player, 120.0f, [&] { return player.records().size() == 2; }));
    const app::FightRecord& boss = player.records()[0];
    EXPECT_EQ(boss.mode, "boss");
    EXPECT_TRUE(boss.won);
    EXPECT_EQ(boss.coins, store_->get_int("COIN3") - balance - player.records()[1].coins)
        << "what the fight itself paid";
    EXPECT_GE(boss.coins, 100);
    // A result of 0 from rfind with position 0 means the text begins with that prefix. Stored
    // level 1 is printed as level 2.
    EXPECT_EQ(app::Autoplayer::describe_fight(boss, 1).rfind("fight 1: boss level 2 won, ", 0), 0u)
        << app::Autoplayer::describe_fight(boss, 1);
    // The next fight is the third level's first stage.
    EXPECT_EQ(app::Autoplayer::describe_fight(player.records()[1], 2)
                  .rfind("fight 2: story level 3 stage 1 ", 0),
              0u)
        << app::Autoplayer::describe_fight(player.records()[1], 2);
    EXPECT_NE(player.summary().find("now at level 3 stage "), std::string::npos)
        << player.summary();
}

TEST_F(BossFightTest, AfterAFightLongEnoughToTireThePlayerStillFightsTheBoss) {
    boss_due(0, 4);
    build();
    app::Autoplayer player(scene_, 0);
    // A guard-the-sword battle played until the player tires of it and lets it go.
    start_battle("BattleMode1Button");
    ASSERT_TRUE(autoplay_until(*this, player, 400.0f, [&] { return !player.records().empty(); }));
    EXPECT_GT(player.records()[0].sim_seconds, 180.0);
    // The boss fight comes next, and the player goes at the boss.
    HitController* boss = nullptr;
    // The search runs again on each check because the boss appears only once its fight has been
    // opened. Requiring health above zero also waits for its first frame, so the full value read
    // next is the real one.
    ASSERT_TRUE(autoplay_until(*this, player, 30.0f, [&] {
        for (platform::GameObject* e : game_.enemies->children())
            if (auto* ai = e->get_component<MeleeEnemy>(); ai && ai->is_boss)
                boss = e->get_component<HitController>();
        return boss != nullptr && boss->health > 0 && state() == kGameScreen;
    }));
    const int full = boss->health;  // set on the boss's first frame
    // The outcome is left to the check below, which fails if the time runs out without a blow
    // landing.
    autoplay_until(*this, player, 15.0f, [&] { return boss->health < full; });
    EXPECT_LT(boss->health, full) << "the boss took blows";
}

TEST_F(BossFightTest, BattleKillsNeverPassTheStoryStage) {
    build();  // story stage 0 asks for 3 kills in a fight
    frames(2);
    press("BattleButton");
    frames(1);
    press("BattleMode0Button");
    int kills = 0;
    // Four kills are one more than the stage asks for, so a battle that counted towards the story
    // would have passed it. The loop allows 3600 frames for enough enemies to arrive.
    for (int i = 0; i < 60 * 60 && kills < 4; ++i) {
        frames(1);
        for (const auto& e : game_.game_manager->enemy_ring->enemies) {
            auto* hits = e->root->get_component<HitController>();
            // A dead enemy can still be in the ring, and counting it again would reach four with
            // fewer real kills.
            if (!hits || hits->is_dead()) continue;
            hits->health = 0;
            hits->lethal_hit = true;
            hits->die();
            ++kills;
            // One kill a frame: the loop over the ring is left right after die(), so it does not
            // go on over a list that the death may have changed.
            break;
        }
    }
    ASSERT_EQ(kills, 4);
    // Time for a win to show itself, had the kills ended the fight.
    run_for(3.0f);
    EXPECT_EQ(state(), kGameScreen) << "the battle goes on";
    EXPECT_EQ(store_->get_int("MISSION_COMPLETED3-0-0"), 0);
    EXPECT_TRUE(platform::EventLog::lines("fight").empty());
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace dojo::testing
