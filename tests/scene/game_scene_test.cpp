// The authored scene as a player meets it: its screens and controls, and whole story fights
// started from the main menu.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/autoplayer.h"
#include "arena/arena.h"
#include "arena/arena_generator.h"
#include "enemies/tap_enemy.h"
#include "hero/hero_strike.h"
#include "melee/enemy_ring.h"
#include "melee/hit_controller.h"
#include "melee/melee_enemy.h"
#include "melee/melee_hero.h"
#include "platform/math/math.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "scene/melee_body.h"
#include "scene_fixture.h"

namespace dojo::testing {
namespace {

// Whether every part of a fighter's melee rig carries its body and collider switched on.
bool rig_in_the_world(const platform::GameObject& fighter) {
    // The body is used unchecked, so the fighter passed in has to carry a MeleeBody.
    const auto* body = fighter.get_component<scene::MeleeBody>();
    for (const platform::GameObject* part : body->ragdoll->children()) {
        const auto* b = part->get_component<platform::RigidBody>();
        const auto* c = part->get_component<platform::Collider>();
        // One part without an enabled body or collider settles the answer. A false result
        // therefore says that some part is off, not that all are, and a rig without parts counts
        // as true.
        if (!b || !c || !b->enabled() || !c->enabled()) return false;
    }
    return true;
}

// The screen index a control's object sits in, or -1.
int screen_of(const platform::GameObject& control, const scene::Screens& s) {
    // Climbs from the control itself through its parents and stops at the first object that is a
    // screen, so the nearest enclosing screen is reported.
    for (const platform::GameObject* o = &control; o; o = o->parent())
        for (std::size_t i = 0; i < s.objects.size(); ++i)
            if (s.objects[i] == o) return static_cast<int>(i);
    return -1;
}

// Names alone do not identify a control: MissionButton is expected on screens 0 and 1,
// NextFightButton and MenuButton on 2 and 7. Each entry is therefore matched by name and screen
// together.
TEST_F(SceneTest, EveryNamedControlIsOnItsScreen) {
    build();
    const struct {
        const char* name;
        // Index into Screens::objects, as screen_of() returns it.
        int screen;
    } expected[] = {
        {"StartButton", 0},       {"BattleButton", 0},       {"MissionButton", 0},
        {"LevelsButton", 0},      {"InventoryButton", 0},    {"WeaponButton", 0},
        {"RateButton", 0},        {"BattleMode0Button", 10}, {"BattleMode1Button", 10},
        {"BattleBackButton", 10}, {"MissionButton", 1},      {"MissionBackButton", 3},
        {"NextFightButton", 2},   {"MenuButton", 2},         {"NextFightButton", 7},
        {"MenuButton", 7},        {"OkButton", 4},           {"BossBackButton", 8},
        {"LevelsBackButton", 11}, {"RageButton", 1},
    };
    // One listing serves all the entries, so it has to include controls on screens that are not
    // open.
    const auto controls = platform::Interface::of(scene_)->list_controls();
    for (const auto& e : expected) {
        SCOPED_TRACE(e.name);
        bool found = false;
        for (const auto& c : controls)
            if (c.name == e.name && screen_of(*c.object, game_.screens) == e.screen) found = true;
        EXPECT_TRUE(found) << "on screen " << e.screen;
    }
}

TEST_F(SceneTest, StartUpOpensTheMenuWithTheBalance) {
    // Seeded before build(), so the menu's text must come from the saved balance.
    store_->set_int("COIN3", 240);
    build();
    frames(2);
    EXPECT_EQ(state(), kMainMenu);
    EXPECT_EQ(game_.screens.menu_coin_text->text, "240");
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// Follows a fight nobody plays, from the start event through the walker's arrival to the booked
// loss, timing the last part.
TEST_F(SceneTest, UnansweredEnemyLosesTheStage) {
    build();
    frames(2);
    press("StartButton");
    // Read before the test steps a frame of its own, so the start event has to come with the press
    // and not with the game screen.
    auto story = platform::EventLog::lines("analytics");
    ASSERT_FALSE(story.empty());
    EXPECT_EQ(story.back()["name"], "start_story");
    EXPECT_EQ(story.back()["value"], 0);
    frames(1);
    EXPECT_EQ(state(), kGameScreen);
    EXPECT_FALSE(rig_in_the_world(*game_.hero.root)) << "the hero strikes with his sword alone";

    // Wait for the first enemy to reach the hero, then for the lose screen.
    double arrived = -1.0;
    for (int i = 0; i < 60 * 30 && state() != kLoseScreen; ++i) {
        frames(1);
        // Once an enemy has arrived, the loop only waits for the lose screen. The checks below
        // cover the approach, up to the frame of arrival.
        if (arrived >= 0.0) continue;
        const platform::Vec3 hero = GameManager::instance->hero_root->transform().position();
        for (platform::GameObject* e : game_.enemies->children()) {
            EXPECT_TRUE(e->get_component<platform::RigidBody>()->is_kinematic())
                << "a tap fight's walker is moved by its own approach alone";
            EXPECT_FALSE(rig_in_the_world(*e)) << "its melee rig is left out of the physics";
            // Distance is measured on the ground plane, so a difference in height does not delay
            // the arrival.
            if (std::hypot(e->transform().position().x - hero.x,
                           e->transform().position().z - hero.z) < 1.5f)
                arrived = scene_.time().time();
        }
    }
    ASSERT_GE(arrived, 0.0) << "no enemy arrived";
    ASSERT_EQ(state(), kLoseScreen);
    // Timed from the first frame with an enemy within 1.5 m, so the figure includes what follows
    // its arrival as well as the wait for the screen.
    EXPECT_NEAR(scene_.time().time() - arrived, 3.2, 0.25);
    const auto failed = platform::EventLog::lines("analytics").back();
    EXPECT_EQ(failed["name"], "level_failed");
    EXPECT_EQ(failed["value"], 0);
    EXPECT_EQ(store_->get_int("TOTAL_GAME3"), 1);
    // An unanswered fight may well score 0, which reads the same as no entry; only the key's
    // presence shows that a score was booked.
    EXPECT_TRUE(store_->has_key("totalscore3"));
}

}  // namespace
}  // namespace dojo::testing

namespace dojo::testing {
namespace {

// Separates the two moments of a win: the stage is marked as soon as its last mission is met, and
// the coins are in the balance when the win screen opens.
TEST_F(SceneTest, WonStageIsRecordedAndPaidWhenTheWinScreenOpens) {
    build();
    app::Autoplayer player(scene_, 0);
    // The stage pass records the stage the moment its last mission is met.
    ASSERT_TRUE(autoplay_until(*this, player, 120.0f,
                               [&] { return store_->get_int("MISSION_COMPLETED3-0-0") == 1; }));
    const double met = scene_.time().time();
    ASSERT_TRUE(autoplay_until(*this, player, 10.0f, [&] { return state() == kWinScreen; }));
    // The tolerance of 0.05 s is three frames at 60 a second.
    EXPECT_NEAR(scene_.time().time() - met, 2.2, 0.05);

    const auto fights = platform::EventLog::lines("fight");
    ASSERT_EQ(fights.size(), 1u);
    EXPECT_TRUE(fights[0]["win"].get<bool>());
    EXPECT_EQ(store_->get_int("COIN3"), fights[0]["coins"].get<int>())
        << "paid as the screen opens";
    EXPECT_GT(store_->get_int("COIN3"), 0);
    EXPECT_EQ(store_->get_int("MISSION_COMPLETED3-0-0"), 1);
    // The saved index has moved from 0 to 1, while the event checked below must still name stage
    // 0.
    EXPECT_EQ(store_->get_int("MISSIONLEVEL3"), 1);
    bool completed = false;
    // Each matching event overwrites the flag, so it ends true only if the last one carries value
    // 0.
    for (const auto& l : platform::EventLog::lines("analytics"))
        if (l["name"] == "level_completed") completed = l["value"] == 0;
    EXPECT_TRUE(completed) << "level_completed with the stage just passed";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SceneTest, FinishedLevelStartsWithTheBossIntroduction) {
    store_->set_int("LEVEL3", 0);
    store_->set_int("MISSIONLEVEL3", 3);
    store_->set_int("MISSION_COMPLETED3-0-3", 1);
    build();
    frames(2);
    press("StartButton");
    frames(1);
    EXPECT_EQ(state(), kBossIntroduction);
    // The boss shows as a still model, though a melee boss's body is dynamic in the fight.
    ASSERT_EQ(game_.boss_stage_boss_spot->child_count(), 1u);
    const platform::GameObject& shown = game_.boss_stage_boss_spot->child(0);
    EXPECT_TRUE(shown.get_component<platform::RigidBody>()->is_kinematic());
    // Compared exactly further down: gravity or an approach acting on the model would shift it by
    // then.
    const platform::Vec3 shown_at = shown.transform().position();
    // With the frame already stepped, the introduction must still stand at about 2.42 s and be
    // gone by about 2.62 s, which brackets its length of 2.5 s.
    run_for(2.4f);
    EXPECT_EQ(state(), kBossIntroduction);
    EXPECT_EQ(shown.transform().position(), shown_at);
    run_for(0.2f);
    EXPECT_EQ(state(), kGameScreen);
    const auto events = platform::EventLog::lines("analytics");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["name"], "start_bossfight");
    EXPECT_EQ(events.back()["value"], 0);
    int bosses = 0;
    // Also asks for an enabled MeleeEnemy, so the boss counted is one that takes part in the
    // fight.
    for (platform::GameObject* e : game_.enemies->children())
        if (auto* ai = e->get_component<MeleeEnemy>(); ai && ai->enabled() && ai->is_boss) ++bosses;
    EXPECT_EQ(bosses, 1) << "one boss, fought in melee";
    EXPECT_TRUE(GameManager::fight_running) << "the fight runs once the introduction closes";
}

// Takes one fight through three steps: a runner makes for the sword, a tap sends the hero at it,
// and a runner left alone ends the fight. The sword's position is read once and used throughout.
TEST_F(SceneTest, ProtectToSwordStageDropsEnemiesThatRunAtTheSword) {
    store_->set_int("MISSIONLEVEL3", 2);  // the first GuardSword stage
    build();
    frames(2);
    press("StartButton");
    // Checked before this test steps a frame, so the kind of fight must be settled by the start
    // itself.
    ASSERT_EQ(GameManager::instance->fight_type, GameManager::GuardSword);
    // Wait for a drop-in to land and run.
    TapEnemy* runner = nullptr;
    // Approach is off while an enemy drops in, so the first frame with an approaching walker marks
    // a landing. If several run on that frame, the last one found is taken.
    for (int i = 0; i < 60 * 20 && !runner; ++i) {
        frames(1);
        for (platform::GameObject* e : game_.enemies->children())
            if (auto* w = e->get_component<TapEnemy>(); w && w->approach_enabled) runner = w;
    }
    ASSERT_NE(runner, nullptr);
    const platform::Vec3 sword = GameManager::instance->guarded_sword->transform().position();
    platform::GameObject& enemy = runner->game_object();
    const float before = glm::length(enemy.transform().position() - sword);
    // Half a second, in which the runner must come more than 1 m closer.
    frames(30);
    EXPECT_LT(glm::length(enemy.transform().position() - sword), before - 1.0f);

    // A tap on it dashes the hero at it.
    const auto* camera = platform::Camera::main(scene_);
    ASSERT_NE(camera, nullptr);
    // Aims 0.9 above the enemy's root, at the body rather than the feet. The point is worked out
    // just before the touch, because the runner keeps moving.
    const platform::Vec3 seen =
        camera->world_to_screen_point(enemy.transform().position() + platform::Vec3(0, 0.9f, 0));
    auto* input = platform::Input::of(scene_);
    input->queue_touch_down(50, {seen.x, seen.y});
    frames(1);
    // Same finger number as the touch-down: the pair, one frame apart, makes the tap.
    input->queue_touch_up(50, {seen.x, seen.y});
    frames(20);
    const platform::Vec3 hero = GameManager::instance->hero_root->transform().position();
    // The hero starts this fight by the sword, so more than 2 m between them means that he dashed.
    EXPECT_GT(glm::length(hero - sword), 2.0f) << "the hero left the sword";

    // Left alone, a runner reaches the sword: the centre sinks and 2.2 s later the fight is lost.
    double arrived = -1.0;
    for (int i = 0; i < 60 * 60 && state() == kGameScreen; ++i) {
        frames(1);
        // Only the first arrival is timed, and enemies hidden in the hierarchy are passed over.
        for (platform::GameObject* e : game_.enemies->children())
            if (arrived < 0.0 && e->active_in_hierarchy() &&
                glm::length(e->transform().position() - sword) < 1.5f)
                arrived = scene_.time().time();
    }
    ASSERT_EQ(state(), kLoseScreen);
    ASSERT_GE(arrived, 0.0);
    EXPECT_NEAR(scene_.time().time() - arrived, 2.2, 0.1);
    EXPECT_LT(ArenaGenerator::instance->current_arena->center_piece->transform().position().y,
              -1.0f);
}

TEST_F(SceneTest, EveryThirdFightEndShowsTheHouseAdvert) {
    build();
    for (int fight = 0; fight < 3; ++fight) {
        run_for(1.0f);
        // The first fight opens from the menu, the later ones from the lose screen the previous
        // fight ended on.
        press(fight == 0 ? "StartButton" : "NextFightButton");
        frames(2);
        ASSERT_EQ(state(), kGameScreen);
        for (int i = 0; i < 60 * 30 && state() != kLoseScreen; ++i) frames(1);
        ASSERT_EQ(state(), kLoseScreen);
    }
    int shown = 0;
    // The empty default lets advert lines without an action pass by instead of raising an error.
    for (const auto& l : platform::EventLog::lines("advert"))
        if (l.value("action", "") == "shown") ++shown;
    // Three ends give one advert in all; the count does not say after which of them it came.
    EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace dojo::testing

namespace dojo::testing {

// Off until the ring's attackers land hits in the authored scene (see the hand reach).
// The hero's triggers listen for walls, pieces, heals and enemies: the ground they stand in all
// fight long is left out of their contacts in every arena, and his solid body still meets it.
class ArenaGroundTest : public SceneTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ArenaGroundTest, IsIgnoredByTheHerosTriggersOnly) {
    build();
    // The parameter is the name of the control to press. The story fight starts straight from the
    // menu, while the battles go through start_battle().
    if (std::string(GetParam()) == "StartButton") {
        frames(2);
        press("StartButton");
        frames(2);
    } else {
        start_battle(GetParam());
    }
    Arena* arena = &*ArenaGenerator::instance->current_arena;
    ASSERT_NE(arena, nullptr);
    auto* ground = arena->ground->get_component<platform::Collider>();
    ASSERT_NE(ground, nullptr);
    auto& world = *scene_.module<platform::PhysicsWorld>();
    int triggers = 0;
    for (platform::Collider* c : game_.hero.root->get_components<platform::Collider>()) {
        // Both directions matter: a trigger must ignore the ground, and a solid collider must not,
        // or the hero would lose his footing.
        EXPECT_EQ(world.collision_ignored(*c, *ground), c->is_trigger());
        triggers += c->is_trigger() ? 1 : 0;
    }
    // Without a trigger on the hero, the loop above would say nothing about triggers.
    EXPECT_GT(triggers, 0);
}

INSTANTIATE_TEST_SUITE_P(Fights, ArenaGroundTest,
                         ::testing::Values("StartButton", "BattleMode0Button",
                                           "BattleMode1Button"));

TEST_F(SceneTest, BattleModeZeroIsAMeleeArenaThatEndsWithTheHerosDeath) {
    build();
    start_battle("BattleMode0Button");
    ASSERT_EQ(state(), kGameScreen);
    EXPECT_TRUE(game_.hero.root->get_component<MeleeHero>()->enabled());
    EXPECT_TRUE(game_.screens.attack_button->game_object().active_self());
    EXPECT_TRUE(rig_in_the_world(*game_.hero.root));
    // Gives the ring time to fill before its members are looked at.
    run_for(8.0f);
    // Spawned copies carry the melee set and stand in the ring.
    ASSERT_GT(game_.enemies->child_count(), 0);
    for (platform::GameObject* e : game_.enemies->children()) {
        // A copy carries both the melee and the tap behaviour, and the kind of fight decides which
        // is switched on. Both on at once would have two behaviours steering one enemy.
        EXPECT_TRUE(e->get_component<MeleeEnemy>()->enabled());
        EXPECT_FALSE(e->get_component<TapEnemy>()->enabled());
        EXPECT_TRUE(rig_in_the_world(*e)) << "a melee copy strikes with its rig";
    }
    EXPECT_FALSE(game_.game_manager->enemy_ring->enemies.empty());
    // The hero falls; the fight ends 2 s of real time later on the lose screen.
    auto* hits = game_.hero.root->get_component<HitController>();
    // Limits the wait to 120 s of frames, so a hero who is never brought down fails the check
    // below instead of hanging the test.
    int guard = 0;
    while (!hits->is_dead() && guard++ < 60 * 120) step_frame();
    ASSERT_TRUE(hits->is_dead()) << "the ring's attackers bring the hero down";
    // 1.9 s and then 0.3 s more place the lose screen between 1.9 and 2.2 s after the death.
    run_for(1.9f);
    EXPECT_NE(state(), kLoseScreen);
    run_for(0.3f);
    EXPECT_EQ(state(), kLoseScreen);
}

TEST_F(SceneTest, BattleModeZeroHerosSwingsBringDownTheAttackerAtHand) {
    build();
    start_battle("BattleMode0Button");
    ASSERT_EQ(state(), kGameScreen);
    // The ring's attacker comes to stand at the hero.
    const platform::Transform& hero = game_.hero.root->transform();
    HitController* target = nullptr;
    for (int i = 0; i < 60 * 20 && target == nullptr; ++i) {
        step_frame();
        // An entry's root may be empty, so it is tested before its position is read. Only the
        // entry marked as attacker counts; the others may just stand in the ring.
        for (const auto& e : game_.game_manager->enemy_ring->enemies)
            if (e->attacker && e->root &&
                platform::math::distance(e->root->transform().position(), hero.position()) < 0.6f)
                target = e->root->get_component<HitController>();
    }
    ASSERT_NE(target, nullptr) << "the attacker reaches the hero";
    // Taken before the first swing, as the ceiling the health is held against after each press.
    const int full = target->health;
    // Swings from the attack control, until the attacker falls.
    auto* hero_hits = game_.hero.root->get_component<HitController>();
    int presses = 0;
    // At most 40 presses half a second apart, about 20 s. The hero's own death also ends the loop,
    // since the ring can strike him meanwhile.
    while (!target->is_dead() && !hero_hits->is_dead() && presses++ < 40) {
        press("AttackButton");
        run_for(0.5f);
        EXPECT_LE(target->health, full);
    }
    ASSERT_TRUE(target->is_dead())
        << "health " << target->health << " of " << full << " after " << presses << " presses";
    EXPECT_LE(target->health, 0);
    EXPECT_FALSE(hero_hits->is_dead());
    // Searches the whole ring, because others may have joined or taken the attacker's place during
    // the swings.
    for (const auto& e : game_.game_manager->enemy_ring->enemies)
        EXPECT_NE(e->root.get(), &target->game_object()) << "the dead attacker left the ring";
}

// Reaches the boss through the normal start but ends the fight by hand, so the outcome does not
// hang on how the blows fall.
TEST_F(SceneTest, StoryBossFightIsMeleeAndItsDeathAwardsTheBelt) {
    store_->set_int("LEVEL3", 0);
    store_->set_int("MISSIONLEVEL3", 3);
    store_->set_int("MISSION_COMPLETED3-0-3", 1);
    build();
    frames(2);
    press("StartButton");
    // Outlasts the introduction of about 2.5 s.
    run_for(2.7f);
    ASSERT_EQ(state(), kGameScreen);
    EXPECT_TRUE(game_.hero.root->get_component<MeleeHero>()->enabled());
    ASSERT_EQ(game_.game_manager->enemy_ring->enemies.size(), 1u);
    platform::GameObject* boss = game_.enemies->child_count() ? &game_.enemies->child(0) : nullptr;
    ASSERT_NE(boss, nullptr);
    auto* ai = boss->get_component<MeleeEnemy>();
    ASSERT_TRUE(ai && ai->is_boss);
    // Noted before the death to show that the award takes no coins away from the fight.
    const int coins = ProgressStore::instance->get_fight_coins();
    frames(2);
    // The boss's last hit.
    auto* hits = boss->get_component<HitController>();
    // Health and the lethal mark are set before die(), so that the death finds the state a last
    // blow leaves behind.
    hits->health = 0;
    hits->lethal_hit = true;
    hits->die();
    frames(2);
    EXPECT_EQ(state(), kBeltAward);
    // Beating the boss moves the level from 0 to 1; passing an ordinary stage moves only the stage
    // index.
    EXPECT_EQ(ProgressStore::instance->get_level(), 1);
    EXPECT_GE(ProgressStore::instance->get_fight_coins(), coins);
}

}  // namespace dojo::testing

namespace dojo::testing {
namespace {

TEST_F(SceneTest, EquippedItemsAreOnTheHeroFromStartUp) {
    // Bought and equipped in an earlier run.
    store_->set_string("HEADList", "{\"myItemIds\":[0,2]}");
    // The worn item is one of the owned ids listed above: 2 out of 0 and 2. The weapon below is
    // set up the same way with 3.
    store_->set_int("CURRENT_HEAD", 2);
    store_->set_string("WEAPONList", "{\"myItemIds\":[0,3]}");
    store_->set_int("CURRENT_WEAPON", 3);
    build();
    frames(2);
    ASSERT_EQ(state(), kMainMenu);
    const platform::GameObject* head = game_.hero.root->find_descendant("HeadTarget");
    const platform::GameObject* hand = game_.hero.root->find_descendant("HandTarget_R");
    ASSERT_NE(head, nullptr);
    ASSERT_NE(hand, nullptr);
    // Exactly one child, so no default item is left on the head beside the equipped one.
    ASSERT_EQ(head->child_count(), 1u) << "the head item is worn without opening the inventory";
    // The saved id picks the entry at the same index of the catalogue, and the worn model is named
    // after that entry's template.
    EXPECT_EQ(head->child(0).name(), assets_.heads.items[2].model_template);
    ASSERT_EQ(hand->child_count(), 1u);
    EXPECT_EQ(hand->child(0).name(), assets_.weapons.items[3].model_template);
    EXPECT_TRUE(errors().empty()) << errors().front();
}

TEST_F(SceneTest, AWeaponIsBoughtThroughTheInventoryControlsAndWorn) {
    store_->set_int("COIN3", 80);  // exactly the first weapon's price
    build();
    frames(2);
    press("InventoryButton");
    frames(2);
    ASSERT_EQ(state(), kInventoryScreen);
    // The hero's turn tells which page is open: 160 degrees belongs to the weapon page.
    EXPECT_NEAR(game_.hero.root->transform().local_euler_angles().y, 160.0f, 1e-3f)
        << "the weapon page shows first";
    // The slot has to be chosen first, since the coin button buys whatever is selected.
    press("Slot1");
    frames(1);
    press("CoinButton");
    frames(1);
    // 80 less the price of 80 leaves 0, so a purchase with the exact sum must be accepted.
    EXPECT_EQ(store_->get_int("COIN3"), 0);
    EXPECT_EQ(store_->get_int("CURRENT_WEAPON"), 1);
    // Looks for the digit anywhere in the saved text, which is enough while the ids are as small
    // as here; an id of 10 would match too.
    EXPECT_NE(store_->get_string("WEAPONList").find('1'), std::string::npos);
    const platform::GameObject* hand = game_.hero.root->find_descendant("HandTarget_R");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->child_count(), 1u) << "the bought weapon is in the hand";
    press("InventoryBackButton");
    frames(1);
    EXPECT_EQ(state(), kMainMenu);
    // The scale is taken through all parents, so it also shows that he no longer hangs under
    // anything that resizes him.
    EXPECT_EQ(game_.hero.root->transform().lossy_scale(), platform::Vec3(1.0f))
        << "back in the arena at his authored size";
    EXPECT_TRUE(errors().empty()) << errors().front();
}

}  // namespace
}  // namespace dojo::testing

namespace dojo::testing {
namespace {

TEST_F(SceneTest, RageFromAFullGaugeCountsDownOnTheHud) {
    // 19 saved and one kill make 20, so the gauge fills early in the fight. The value is read from
    // the store, hence the seeding before build().
    store_->set_float("VORR3", 19.0f);  // one kill short of the target of 20
    build();
    app::Autoplayer player(scene_, 0);
    const scene::Screens& s = game_.screens;
    // The gauge fills at the next ordinary kill; the player presses the button at once.
    bool shown_full = false;
    ASSERT_TRUE(autoplay_until(*this, player, 60.0f, [&] {
        // Noted on every frame until rage begins, because the full gauge may show only briefly
        // before the player presses the button.
        if (s.rage_button->game_object().active_in_hierarchy() &&
            s.rage_gauge->fill_amount() == 1.0f)
            shown_full = true;
        return GameManager::instance->rage_mode_on;
    }));
    EXPECT_TRUE(shown_full) << "the button showed with a full gauge";
    ASSERT_TRUE(autoplay_until(*this, player, 30.0f,
                               [] { return GameManager::instance->rage_seconds_left <= 9.4f; }));
    // On the first frame at or below 9.4 s the text is 09: two digits, and not rounded up to 10.
    EXPECT_EQ(s.rage_timer->text, "09");
    ASSERT_TRUE(
        autoplay_until(*this, player, 60.0f, [] { return !GameManager::instance->rage_mode_on; }));
    // The finished timer reads a single 0 and is hidden, unlike the two digits of the running
    // count.
    EXPECT_EQ(s.rage_timer->text, "0");
    EXPECT_FALSE(s.rage_timer->game_object().active_self());
    // The remaining time is set back to its full 20 s when rage ends, ready for the next one, and
    // does not stay at 0.
    EXPECT_EQ(GameManager::instance->rage_seconds_left, 20.0f);
    const auto rage = platform::EventLog::lines("rage");
    // At least two, since play goes on and may log more; the first pair has to be a start followed
    // by its end.
    ASSERT_GE(rage.size(), 2u);
    EXPECT_EQ(rage[0]["action"], "start");
    EXPECT_EQ(rage[1]["action"], "end");
}

}  // namespace
}  // namespace dojo::testing
