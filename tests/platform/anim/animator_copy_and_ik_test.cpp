/*
 * Covers what an animator shares and keeps apart when copied, how the IK hook fits into a frame,
 * and how animators enter and leave the animation module. Most tests step the scene a known number
 * of frames and compare normalized time, which equals elapsed seconds times speed because the
 * states involved last one second. Several results depend on order within a frame: after-update
 * hooks, then state evaluation, then the IK hook, with destruction at the end.
 */
#include <gtest/gtest.h>

#include "../math/math_expect.h"
#include "anim_fixture.h"

namespace platform::testing {
namespace {

using math::testing_support::vec_near;

TEST_F(AnimTest, SpawnedCopiesKeepSettingsAndPlayIndependently) {
    GameObject& prefab = scene_.create_template("Enemy");
    Animator& original = prefab.add_component<Animator>(controller_);
    original.set_apply_root_motion(true);
    original.set_walk_speed(1.25f);
    original.set_run_speed(4.5f);
    original.set_speed(1.5f);
    original.set_update_mode(AnimatorUpdateMode::UnscaledTime);
    original.set_bool("side", true);  // runtime state: not carried into copies

    Animator& a = *scene_.spawn(prefab).get_component<Animator>();
    Animator& b = *scene_.spawn(prefab).get_component<Animator>();
    ASSERT_NE(&a, &b);
    EXPECT_EQ(a.controller(), controller_);
    EXPECT_TRUE(b.apply_root_motion());
    EXPECT_FLOAT_EQ(b.walk_speed(), 1.25f);
    EXPECT_FLOAT_EQ(b.run_speed(), 4.5f);
    EXPECT_FLOAT_EQ(b.speed(), 1.5f);
    EXPECT_EQ(b.update_mode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_FALSE(b.get_bool("side"));
    // Three animators exist, but only the two spawned copies are counted.
    EXPECT_EQ(system_.animator_count(), 2u) << "the template is not played";

    // Trigger and integer are set on one copy only; the other must keep its default of 3 and stay
    // in its idle state.
    a.set_trigger("attack");
    a.set_integer("number", 7);
    frames(1);
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
    EXPECT_TRUE(b.current_state().is_name("Default"));
    EXPECT_EQ(b.get_integer("number"), 3);
    EXPECT_FALSE(b.get_bool("attack"));
    frames(10);
    EXPECT_NEAR(a.current_state().normalized_time, 0.3f, 1e-4f);  // 10 frames × 0.02 s × 1.5
    // This copy has looped in Default for all 11 frames: 11 × 0.02 × 1.5 = 0.33. The other spent
    // its first frame on the transition, so its attack has run for 10.
    EXPECT_NEAR(b.current_state().normalized_time, 0.33f, 1e-4f);
    EXPECT_TRUE(original.current_state().is_name("Default"));
}

// Sets the look-at from the IK hook, as a head-tracking behaviour would, and notes what state the
// animator was in when the hook ran.
class HeadTracker : public Cloneable<HeadTracker, Behaviour> {
  public:
    Vec3 target{0.0f, 1.7f, 5.0f};
    // One entry per hook call, written as layer, colon, state name, such as "0:Attack1".
    std::vector<std::string> seen;
    bool attack_after_update = false;

  protected:
    // The Animator must already be on the object when this behaviour is added, because it is
    // looked up here and used without a null check. The listener is registered with this behaviour
    // as its owner, and the calls stop once the tracker is destroyed.
    void on_created() override {
        Animator* a = game_object().get_component<Animator>();
        a->on_animator_ik.add(*this, [this, a](int layer) {
            seen.push_back(std::to_string(layer) + ":" + a->current_state().name);
            a->set_look_at_position(target);
            // Sets the overall weight to 1 and the body weight to 0.3; the head weight is left at
            // its default, which the test expects to be 1.
            a->set_look_at_weight(1.0f, 0.3f);
        });
    }
    void on_after_update() override {
        if (attack_after_update) game_object().get_component<Animator>()->set_trigger("attack");
        // Lowered after each update so the trigger is pulled in one frame only.
        attack_after_update = false;
    }
};

TEST_F(AnimTest, IkHookRunsAfterEvaluationAndTheLookAtResetsEachFrame) {
    Animator& a = character();
    HeadTracker& tracker = a.game_object().add_component<HeadTracker>();
    EXPECT_FALSE(a.look_at().active);

    tracker.attack_after_update = true;
    frames(1);
    // The trigger set in the after-update hook was evaluated before the IK hook ran.
    EXPECT_EQ(tracker.seen, std::vector<std::string>{"0:Attack1"});
    LookAtIk look = a.look_at();
    EXPECT_TRUE(look.active);
    EXPECT_FLOAT_EQ(look.weight, 1.0f);
    EXPECT_FLOAT_EQ(look.body_weight, 0.3f);
    EXPECT_FLOAT_EQ(look.head_weight, 1.0f);
    EXPECT_TRUE(vec_near(look.position, {0.0f, 1.7f, 5.0f}));

    // Without a listener setting it again, the request lapses at the next frame.
    scene_.destroy(tracker);
    frames(1);
    EXPECT_TRUE(a.look_at().active) << "the tracker is removed at the end of the frame";
    // The first frame with no tracker left to renew the request. One step after destroy would not
    // be enough, since the hook still runs in the frame that removes it.
    frames(1);
    EXPECT_FALSE(a.look_at().active);
    EXPECT_FLOAT_EQ(a.look_at().weight, 0.0f);
    EXPECT_EQ(errors(), 0);
}

// A throwing listener must stop neither its own animator nor the others: both reach 3 × 0.02 =
// 0.06. Only one error is expected because Default is entered once and looping on does not enter
// it again.
TEST_F(AnimTest, ListenerErrorsAreLoggedAndTheFrameGoesOn) {
    Animator& broken = character("broken");
    Animator& fine = character("fine");
    broken.on_state_enter.add([](const AnimatorStateInfo&, int) {
        throw MissingReference("a reference was used whose target is destroyed");
    });
    frames(3);
    EXPECT_EQ(errors("on 'broken'"), 1);
    EXPECT_NEAR(fine.current_state().normalized_time, 0.06f, 1e-4f);
    EXPECT_NEAR(broken.current_state().normalized_time, 0.06f, 1e-4f);
}

// Builds its own scene because the fixture's scene has the animation module from the start, and
// this test needs an animator that exists before it.
TEST(AnimationSystemJoin, PlaysAnimatorsAddedBeforeItAndSkipsDisabledOnes) {
    Scene scene;
    GameObject& o = scene.create("o");
    Animator& a = o.add_component<Animator>(character_controller());
    scene.step(0.02f);
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, 0.0f) << "no animation module yet";

    auto& system = scene.add_module<AnimationSystem>(scene);
    EXPECT_EQ(system.animator_count(), 1u);
    scene.step(0.02f);
    EXPECT_NEAR(a.current_state().normalized_time, 0.02f, 1e-5f);

    // Two separate reasons not to play are tried in turn: a disabled component on an active
    // object, then an enabled component on an inactive object. Time has to stay at 0.02 through
    // both steps.
    a.set_enabled(false);
    scene.step(0.02f);
    o.set_active(false);
    a.set_enabled(true);
    scene.step(0.02f);
    EXPECT_NEAR(a.current_state().normalized_time, 0.02f, 1e-5f);
    EXPECT_EQ(system.animator_count(), 0u);

    // Playback resumes where it stopped, 0.02 + 0.02 = 0.04, instead of starting over.
    o.set_active(true);
    scene.step(0.02f);
    EXPECT_NEAR(a.current_state().normalized_time, 0.04f, 1e-5f);
    // The object goes away during the next step, so neither o nor a may be used after it; only the
    // module's count is read.
    scene.destroy(o);
    scene.step(0.02f);
    EXPECT_EQ(system.animator_count(), 0u);
}

}  // namespace
}  // namespace platform::testing
