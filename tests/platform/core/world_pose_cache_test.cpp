// World poses are kept between reads: every change to an object or to any of its ancestors must
// still show in the world pose of everything below it.

#include <gtest/gtest.h>

#include "../math/math_expect.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/math.h"

namespace platform {
namespace {

using math::testing_support::vec_near;

// Builds a three-level chain with the grandparent at the origin, so the child starts at (0, 1, 0)
// + (0, 0, 2) = (0, 1, 2) in the world. The tests change one link and read the pose again; a pose
// wrongly kept from before the change shows up as a wrong number.
class WorldPoseCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        grandparent_ = &scene_.create("Grandparent");
        parent_ = &scene_.create("Parent", grandparent_);
        child_ = &scene_.create("Child", parent_);
        parent_->transform().set_local_position({0.0f, 1.0f, 0.0f});
        child_->transform().set_local_position({0.0f, 0.0f, 2.0f});
        // Read once, so that every pose below is held from here on.
        (void)child_->transform().position();
    }

    Scene scene_;
    GameObject* grandparent_ = nullptr;
    GameObject* parent_ = nullptr;
    GameObject* child_ = nullptr;
};

TEST_F(WorldPoseCacheTest, AncestorChangesReachTheGrandchild) {
    Transform& top = grandparent_->transform();
    top.set_position({10.0f, 0.0f, 0.0f});
    EXPECT_TRUE(vec_near(child_->transform().position(), {10.0f, 1.0f, 2.0f}));
    // A quarter turn about Y takes +Z to +X, so the child's offset of 2 along Z becomes 2 along X:
    // 10 + 2 = 12, and Z is 0.
    top.set_rotation(math::euler(0.0f, 90.0f, 0.0f));
    EXPECT_TRUE(vec_near(child_->transform().position(), {12.0f, 1.0f, 0.0f}));
    EXPECT_TRUE(vec_near(child_->transform().forward(), {1.0f, 0.0f, 0.0f}));
    // Scale acts on the offsets below the grandparent, not on its own position: X is 10 + 2 * 2 =
    // 14 and Y is 2 * 1 = 2.
    top.set_local_scale({2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(vec_near(child_->transform().position(), {14.0f, 2.0f, 0.0f}));
    EXPECT_TRUE(vec_near(child_->transform().lossy_scale(), {2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(vec_near(child_->transform().inverse_transform_point({14.0f, 2.0f, 0.0f}),
                         {0.0f, 0.0f, 0.0f}));
}

TEST_F(WorldPoseCacheTest, AnObjectsOwnMovesShowInItsWorldPosition) {
    Transform& t = child_->transform();
    t.set_local_position({1.0f, 0.0f, 2.0f});
    EXPECT_TRUE(vec_near(t.position(), {1.0f, 1.0f, 2.0f}));
    // Takes a world position and derives the local one from it. After the step down to (4, 3, 4),
    // taking off the parent's (0, 1, 0) leaves the local (4, 2, 4).
    t.set_position({4.0f, 4.0f, 4.0f});
    EXPECT_TRUE(vec_near(t.position(), {4.0f, 4.0f, 4.0f}));
    t.translate({0.0f, -1.0f, 0.0f});
    EXPECT_TRUE(vec_near(t.position(), {4.0f, 3.0f, 4.0f}));
    EXPECT_TRUE(vec_near(t.local_position(), {4.0f, 2.0f, 4.0f}));
    // Turning or scaling itself moves nothing of its own position, only what hangs below it.
    t.set_local_rotation(math::euler(0.0f, 90.0f, 0.0f));
    t.set_local_scale({3.0f, 3.0f, 3.0f});
    EXPECT_TRUE(vec_near(t.position(), {4.0f, 3.0f, 4.0f}));
}

TEST_F(WorldPoseCacheTest, ReparentingKeepsOrTakesThePose) {
    GameObject& other = scene_.create("Other");
    other.transform().set_position({0.0f, 0.0f, -5.0f});
    (void)other.transform().position();

    // With true the world pose stays and the local one is worked out anew: (0, 1, 2) under a
    // parent at (0, 0, -5) is locally (0, 1, 7). Moving that parent to Z -6 then gives 7 - 6 = 1.
    child_->set_parent(&other, true);
    EXPECT_TRUE(vec_near(child_->transform().position(), {0.0f, 1.0f, 2.0f})) << "kept";
    other.transform().set_position({0.0f, 0.0f, -6.0f});
    EXPECT_TRUE(vec_near(child_->transform().position(), {0.0f, 1.0f, 1.0f})) << "follows";

    // With false the local (0, 1, 7) from the step above is kept, and the parent's Y of 1 is added
    // to it.
    child_->set_parent(parent_, false);
    EXPECT_TRUE(vec_near(child_->transform().position(), {0.0f, 1.0f + 1.0f, 7.0f}))
        << "its local pose, now under the parent";
    grandparent_->transform().set_position({1.0f, 0.0f, 0.0f});
    EXPECT_TRUE(vec_near(child_->transform().position(), {1.0f, 2.0f, 7.0f}));
}

TEST_F(WorldPoseCacheTest, ACopyHasItsOwnPoseAndLeavesTheOriginalAlone) {
    // The copy brings its own child along with the same local offset. Moving the copy must reach
    // that child and not the original one, which still reads (0, 1, 2).
    GameObject& copy = scene_.spawn(*parent_, grandparent_);
    GameObject& copied_child = copy.child(0);
    copy.transform().set_local_position({3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(vec_near(copied_child.transform().position(), {3.0f, 0.0f, 2.0f}));
    EXPECT_TRUE(vec_near(child_->transform().position(), {0.0f, 1.0f, 2.0f}));
}

}  // namespace
}  // namespace platform
