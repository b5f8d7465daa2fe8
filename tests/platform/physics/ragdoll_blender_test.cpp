/*
 * Checks a RagdollBlender on a four-bone figure above a floor: bones held kinematic in the
 * "default" state, falling while joined in "dead", and easing back into an animated pose. SetUp
 * creates the bones parent first and then adds the blender, which finds them below its object; the
 * tests switch state with blend_to, run frames and measure how far apart neighbouring pivots are.
 * A joint that fails shows as a changed pivot distance, and neighbours knocking into each other
 * show up in the shared journal.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"
#include "platform/physics/ragdoll_blender.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Stands in for the animation: puts every bone back in its rest pose each frame.
class RestPose : public Cloneable<RestPose, Behaviour> {
  public:
    std::vector<std::pair<GameObject*, Vec3>> rest;

  protected:
    // Overwrites the full local pose each frame, so a bone seen away from its rest pose while this
    // runs was put there by the blender.
    void on_after_update() override {
        for (auto& [bone, local] : rest) {
            bone->transform().set_local_position(local);
            bone->transform().set_local_rotation(identity_rotation());
        }
    }
};

class RagdollTest : public PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        static_box("floor", {0.0f, -0.5f, 0.0f}, {20.0f, 1.0f, 20.0f});
        hero_ = &scene_.create("hero");
        hero_->transform().set_position({0.0f, 0.0f, 0.0f});
        GameObject& rig = scene_.create("Ragdoll", hero_);
        // Pivots stack up in world y: pelvis 1.0, spine 1.4, head 1.8. The arm branches off the
        // spine at y = 1.7 and points along x.
        pelvis_ = &bone("pelvis", rig, {0.0f, 1.0f, 0.0f}, 1);
        spine_ = &bone("spine", *pelvis_, {0.0f, 0.4f, 0.0f}, 1);
        head_ = &bone("head", *spine_, {0.0f, 0.4f, 0.0f}, 1);
        arm_ = &bone("arm", *spine_, {0.15f, 0.3f, 0.0f}, 0);
        blender_ = &hero_->add_component<RagdollBlender>();
        listen_ = &pelvis_->add_component<ContactLog>(&journal_, "pelvis");
        spine_->add_component<ContactLog>(&journal_, "spine");
    }

    // A capsule bone reaching 0.4 m from its pivot along `axis`, with a kinematic body.
    GameObject& bone(std::string name, GameObject& parent, Vec3 local, int axis) {
        GameObject& o = scene_.create(name, &parent);
        o.transform().set_local_position(local);
        Vec3 centre(0.0f);
        // Half the height of 0.4 shifts the capsule so that it starts at the pivot. For pelvis and
        // spine the far end is then where the next bone up has its pivot.
        centre[axis] = 0.2f;
        o.add_component<CapsuleCollider>(0.08f, 0.4f, axis, centre);
        o.add_component<RigidBody>().set_mass(5.0f);
        rest_.emplace_back(&o, local);
        return o;
    }
    RigidBody& body(GameObject* o) { return *o->get_component<RigidBody>(); }
    float gap(GameObject* a, GameObject* b) {
        return glm::length(a->transform().position() - b->transform().position());
    }

    GameObject* hero_ = nullptr;
    GameObject *pelvis_ = nullptr, *spine_ = nullptr, *head_ = nullptr, *arm_ = nullptr;
    RagdollBlender* blender_ = nullptr;
    ContactLog* listen_ = nullptr;
    std::vector<std::string> journal_;
    std::vector<std::pair<GameObject*, Vec3>> rest_;
};

TEST_F(RagdollTest, FindsItsBonesAndHoldsThemKinematicByDefault) {
    EXPECT_EQ(blender_->root_bone(), &body(pelvis_));
    EXPECT_THAT(blender_->bones(),
                ElementsAre(&body(pelvis_), &body(spine_), &body(head_), &body(arm_)));
    EXPECT_EQ(blender_->parent_bone(body(head_)), &body(spine_));
    EXPECT_EQ(blender_->parent_bone(body(arm_)), &body(spine_));
    EXPECT_EQ(blender_->parent_bone(body(pelvis_)), nullptr);
    EXPECT_EQ(blender_->current_state(), "default");
    // The fixture does not make the bodies kinematic; the blender has to do it for its starting
    // state.
    for (RigidBody* b : blender_->bones()) EXPECT_TRUE(b->is_kinematic());

    const Vec3 head_at = head_->transform().position();
    frames(60);
    EXPECT_EQ(head_->transform().position(), head_at) << "kinematic bones do not fall";
    // Neighbouring bones overlap at their joints without reporting it.
    EXPECT_EQ(count_of(journal_, "pelvis:hit:spine"), 0);
    EXPECT_EQ(count_of(journal_, "spine:hit:pelvis"), 0);
}

TEST_F(RagdollTest, DeadBonesFallLimpButStayJoined) {
    frames(2);
    blender_->blend_to("dead");
    EXPECT_EQ(blender_->current_state(), "dead");
    for (RigidBody* b : blender_->bones()) {
        EXPECT_FALSE(b->is_kinematic());
        EXPECT_TRUE(b->use_gravity());
    }
    // The largest error over all 180 frames is kept, since a joint could stretch on impact and
    // recover before the end. The arm's rest distance is sqrt(0.15² + 0.3²) ≈ 0.335.
    float worst = 0.0f;
    for (int i = 0; i < 180; ++i) {
        frames(1);
        worst = std::max({worst, std::abs(gap(pelvis_, spine_) - 0.4f),
                          std::abs(gap(spine_, head_) - 0.4f),
                          std::abs(gap(spine_, arm_) - glm::length(Vec3(0.15f, 0.3f, 0.0f)))});
    }
    EXPECT_LT(worst, 0.05f) << "joined bones keep their distance";
    EXPECT_LT(head_->transform().position().y, 0.5f) << "the body has collapsed";
    EXPECT_GT(head_->transform().position().y, 0.0f) << "onto the floor, not through it";
    EXPECT_LT(pelvis_->transform().position().y, 0.4f);
    EXPECT_EQ(count_of(journal_, "pelvis:hit:spine"), 0);

    // With no duration the switch takes effect at once, bodies included. No component writes a
    // pose in this test, so the kinematic bones must stay where they lay.
    blender_->blend_to("default");
    EXPECT_EQ(blender_->current_state(), "default");
    for (RigidBody* b : blender_->bones()) EXPECT_TRUE(b->is_kinematic());
    const Vec3 pelvis_at = pelvis_->transform().position();
    frames(30);
    EXPECT_EQ(pelvis_->transform().position(), pelvis_at) << "posed by animation only now";
}

TEST_F(RagdollTest, BlendingBackEasesFromTheRagdollPoseIntoTheAnimation) {
    blender_->blend_to("dead");
    frames(120);
    const Vec3 lying = pelvis_->transform().local_position();
    auto& animation = hero_->add_component<RestPose>();
    animation.rest = rest_;
    blender_->blend_to("default", 0.5f);
    EXPECT_TRUE(blender_->blending());
    frames(15);  // 0.25 s: about halfway
    // The pelvis's local place from SetUp; t is the share of the way there from the lying pose.
    // After 20 more frames 35 / 60 ≈ 0.58 s have passed, longer than the 0.5 s blend, so the
    // animation's pose must then stand alone.
    const Vec3 rest = {0.0f, 1.0f, 0.0f};
    const float t =
        glm::length(pelvis_->transform().local_position() - lying) / glm::length(rest - lying);
    EXPECT_NEAR(t, 0.5f, 0.05f);
    frames(20);
    EXPECT_FALSE(blender_->blending());
    EXPECT_NEAR(glm::length(pelvis_->transform().local_position() - rest), 0.0f, 1e-5f);
}

TEST_F(RagdollTest, BonesThatJoinTheWorldLaterAreJoinedToo) {
    GameObject& rig = *hero_->find_child("Ragdoll");
    // The state changes while the bones are out of the world, so the joints have to be made when
    // the bones come in and not only inside blend_to.
    rig.set_active(false);
    blender_->blend_to("dead");
    frames(5);
    rig.set_active(true);  // the bones join the world now, already dead
    float worst = 0.0f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        worst = std::max(
            {worst, std::abs(gap(pelvis_, spine_) - 0.4f), std::abs(gap(spine_, head_) - 0.4f)});
    }
    EXPECT_LT(head_->transform().position().y, 0.5f);
    EXPECT_LT(worst, 0.05f);

    // A bone switched off and on again loses its joint and gets a new one.
    spine_->get_component<RigidBody>()->set_enabled(false);
    spine_->get_component<RigidBody>()->set_enabled(true);
    for (int i = 0; i < 60; ++i) {
        frames(1);
        worst = std::max(worst, std::abs(gap(spine_, head_) - 0.4f));
    }
    EXPECT_LT(worst, 0.05f);
}

TEST_F(RagdollTest, UnknownStateIsAnError) {
    blender_->blend_to("sleepy");
    EXPECT_EQ(errors("no state named 'sleepy'"), 1);
    EXPECT_EQ(blender_->current_state(), "default");
}

TEST_F(RagdollTest, SpawnedCopyHasItsOwnBones) {
    GameObject& copy = scene_.spawn(*hero_, {5.0f, 0.0f, 0.0f}, identity_rotation());
    RagdollBlender& other = *copy.get_component<RagdollBlender>();
    // The copy's blender must hold the bones below its own object. If it kept pointers to the
    // original's, "dead" would drop the original, and the last check would catch that. Both heads
    // start at y = 1.8, so below 1.5 means the copy has really fallen.
    ASSERT_EQ(other.bones().size(), 4u);
    EXPECT_EQ(&other.root_bone()->game_object(), copy.find_descendant("pelvis"));
    other.blend_to("dead");
    frames(60);
    EXPECT_LT(copy.find_descendant("head")->transform().position().y, 1.5f);
    EXPECT_EQ(head_->transform().position().y, 1.8f) << "the original stays as it was";
}

}  // namespace
}  // namespace platform::testing
