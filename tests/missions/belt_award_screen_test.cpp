// The belt award: opened by the boss's death, it credits the fight's coins, turns the camera to
// the award, presents the finished level's belt, flies it onto the hero's waist when confirmed
// and returns to the main menu.

#include <gtest/gtest.h>

#include "../shipped_camera_spots.h"
#include "camera/camera_director.h"
#include "game/screen_states.h"
#include "missions/belt_award_screen.h"
#include "missions_fixture.h"
#include "platform/math/math.h"
#include "platform/render/mesh_renderer.h"

namespace dojo::testing {
namespace {

using Progress = ProgressStore;
using platform::Vec3;

// Builds the award screen with a hero, a camera director and a belt already on the pelvis. Tests
// open the award with kill_boss, let time pass with run_for, and then confirm. The delays add up
// across run_for calls, so inserting or changing one shifts the later checks in that test.
class EarnBeltTest : public MissionsTest {
  protected:
    void SetUp() override {
        MissionsTest::SetUp();
        camera_ = &scene_.create("Main Camera");
        camera_->set_tag("MainCamera");
        director_ = &camera_->add_component<CameraDirector>();
        director_->spots = shipped_director_spots();
        director_->follow_target = hero_;
        manager_->camera_director = director_;

        // Away from the origin, so that the move to the centre on opening can be seen.
        hero_->transform().set_position({1.0f, 0.0f, 2.0f});
        pelvis_->transform().set_local_position({0.0f, 1.0f, 0.0f});
        old_belt_ = &scene_.create("OldBelt", pelvis_);

        award_ = &screens_[4]->add_component<BeltAwardScreen>();
        award_->pelvis = pelvis_;
        award_->background = &scene_.create("Bg", screens_[4]);
        award_->shine = &scene_.create("Shine", screens_[4]);
        award_->ok_button = &scene_.create("Ok", screens_[4]);
        award_->award_effect = &scene_.create("Anim2", screens_[4]);
        frames(1);  // the camera's first frame: the menu
    }

    // What the boss's death does: the level is raised, the award opens and is given.
    void kill_boss(int finished_levels) {
        // The progress is set first because it decides which belt is presented. The screen is then
        // opened before present_belt starts the wait for the belt.
        play(finished_levels, 0);
        main_state_->change_state(kBeltAward);
        award_->present_belt();
    }
    bool panel_shown() const {
        return award_->background->active_self() && award_->shine->active_self() &&
               award_->ok_button->active_self();
    }
    // Not the negation of panel_shown: both need the background, shine and button to agree, so a
    // partly shown panel fails either check.
    bool panel_hidden() const {
        return !award_->background->active_self() && !award_->shine->active_self() &&
               !award_->ok_button->active_self();
    }

    platform::GameObject* camera_ = nullptr;
    CameraDirector* director_ = nullptr;
    platform::GameObject* old_belt_ = nullptr;
    BeltAwardScreen* award_ = nullptr;
};

TEST_F(EarnBeltTest, OpeningCreditsTheBossFightsCoinsAndBringsTheHeroToTheCentre) {
    store_->set_int(Progress::kCoinBalance, 200);
    Progress::fight_coins = 150;  // the fight's pick-ups and the level bonus
    // A turned hero makes the reset of its heading visible; SetUp has already moved it off the
    // centre.
    hero_->transform().set_euler_angles({0.0f, 75.0f, 0.0f});
    kill_boss(1);
    EXPECT_EQ(prefs_->get_coin_balance(), 350);
    EXPECT_EQ(Progress::fight_coins, 0) << "credited once: the menu's reset finds nothing left";
    EXPECT_TRUE(panel_hidden());
    // Wherever the boss fell, the award is held where its camera view looks over the hero.
    EXPECT_EQ(hero_->transform().position(), Vec3(0.0f));
    EXPECT_NEAR(hero_->transform().euler_angles().y, 0.0f, 1e-3f);
}

TEST_F(EarnBeltTest, PresentsTheFinishedLevelsBeltInFrontOfTheCamera) {
    kill_boss(1);
    // Times count from kill_boss. The camera is still on the menu view at 0.25 s and on the award
    // view by 0.5 s; the belt is missing at 3.75 s and there at 4 s.
    run_for(0.25f);
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::Menu);
    run_for(0.25f);
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::BeltAward);
    run_for(3.25f);
    EXPECT_EQ(award_->presented_belt, nullptr) << "not before 4 s";
    EXPECT_TRUE(panel_hidden());

    run_for(0.25f);
    ASSERT_TRUE(award_->presented_belt);
    platform::GameObject& belt = *award_->presented_belt;
    const platform::Transform& view = camera_->transform();
    // The belt is expected 0.011 units ahead of the camera, along its view direction.
    const Vec3 expected = view.position() + view.forward() * 0.011f;
    EXPECT_LT(platform::math::distance(belt.transform().position(), expected), 1e-4f);
    // Facing the lens (its knot, at its +z, towards it), its top tipped 25 degrees to it.
    EXPECT_LT(
        platform::math::quat_angle(belt.transform().rotation(),
                                   view.rotation() * platform::math::euler(25.0f, 180.0f, 0.0f)),
        0.01f);
    // Opposite directions would give -1. The 25 degree tip leaves -cos 25 = -0.906, so the bound
    // of -0.9 has little room for a larger tip.
    EXPECT_LT(glm::dot(platform::math::rotate(belt.transform().rotation(), platform::vec3::forward),
                       view.forward()),
              -0.9f);
    // Materials are indexed from 0, so one finished level takes entry 0 and two take entry 1.
    EXPECT_EQ(belt.get_component<platform::MeshRenderer>()->shared_material(), belt_materials_[0]);
    EXPECT_TRUE(panel_shown());
}

TEST_F(EarnBeltTest, ConfirmingFliesTheBeltOntoTheWaistAndReturnsToTheMenu) {
    kill_boss(2);
    run_for(4.0f);
    ASSERT_TRUE(award_->presented_belt);
    platform::GameObject& belt = *award_->presented_belt;
    EXPECT_EQ(belt.get_component<platform::MeshRenderer>()->shared_material(), belt_materials_[1]);
    const Vec3 start = belt.transform().position();
    const Vec3 waist = pelvis_->transform().position();
    // Ensures a real distance to fly; with start and waist close together the half-way check below
    // would prove nothing.
    ASSERT_GT(platform::math::distance(start, waist), 1.0f);

    award_->confirm_belt();
    EXPECT_TRUE(panel_hidden());
    // A step of zero length lets the destroyed objects go without advancing the flight, so the 0.5
    // s below is still exactly half of its 1 s.
    frames(1, 0.0f);  // the end of the frame removes what was destroyed
    EXPECT_EQ(scene_.find("Anim2"), nullptr);
    EXPECT_EQ(scene_.find("OldBelt"), nullptr) << "the belt worn so far goes";

    run_for(0.5f);
    EXPECT_LT(platform::math::distance(belt.transform().position(),
                                       platform::math::lerp(start, waist, 0.5f)),
              1e-3f)
        << "a linear flight";
    // In flight the belt has no parent; it joins the pelvis on arrival.
    EXPECT_EQ(belt.parent(), nullptr);

    run_for(0.5f);
    EXPECT_LT(platform::math::distance(belt.transform().position(), waist), 1e-4f);
    ASSERT_EQ(belt.parent(), pelvis_) << "worn from now on";
    EXPECT_LT(platform::math::quat_angle(belt.transform().local_rotation(),
                                         platform::identity_rotation()),
              0.01f)
        << "round the waist as a worn belt sits";
    EXPECT_EQ(main_state_->current_state(), kBeltAward);

    // The belt landed 1 s after confirming. At 1.75 s the award is still open, and at 2 s the menu
    // has taken over.
    run_for(0.75f);
    EXPECT_EQ(main_state_->current_state(), kBeltAward);
    run_for(0.25f);
    EXPECT_EQ(main_state_->current_state(), kMainMenu) << "the menu, 1 s after the belt is on";
    EXPECT_EQ(director_->current_mode, CameraDirector::Mode::Menu);
    EXPECT_FLOAT_EQ(scene_.time().time_scale(), 1.0f);
    EXPECT_EQ(belt.parent(), pelvis_);
}

TEST_F(EarnBeltTest, ASecondAwardCompletesWithoutTheEffectOfTheFirst) {
    kill_boss(1);
    run_for(4.0f);
    award_->confirm_belt();
    // Covers the 1 s flight and the 1 s wait before the menu.
    run_for(2.0f);
    ASSERT_EQ(main_state_->current_state(), kMainMenu);
    // This belt is now the worn one, so the second award has to replace it. It stays alive until
    // the second confirm, so its address cannot be reused by the new belt and comparing the two
    // pointers is meaningful.
    platform::GameObject* first = award_->presented_belt.get();

    // Drops earlier messages so that the error count below covers the second award alone.
    log_->clear();
    kill_boss(2);
    run_for(4.0f);
    ASSERT_TRUE(award_->presented_belt);
    platform::GameObject* second = award_->presented_belt.get();
    ASSERT_NE(second, first);
    // The first confirm destroyed the award effect, so this one has to finish without it and log
    // no error.
    award_->confirm_belt();
    run_for(2.0f);
    EXPECT_EQ(log_->count(platform::LogLevel::Error), 0);
    EXPECT_EQ(main_state_->current_state(), kMainMenu);
    // Both the count and the identity matter: one child could also be the first belt left in
    // place.
    ASSERT_EQ(live_children(*pelvis_).size(), 1u) << "one belt worn";
    EXPECT_EQ(live_children(*pelvis_)[0], second);
}

}  // namespace
}  // namespace dojo::testing
