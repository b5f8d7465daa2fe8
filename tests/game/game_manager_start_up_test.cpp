// The game manager from its creation through its first frame: the belt on the hero, the zeroed
// fight, and the push-message log lines.

#include <gtest/gtest.h>

#include "../table_case.h"
#include "game_fixture.h"

namespace dojo::testing {
namespace {

using platform::LogLevel;

// Follows the manager from its creation in the fixture's setup through its first frame, and in one
// test past its destruction. The created hook has already run when a test begins, so its effects
// are read without stepping. Stored levels and fight values are set before the first frame, which
// hangs the belt, zeroes the fight and subscribes to push messages. Results are read from the
// pelvis's children, the statics and the captured log.
TEST_F(GameTest, CreatedHidesTheBossPanelAndPublishesTheManager) {
    EXPECT_EQ(GameManager::instance.get(), manager_);
    EXPECT_FALSE(manager_->battle_mode);
    EXPECT_FALSE(boss_panel_->active_self());
    EXPECT_EQ(manager_->boss_health_text->text, "0");
    // Fresh sequences: a sword hit may kill mySequence from the very first frame.
    EXPECT_TRUE(manager_->hit_sequence.is_active());
    EXPECT_TRUE(manager_->unused_sequence.is_active());
}

struct BeltCase : test_tables::Named {
    int level;
    // Levels count from 1 and materials from 0, so level 3 wears index 2, the orange one.
    int material;  // index into the belt materials, -1: no belt
};

class BeltOnFirstFrame : public GameTest, public ::testing::WithParamInterface<BeltCase> {};

TEST_P(BeltOnFirstFrame, TheEarnedBeltSitsOnThePelvis) {
    const BeltCase c = GetParam();
    store_->set_int("LEVEL3", c.level);
    frames(1);

    if (c.material < 0) {
        EXPECT_EQ(pelvis_->child_count(), 0u);
        // Without a belt there is no child to fetch, so the checks below cannot run.
        return;
    }
    ASSERT_EQ(pelvis_->child_count(), 1u);
    platform::GameObject& copy = pelvis_->child(0);
    EXPECT_FALSE(copy.is_template());
    // The template sits at a height of 7, so zero shows that the copy was moved onto the pelvis.
    EXPECT_EQ(copy.transform().local_position(), platform::vec3::zero);
    auto* renderer = copy.get_component<platform::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->shared_material(), belt_materials_[c.material]);
    // The template keeps its own look for later belt awards.
    EXPECT_EQ(belt_->get_component<platform::MeshRenderer>()->shared_material()->name,
              "belt template");
}

INSTANTIATE_TEST_SUITE_P(Levels, BeltOnFirstFrame,
                         ::testing::Values(BeltCase{"NoBeltYet", 0, -1},
                                           BeltCase{"FirstBelt", 1, 0},
                                           BeltCase{"ThirdBelt", 3, 2}),
                         ::testing::PrintToStringParamName());

TEST_F(GameTest, BeltWithoutRendererIsStillWorn) {
    platform::GameObject& plain = scene_.create_template("PlainBelt");
    manager_->belt_template = &plain;
    // Level 2 has a material, but this belt has no renderer to take it; the belt is hung all the
    // same and no error is logged.
    store_->set_int("LEVEL3", 2);
    frames(1);
    ASSERT_EQ(pelvis_->child_count(), 1u);
    EXPECT_EQ(pelvis_->child(0).name(), "PlainBelt");
    EXPECT_EQ(log_->count(LogLevel::Error), 0);
}

TEST_F(GameTest, LevelPastTheMaterialsNamesTheLevel) {
    // Three materials cover levels 1 to 3, so level 4 would need index 3, one past the end. The
    // belt is still hung, and the error names the level.
    store_->set_int("LEVEL3", 4);
    frames(1);
    EXPECT_EQ(pelvis_->child_count(), 1u);
    EXPECT_EQ(log_->count(LogLevel::Error, "no belt material for level 4"), 1);
}

TEST_F(GameTest, FirstFrameZeroesTheFight) {
    ProgressStore::fight_points = 70;
    ProgressStore::fight_coins = 3;
    // Static, like the points and coins, so a raised flag would carry over into a new scene if the
    // first frame did not lower it.
    GameManager::fight_running = true;
    frames(1);
    EXPECT_EQ(ProgressStore::fight_points, 0);
    EXPECT_EQ(ProgressStore::fight_coins, 0);
    EXPECT_EQ(manager_->score_text->text, "0 p");
    EXPECT_FALSE(GameManager::fight_running);
}

TEST_F(GameTest, PushMessagesAreLoggedWithoutTheToken) {
    // Subscribed on the first frame, not before.
    push_->inject_token("before-first-frame");
    EXPECT_EQ(log_->count(LogLevel::Info, "Registration Token"), 0);

    frames(1);
    push_->inject_token("tok-SECRET-4242");
    EXPECT_EQ(log_->count(LogLevel::Info, "Received Registration Token."), 1);
    // Searches every captured line at any level, not just the registration line.
    for (const auto& line : log_->lines())
        EXPECT_EQ(line.text.find("tok-SECRET-4242"), std::string::npos) << line.text;

    platform::PushMessage message;
    message.from = "news@dojo.example";
    message.body = "a new belt awaits";
    push_->inject_message(message);
    EXPECT_EQ(log_->count(LogLevel::Info, "Received a new message from: news@dojo.example"), 1);
}

TEST_F(GameTest, DestroyedManagerLeavesThePushService) {
    frames(1);
    EXPECT_EQ(push_->subscription_count(), 2u);
    scene_.destroy(manager_->game_object());
    // Destruction takes effect with the frame, and both subscriptions must be gone by then, or the
    // message below would reach a manager that no longer exists.
    frames(1);
    EXPECT_EQ(push_->subscription_count(), 0u);
    push_->inject_message({"late@dojo.example", "", "", {}});
    // The text stops before the sender, so a line from any address would be counted.
    EXPECT_EQ(log_->count(LogLevel::Info, "Received a new message from: "), 0);
}

}  // namespace
}  // namespace dojo::testing
