/*
 * Checks what a blow does when a striking hand touches a body part, from the first contact to the
 * victim's removal. The usual path is to open an attack state, put the hand into a part with
 * strike(), let two physics steps carry the contact to the hit controllers, then read health,
 * hurt_this_swing, the damage numbers and the ring. A repeat blow needs withdraw() first, so that
 * the next touch is a new contact. The fight flag and the kill counters belong to no character, so
 * hero and enemies share them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "melee_fixture.h"
#include "platform/ui/text.h"

namespace dojo::testing {
namespace {

using platform::Vec3;

class HitTest : public MeleeTest {
  protected:
    void SetUp() override {
        MeleeTest::SetUp();
        // The hero at the origin facing +z, the enemy 1.5 m ahead facing him.
        hero_m_ = make("Hero", true, {0.0f, 0.0f, 0.0f});
        foe_ = make("Foe", false, {0.0f, 0.0f, 1.5f}, 180.0f);
        // The hero is built first because make() gives the ring its target and activates it only
        // for the hero; enemies join after that.
        ring_->add_enemy(0, *foe_.root);
        frames(1, kStep);
    }
    // Health lost, not a number of blows. It is measured from max_health, so a test that changes
    // health first gets a meaningful result only where the maximum moved with it.
    int hits_taken_by(const Melee& m) const { return m.hit->max_health - m.hit->health; }
    void start_dodge() { foe_.hit->start_routine(foe_.hit->dodge()); }
    int live_copies_of(const std::string& name) const {
        int n = 0;
        for (platform::GameObject* o : scene_.roots())
            if (o->name() == name && !o->destroy_pending()) ++n;
        return n;
    }

    Melee hero_m_;
    Melee foe_;
};

TEST_F(HitTest, OneSwingHurtsOnceAndTheNextSwingAgain) {
    swing(hero_m_);
    const int full = foe_.hit->health;
    ASSERT_EQ(full, 60) << "an enemy's health at mission level 0";

    strike(hero_m_, *foe_.torso);
    const int after_first = foe_.hit->health;
    EXPECT_GE(full - after_first, 25);
    EXPECT_LT(full - after_first, 35);
    ASSERT_EQ(hero_m_.hit->hurt_this_swing.size(), 1u);
    EXPECT_EQ(damage_->live_count(), 1) << "the damage is shown";
    frames(12, kStep);
    EXPECT_FLOAT_EQ(foe_.bar->health_bar->fill_amount(), after_first / 60.0f);
    EXPECT_FLOAT_EQ(foe_.bar->trailing_bar->fill_amount(), after_first / 60.0f);

    withdraw(hero_m_);
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(foe_.hit->health, after_first) << "the same swing touched the same victim again";

    withdraw(hero_m_);
    // No new animation is needed here: the 2 s attack state opened by swing() is still playing, so
    // the hero still counts as attacking.
    hero_m_.hit->start_swing();
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty());
    foe_.hit->set_health(100);  // keep it alive through the second hit
    strike(hero_m_, *foe_.torso);
    EXPECT_LT(foe_.hit->health, 100) << "a new swing hurts again";
}

TEST_F(HitTest, AnUnlistedPartNeitherCountsNorUsesUpTheSwing) {
    swing(hero_m_);
    // The leg has a collider and a body like the torso but is missing from body_parts. Had this
    // touch entered the foe in hurt_this_swing, the torso blow below would be refused.
    strike(hero_m_, *foe_.leg);
    EXPECT_EQ(hits_taken_by(foe_), 0);
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty());
    withdraw(hero_m_);
    strike(hero_m_, *foe_.torso);
    EXPECT_GT(hits_taken_by(foe_), 0) << "the listed part is still open to the same swing";
}

TEST_F(HitTest, NoHitsOutsideAnAttackState) {
    GameManager::fight_running = true;
    frames(2, kStep);
    ASSERT_FALSE(hero_m_.fighter->attacking);
    // The hand does reach the torso; the blow is refused because the striker's attacking flag is
    // off, although the fight runs.
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(hits_taken_by(foe_), 0);
}

TEST_F(HitTest, EnemiesNeverHurtEachOtherNorAStrikerItself) {
    Melee other = make("Other", false, {1.5f, 0.0f, 1.5f}, 270.0f);
    ring_->add_enemy(1, *other.root);
    GameManager::fight_running = true;
    other.animator->set_trigger("attack");
    frames(2, kStep);
    ASSERT_TRUE(other.enemy->attacking);
    const int foe_before = foe_.hit->health;
    strike(other, *foe_.torso);
    EXPECT_EQ(foe_.hit->health, foe_before) << "enemy on enemy";
    // A refused contact leaves no entry, so it cannot use up the swing for another victim.
    EXPECT_TRUE(other.hit->hurt_this_swing.empty());

    withdraw(other);
    const int own_before = other.hit->health;
    strike(other, *other.torso);
    EXPECT_EQ(other.hit->health, own_before) << "its own ragdoll";
}

TEST_F(HitTest, TheDeadAndTheDodgingTakeNoHits) {
    swing(hero_m_);
    start_dodge();
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(hits_taken_by(foe_), 0) << "dodging";
    withdraw(hero_m_);
    run_for(1.0f);  // the dodge is over
    EXPECT_FALSE(foe_.hit->dead);
    EXPECT_FALSE(foe_.body->is_kinematic());
    EXPECT_TRUE(foe_.collider->enabled());
}

TEST_F(HitTest, ADeadStrikerLandsNoBlow) {
    swing(hero_m_);
    // The flag is set by hand instead of calling die(), which would also end the fight for the
    // hero; this way the attack state stays open and dead is what refuses the blow.
    hero_m_.hit->dead = true;
    EXPECT_FALSE(hero_m_.hit->can_hit(*foe_.hit));
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(hits_taken_by(foe_), 0);
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty());
}

TEST_F(HitTest, AnEnemyFightingWithTheTapSetIsOutOfTheBlowsReach) {
    foe_.link->enemy = nullptr;  // as a tap fight's copy has it
    swing(hero_m_);
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(hits_taken_by(foe_), 0);
    EXPECT_TRUE(hero_m_.hit->hurt_this_swing.empty());
    EXPECT_EQ(damage_->live_count(), 0);
}

TEST_F(HitTest, AKillingBlowDiesOnceAndStillShoves) {
    swing(hero_m_);
    foe_.hit->set_health(5);
    strike(hero_m_, *foe_.torso);
    // With a blow of 25 to 34, a health of 5 ends between -20 and -29; it is not clamped at 0.
    EXPECT_LT(foe_.hit->health, 0) << "health may fall below 0";
    EXPECT_TRUE(foe_.hit->lethal_hit);
    EXPECT_TRUE(foe_.hit->dead);
    EXPECT_EQ(foe_.blender->current_state(), "dead");
    EXPECT_TRUE(foe_.body->is_kinematic());
    EXPECT_FALSE(foe_.collider->enabled());
    EXPECT_TRUE(ring_->enemies.empty()) << "a dead enemy leaves the ring";
    EXPECT_FALSE(foe_.bar_object->active_self()) << "its health bar is hidden";
    EXPECT_EQ(ProgressStore::fight_kills, 1);
    EXPECT_EQ(ProgressStore::fight_points, 100);
    EXPECT_EQ(hero_m_.fighter->experience, 100) << "the hero's experience is the fight's points";
    // The touched part, limp now, was shoved the way the hand travelled.
    const Vec3 v = foe_.torso->get_component<platform::RigidBody>()->velocity();
    EXPECT_GT(v.z, 1.0f);
    EXPECT_EQ(live_copies_of("HitParticle"), 1) << "the killing blow shows the effect too";

    // A dead victim takes nothing more: the death ran once.
    hero_m_.hit->start_swing();
    withdraw(hero_m_);
    strike(hero_m_, *foe_.torso);
    // start_swing() emptied the victim list, so it is the death that keeps a second kill from
    // being counted.
    EXPECT_EQ(ProgressStore::fight_kills, 1);
}

TEST_F(HitTest, HealthFromAStageAtTheEndOfTheRangeStopsThereInsteadOfWrapping) {
    constexpr int k_highest = std::numeric_limits<int>::max();
    constexpr int k_lowest = std::numeric_limits<int>::min();
    store_->set_int("MISSIONLEVEL3", k_highest);  // as an imported save may hold it
    hero_m_.hit->revive(false);
    EXPECT_EQ(hero_m_.hit->health, k_highest);
    Melee late = make("Late", false, {3.0f, 0.0f, 0.0f});
    ring_->add_enemy(1, *late.root);
    frames(1, kStep);
    EXPECT_EQ(late.hit->health, k_highest);

    swing(hero_m_);
    // One point above the lowest int. A blow of 25 would wrap to 2147483624, near the top; the
    // expected value is one lower than the start, so it also shows that the blow landed.
    foe_.hit->set_health(k_lowest + 1);
    strike(hero_m_, *foe_.torso);
    EXPECT_EQ(foe_.hit->health, k_lowest) << "a hit never wraps health round to the top";
}

TEST_F(HitTest, AHitShovesTheVictimsRootSideways) {
    // The hero as victim: its root stays dynamic while alive, so the shove shows as velocity.
    foe_.animator->set_trigger("attack");
    GameManager::fight_running = true;
    frames(2, kStep);
    const int before = hero_m_.hit->health;
    strike(foe_, *hero_m_.torso);
    EXPECT_LT(hero_m_.hit->health, before);
    const Vec3 v = hero_m_.body->velocity();
    // The hand also drops from height 1.2 to 1.0 on its way, so a y of 0 means the vertical part
    // was left out; gravity is off and adds nothing.
    EXPECT_NEAR(v.y, 0.0f, 1e-4f) << "the root's shove is horizontal";
    EXPECT_LT(v.z, -0.1f) << "the enemy's hand travelled towards -z";
}

TEST_F(HitTest, ASurvivingEnemyIsPulledInFrontOfTheStriker) {
    foe_.root->transform().set_position({0.8f, 0.0f, 1.5f});
    frames(1, kStep);
    swing(hero_m_);
    // 1000 is far more than one blow takes, so the foe lives to be pulled. The assertion below
    // holds only if set_health raises max_health as well: against a maximum of 60 the loss would
    // come out negative.
    foe_.hit->set_health(1000);
    strike(hero_m_, *foe_.torso);
    ASSERT_GT(hits_taken_by(foe_), 0);
    frames(9, kStep);  // 0.2 s of tween from the hit
    // Hero at the origin facing +z: 50 physics steps of 0.02 s ahead is 1 m in front.
    const Vec3 at = foe_.root->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 0.05f);
    EXPECT_NEAR(at.z, 1.0f, 0.05f);
}

TEST_F(HitTest, TheHeroIsNeverPulled) {
    foe_.animator->set_trigger("attack");
    GameManager::fight_running = true;
    frames(2, kStep);
    hero_m_.body->set_velocity({0.0f, 0.0f, 0.0f});
    strike(foe_, *hero_m_.torso);
    ASSERT_LT(hero_m_.hit->health, hero_m_.hit->max_health);
    EXPECT_EQ(scene_.tweens().active_for(hero_m_.root), 0);
    EXPECT_LT(platform::math::magnitude(hero_m_.root->transform().position()), 0.1f);
}

TEST_F(HitTest, DamageShowsRedOnTheHeroAndWhiteOnAnEnemy) {
    // The colour of the number the last hit spawned.
    auto last_number = [&] {
        platform::GameObject* number = nullptr;
        // The loop runs on to the last match instead of stopping at the first, since an older
        // number may still be live: at the second check there are two.
        for (platform::GameObject* o : scene_.roots())
            if (o->name() == "DamageNumber" && !o->destroy_pending()) number = o;
        return number ? number->get_component<platform::Text>()->color : platform::Color{};
    };
    foe_.animator->set_trigger("attack");
    GameManager::fight_running = true;
    frames(2, kStep);
    strike(foe_, *hero_m_.torso);
    ASSERT_EQ(damage_->live_count(), 1);
    const platform::Color on_hero = last_number();
    EXPECT_GT(on_hero.r, 0.8f) << "on the hero";
    EXPECT_LT(on_hero.g, 0.4f);
    EXPECT_LT(on_hero.b, 0.4f);

    withdraw(foe_);
    swing(hero_m_);
    strike(hero_m_, *foe_.torso);
    ASSERT_EQ(damage_->live_count(), 2);
    EXPECT_EQ(last_number(), (platform::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "on the enemy";
}

TEST_F(HitTest, ADeadEnemyFadesGreyThenGoes) {
    swing(hero_m_);
    foe_.hit->set_health(1);
    strike(hero_m_, *foe_.torso);
    ASSERT_TRUE(foe_.hit->dead);
    // The Ref turns empty when the object is destroyed, while the raw pointers in foe_ do not, so
    // nothing in foe_ is read after the last wait.
    platform::Ref<platform::GameObject> gone = foe_.root;
    // 90 steps are 1.8 s: past the 1.5 s at which grey is reached, with alpha still at 1.
    frames(90, kStep);  // 1 s wait, 0.5 s to grey
    const platform::Color c = foe_.mesh->shared_material()->color;
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.a, 1.0f, 1e-3f);
    // The foe was built with this same material, so the fade has to work on one of its own.
    EXPECT_EQ(shared_skin_->color.r, 1.0f) << "other characters' shared material is untouched";
    frames(30, kStep);
    EXPECT_TRUE(gone) << "still there before 2.5 s";
    EXPECT_LT(foe_.mesh->shared_material()->color.a, 1.0f) << "fading out";
    frames(15, kStep);
    EXPECT_FALSE(gone);
}

}  // namespace
}  // namespace dojo::testing
