/*
 * Drives animators through their states in frames of 0.02 s and checks which state is current, how
 * far it has played and in what order states are entered and left. Some tests use the shared
 * character; others build a controller of one or two states to isolate one rule, such as exit
 * times, cross-fades or condition modes. Parameters are set between frames and transitions react
 * to them on the next frame, while play() and rebind() take effect at once. The expected times
 * follow from counting frames, so a changed frame length would alter nearly all of them.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include "anim_fixture.h"
#include "platform/anim/controller_builder.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pair;

// Follows one attack from trigger to return. The frame that takes the transition enters Attack1 at
// time 0 without advancing it, so the attack's 1 s is the 50 frames after that one: 25 give 0.5,
// 49 give 0.98, and the 50th reaches the exit time.
TEST_F(AnimTest, TriggerPlaysTheAttackThroughAndReturnsToDefault) {
    Animator& a = character();
    std::vector<std::string> journal;
    journal_states(a, journal);
    frames(1);
    EXPECT_TRUE(a.current_state().is_name("Default"));

    a.set_trigger("attack");
    frames(1);
    AnimatorStateInfo s = a.current_state();
    EXPECT_TRUE(s.is_tag("attack"));
    EXPECT_TRUE(s.is_name("Attack1"));
    EXPECT_FLOAT_EQ(s.normalized_time, 0.0f);
    EXPECT_FLOAT_EQ(s.length, 1.0f);
    EXPECT_FALSE(s.loop);
    EXPECT_FALSE(a.get_bool("attack")) << "the transition consumes its trigger";

    frames(25);  // half of the 1 s attack
    EXPECT_NEAR(a.current_state().normalized_time, 0.5f, 1e-4f);
    frames(24);
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
    EXPECT_NEAR(a.current_state().normalized_time, 0.98f, 1e-4f);
    frames(1);  // the attack's end: exit time 1.0
    EXPECT_TRUE(a.current_state().is_name("Default"));
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, 0.0f);
    EXPECT_THAT(journal, ElementsAre("enter Default", "exit Default", "enter Attack1",
                                     "exit Attack1", "enter Default"));
}

TEST_F(AnimTest, TriggerStaysSetUntilATransitionUsesIt) {
    Animator& a = character();
    a.set_trigger("attack");
    frames(1);
    ASSERT_TRUE(a.current_state().is_name("Attack1"));

    // No transition out of the attack uses the trigger, so it waits for the next Default.
    a.set_trigger("attack");
    // 0.6 s into the attack: the trigger is still waiting, and having it set does not restart the
    // attack.
    frames(30);
    EXPECT_TRUE(a.get_bool("attack"));
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
    frames(20);  // the attack ends, back to Default
    // The frame that returns to Default does not also take Default's own transition, so the
    // trigger is still set here and is used one frame later.
    ASSERT_TRUE(a.current_state().is_name("Default"));
    EXPECT_TRUE(a.get_bool("attack"));
    frames(1);
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
    EXPECT_FALSE(a.get_bool("attack"));

    a.set_trigger("attack");
    a.reset_trigger("attack");
    frames(50);
    EXPECT_TRUE(a.current_state().is_name("Default")) << "a reset trigger fires nothing";
}

TEST_F(AnimTest, AnyStateTransitionHoldsAFinishedOneShotAndRevives) {
    Animator& a = character();
    std::vector<std::string> journal;
    journal_states(a, journal);
    a.set_trigger("attack");
    frames(10);
    a.set_bool("dead", true);
    frames(1);
    ASSERT_TRUE(a.current_state().is_name("dead"));

    // s in a 1.5 s state: held at its end, never restarted by the any-state transition.
    frames(150);
    EXPECT_TRUE(a.current_state().is_name("dead"));
    // 150 frames are 3 s, and 3 / 1.5 = 2.0: normalised time keeps counting past 1 in a state that
    // does not loop.
    EXPECT_NEAR(a.current_state().normalized_time, 2.0f, 1e-3f);

    a.set_bool("dead", false);
    frames(1);
    EXPECT_TRUE(a.current_state().is_name("reviveUp"));
    frames(50);
    EXPECT_TRUE(a.current_state().is_name("Default"));
    // A single "enter dead" is the proof that the any-state transition did not fire again while
    // its condition stayed true.
    EXPECT_THAT(journal, ElementsAre("enter Default", "exit Default", "enter Attack1",
                                     "exit Attack1", "enter dead", "exit dead", "enter reviveUp",
                                     "exit reviveUp", "enter Default"));
}

// The steps stay short of the attack's end, so no transition disturbs the times: 10 frames give
// 0.2, the frozen 40 add nothing, and 10 at double speed add 0.4, for 0.6 in all.
TEST_F(AnimTest, SpeedScalesAndZeroFreezesNormalisedTime) {
    Animator& a = character();
    a.play("Attack1");
    frames(10);
    const float before = a.current_state().normalized_time;
    EXPECT_NEAR(before, 0.2f, 1e-4f);

    a.set_speed(0.0f);
    frames(40);
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, before);
    EXPECT_TRUE(a.current_state().is_name("Attack1"));

    a.set_speed(2.0f);
    frames(10);
    EXPECT_NEAR(a.current_state().normalized_time, before + 0.4f, 1e-4f);
    // A negative speed is stored as 0, so time cannot run backwards.
    a.set_speed(-3.0f);
    EXPECT_FLOAT_EQ(a.speed(), 0.0f);
}

// Both animators play the same 1 s state. Five frames bring each to 0.1. At scale 0 ten frames add
// 0.2 to the unscaled one alone; at scale 0.5 ten more add 0.1 to the normal one and 0.2 to the
// unscaled one, giving 0.2 and 0.5.
TEST_F(AnimTest, TimeScaleFreezesNormalAnimatorsButNotUnscaledOnes) {
    Animator& normal = character("normal");
    Animator& unscaled = character("unscaled");
    unscaled.set_update_mode(AnimatorUpdateMode::UnscaledTime);
    frames(5);

    scene_.time().set_time_scale(0.0f);
    frames(10);
    EXPECT_NEAR(normal.current_state().normalized_time, 0.1f, 1e-4f);
    EXPECT_NEAR(unscaled.current_state().normalized_time, 0.3f, 1e-4f);

    scene_.time().set_time_scale(0.5f);
    frames(10);
    EXPECT_NEAR(normal.current_state().normalized_time, 0.2f, 1e-4f);
    EXPECT_NEAR(unscaled.current_state().normalized_time, 0.5f, 1e-4f);
}

TEST_F(AnimTest, SpeedParameterAndStateSpeedMultiplyTheRate) {
    auto built = ControllerBuilder()
                     .float_parameter("rate", 1.0f)
                     .layer("Base")
                     .state("Swing", 2.0f)
                     .speed(0.5f)
                     .speed_parameter("rate")
                     .build();
    ASSERT_TRUE(built) << built.error();
    Animator& a = scene_.create("o").add_component<Animator>(
        std::make_shared<const AnimatorControllerDesc>(*built));
    frames(50);  // 1 s at 0.5 × 1 of a 2 s state
    EXPECT_NEAR(a.current_state().normalized_time, 0.25f, 1e-4f);
    // 1 s at 0.5 × 4 is 2 s of play, one whole length of the state, so 0.25 becomes 1.25.
    a.set_float("rate", 4.0f);
    frames(50);
    EXPECT_NEAR(a.current_state().normalized_time, 1.25f, 1e-4f);
    a.set_float("rate", -1.0f);
    frames(10);
    EXPECT_NEAR(a.current_state().normalized_time, 1.25f, 1e-4f) << "a negative rate holds";
}

// An exit time in a looping state is a point to be crossed in each play, not a limit to be past.
// The condition turns true at 0.7, after the point at 0.5, so the transition waits for 1.5. A
// plain test for time >= 0.5 would leave on the very next frame.
TEST_F(AnimTest, LoopingExitTimeComesRoundOncePerPlay) {
    auto built = ControllerBuilder()
                     .bool_parameter("wave")
                     .layer("Base")
                     .state("Idle", 1.0f)
                     .looping()
                     .state("Wave", 1.0f)
                     .transition("Idle", "Wave")
                     .exit_time(0.5f)
                     .when("wave", ConditionMode::If)
                     .build();
    ASSERT_TRUE(built) << built.error();
    Animator& a = scene_.create("o").add_component<Animator>(
        std::make_shared<const AnimatorControllerDesc>(*built));
    frames(35);  // 0.7: past this play's exit point
    a.set_bool("wave", true);
    frames(39);  // 1.48
    EXPECT_TRUE(a.current_state().is_name("Idle"));
    EXPECT_NEAR(a.current_state().normalized_time, 1.48f, 1e-4f);
    frames(1);  // 1.5: the exit point of the second play
    EXPECT_TRUE(a.current_state().is_name("Wave"));
}

// With a duration both states play during the fade: current_state() stays the old one and
// next_state() is the new one until the fade ends. The frame that starts the fade counts as 0 s of
// it, so the 12 and 13 frames that follow make up the full 0.5 s.
TEST_F(AnimTest, CrossFadeBlendsThenHandsOver) {
    auto built = ControllerBuilder()
                     .trigger("go")
                     .layer("Base")
                     .state("A", 1.0f)
                     .looping()
                     .state("B", 2.0f)
                     .transition("A", "B")
                     .when("go", ConditionMode::If)
                     .duration(0.5f)
                     .build();
    ASSERT_TRUE(built) << built.error();
    Animator& a = scene_.create("o").add_component<Animator>(
        std::make_shared<const AnimatorControllerDesc>(*built));
    std::vector<std::string> journal;
    journal_states(a, journal);
    frames(10);
    EXPECT_THAT(a.active_states(), ElementsAre(Pair("A", 1.0f)));
    EXPECT_FALSE(a.next_state().valid());

    a.set_trigger("go");
    frames(1);
    EXPECT_TRUE(a.in_transition());
    EXPECT_TRUE(a.current_state().is_name("A"));
    EXPECT_TRUE(a.next_state().is_name("B"));
    frames(12);  // 0.24 s into the 0.5 s fade
    // B's weight is 0.24 / 0.5 = 0.48 and A has the rest. A had reached 0.22 when the fade began
    // and adds 0.24; B has played 0.24 s of its 2 s, which is 0.12.
    EXPECT_THAT(a.active_states(), ElementsAre(Pair("A", FloatNear(0.52f, 1e-4f)),
                                               Pair("B", FloatNear(0.48f, 1e-4f))));
    EXPECT_NEAR(a.current_state().normalized_time, 0.46f, 1e-4f) << "the old state keeps playing";
    EXPECT_NEAR(a.next_state().normalized_time, 0.12f, 1e-4f);
    EXPECT_THAT(journal, ElementsAre("enter A", "enter B"));

    frames(13);  // 0.5 s: the fade ends
    EXPECT_FALSE(a.in_transition());
    EXPECT_TRUE(a.current_state().is_name("B"));
    EXPECT_NEAR(a.current_state().normalized_time, 0.25f, 1e-4f);
    EXPECT_THAT(a.active_states(), ElementsAre(Pair("B", 1.0f)));
    // In a fade the new state is entered before the old one is left, the reverse of the order in a
    // transition without duration.
    EXPECT_THAT(journal, ElementsAre("enter A", "enter B", "exit A"));
}

// Each case: one condition on the A → B transition, the parameter's value, and whether it fires.
struct ConditionCase {
    const char* label;
    ParameterType type;
    ConditionMode mode;
    // The bool cases pass 0 here, as If and IfNot look at the value alone.
    float threshold;
    // Held as a float for all three types: bools take it as non-zero, ints are cast from it.
    float value;
    bool fires;
};

// Failures show the case by its label.
inline void PrintTo(const ConditionCase& c, std::ostream* os) {
    *os << c.label;
}

class ConditionTest : public AnimTest, public ::testing::WithParamInterface<ConditionCase> {};

// Builds a fresh two-state controller with one parameter of the case's type. The transition has no
// duration or exit time, so one frame is enough to decide it: either B is current or the condition
// did not hold.
TEST_P(ConditionTest, TransitionFiresOnlyWhenTheConditionHolds) {
    const ConditionCase& c = GetParam();
    ControllerBuilder b;
    if (c.type == ParameterType::Bool) b.bool_parameter("p");
    if (c.type == ParameterType::Int) b.int_parameter("p");
    if (c.type == ParameterType::Float) b.float_parameter("p");
    auto built = b.layer("Base")
                     .state("A", 1.0f)
                     .looping()
                     .state("B", 1.0f)
                     .transition("A", "B")
                     .when("p", c.mode, c.threshold)
                     .build();
    ASSERT_TRUE(built) << built.error();
    Animator& a = scene_.create("o").add_component<Animator>(
        std::make_shared<const AnimatorControllerDesc>(*built));
    // The setter must match the declared type; another one would leave the parameter unchanged and
    // make the cases that should fire fail.
    if (c.type == ParameterType::Bool) a.set_bool("p", c.value != 0.0f);
    if (c.type == ParameterType::Int) a.set_integer("p", static_cast<int>(c.value));
    if (c.type == ParameterType::Float) a.set_float("p", c.value);
    frames(1);
    EXPECT_EQ(a.current_state().is_name("B"), c.fires);
}

// Greater and Less are strict, so a value equal to the threshold fires neither. The float cases at
// the threshold use 0.5, which a float holds exactly, so the comparison is not blurred by
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Modes, ConditionTest,
    ::testing::Values(
        ConditionCase{"BoolIfTrue", ParameterType::Bool, ConditionMode::If, 0, 1, true},
        ConditionCase{"BoolIfFalse", ParameterType::Bool, ConditionMode::If, 0, 0, false},
        ConditionCase{"BoolIfNotFalse", ParameterType::Bool, ConditionMode::IfNot, 0, 0, true},
        ConditionCase{"BoolIfNotTrue", ParameterType::Bool, ConditionMode::IfNot, 0, 1, false},
        ConditionCase{"FloatGreater", ParameterType::Float, ConditionMode::Greater, 0.5f, 0.6f,
                      true},
        ConditionCase{"FloatNotGreaterAtThreshold", ParameterType::Float, ConditionMode::Greater,
                      0.5f, 0.5f, false},
        ConditionCase{"FloatLess", ParameterType::Float, ConditionMode::Less, 0.5f, 0.4f, true},
        ConditionCase{"FloatNotLess", ParameterType::Float, ConditionMode::Less, 0.5f, 0.5f, false},
        ConditionCase{"IntGreater", ParameterType::Int, ConditionMode::Greater, 2, 3, true},
        ConditionCase{"IntNotGreater", ParameterType::Int, ConditionMode::Greater, 2, 2, false},
        ConditionCase{"IntLess", ParameterType::Int, ConditionMode::Less, 2, 1, true},
        ConditionCase{"IntEquals", ParameterType::Int, ConditionMode::Equals, 4, 4, true},
        ConditionCase{"IntNotEquals", ParameterType::Int, ConditionMode::Equals, 4, 5, false},
        ConditionCase{"IntNotEqual", ParameterType::Int, ConditionMode::NotEqual, 4, 5, true},
        ConditionCase{"IntNotEqualSame", ParameterType::Int, ConditionMode::NotEqual, 4, 4, false}),
    [](const ::testing::TestParamInfo<ConditionCase>& info) {
        return std::string(info.param.label);
    });

TEST_F(AnimTest, PlayJumpsAtOnceAndResetRestoresDefaults) {
    Animator& a = character();
    std::vector<std::string> journal;
    journal_states(a, journal);
    frames(1);
    a.set_bool("side", true);
    a.set_integer("number", 9);
    a.play("Attack1", 0, 0.5f);
    // No frame has run since play(), so the state, its start at 0.5 and the journal entries must
    // already be in place.
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, 0.5f);
    EXPECT_THAT(journal, ElementsAre("enter Default", "exit Default", "enter Attack1"));
    // The remaining half of the 1 s attack is 25 frames, which ends exactly at its exit time.
    frames(25);
    EXPECT_TRUE(a.current_state().is_name("Default")) << "the attack ran from halfway";

    a.play("dead");
    a.rebind();
    EXPECT_TRUE(a.current_state().is_name("Default"));
    EXPECT_FLOAT_EQ(a.current_state().normalized_time, 0.0f);
    EXPECT_FALSE(a.get_bool("side"));
    // 3 is the default the character's description gives this parameter, so rebind() goes back to
    // the declared values, not to zero.
    EXPECT_EQ(a.get_integer("number"), 3);
}

// Mistakes are repeated so that a count of 1 shows the second call stayed quiet. For "velocty" the
// read counts too: two sets and one get share one warning, and the get returns 0. A setter of the
// wrong kind leaves the bool as it was, and a layer out of range gives an invalid state.
TEST_F(AnimTest, BadNamesWarnOncePerNameAndChangeNothing) {
    Animator& a = character();
    a.set_float("velocty", 1.0f);
    a.set_float("velocty", 1.0f);
    EXPECT_FLOAT_EQ(a.get_float("velocty"), 0.0f);
    a.set_trigger("side");  // a bool, not a trigger
    a.set_trigger("side");
    a.play("Atack1");
    a.play("Atack1");
    EXPECT_FALSE(a.current_state(3).valid());
    frames(5);
    EXPECT_EQ(warnings("velocty"), 1);
    EXPECT_EQ(warnings("\"side\" is a bool"), 1);
    EXPECT_EQ(warnings("Atack1"), 1);
    EXPECT_EQ(warnings("no layer 3"), 1);
    EXPECT_FALSE(a.get_bool("side"));
    EXPECT_TRUE(a.current_state().is_name("Default"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(AnimTest, RefusesAnInvalidDescriptionAndKeepsItsController) {
    Animator& a = character();
    // A copy, because controller_ is the description the animator is already using; editing it in
    // place would break the one that must survive.
    auto broken = std::make_shared<AnimatorControllerDesc>(*controller_);
    broken->layers[0].states[1].length = -1.0f;
    EXPECT_FALSE(a.set_controller(broken));
    EXPECT_EQ(errors("\"Attack1\": field \"length\""), 1);
    // Compares pointers: the animator must still hold the same object. The trigger below then
    // shows that it still runs.
    EXPECT_EQ(a.controller(), controller_);
    a.set_trigger("attack");
    frames(1);
    EXPECT_TRUE(a.current_state().is_name("Attack1"));
}

}  // namespace
}  // namespace platform::testing
