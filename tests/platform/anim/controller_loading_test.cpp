/*
 * Checks the two ways of making an animator controller description: loading it from JSON text and
 * chaining calls on a builder. One valid text serves as the base; a broken case swaps one piece of
 * it, loads the result and expects an error that names the source, the entry and, where the case
 * gives one, the field. The builder tests compare a built description with the loaded base, then
 * check that misuse and invalid entries come out as errors from build().
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>

#include <string>

#include "anim_fixture.h"
#include "platform/anim/controller_builder.h"

namespace platform::testing {
namespace {

using ::testing::HasSubstr;

// States and transitions are read back by index, so their order in kCharacterJson matters: a state
// inserted before index 4 breaks these checks. The sizes are asserted first, because a failed
// ASSERT leaves the test before an element past the end is read.
TEST(ControllerJson, ReadsTheCharacterDescription) {
    auto loaded = load_controller_json(kCharacterJson, "character.json");
    ASSERT_TRUE(loaded) << loaded.error();
    const AnimatorControllerDesc& d = *loaded;
    ASSERT_EQ(d.parameters.size(), 6u);
    EXPECT_EQ(d.find_parameter("attack")->type, ParameterType::Trigger);
    EXPECT_EQ(d.find_parameter("number")->default_int, 3);
    ASSERT_EQ(d.layers.size(), 1u);
    const LayerDesc& base = d.layers[0];
    EXPECT_EQ(base.default_state, "Default");
    ASSERT_EQ(base.states.size(), 5u);
    EXPECT_EQ(base.states[1].tag, "attack");
    EXPECT_FALSE(base.states[1].loop);
    EXPECT_TRUE(base.states[4].locomotion);
    ASSERT_EQ(base.transitions.size(), 7u);
    EXPECT_TRUE(base.transitions[2].from_any_state);
    EXPECT_EQ(base.transitions[0].conditions[0].mode, ConditionMode::If);
    EXPECT_TRUE(base.transitions[4].has_exit_time) << "an exit_time alone implies one";
    EXPECT_FLOAT_EQ(base.transitions[5].conditions[0].threshold, 0.01f);
}

// A small valid description; each case below breaks one thing in it.
constexpr const char* kBase = R"({
  "parameters": [{"name": "attack", "type": "trigger"}, {"name": "speed", "type": "float"}],
  "layers": [{"name": "Base", "default_state": "Default",
    "states": [{"name": "Default", "length": 1, "loop": true},
               {"name": "Attack1", "tag": "attack", "length": 1}],
    "transitions": [
      {"from": "Default", "to": "Attack1", "conditions": [{"parameter": "attack", "mode": "If"}]},
      {"from": "Attack1", "to": "Default", "exit_time": 1}]}]
})";

// One edit of kBase and the error it must cause. All five fields are plain strings filled in by
// position, so two swapped values would still compile.
struct BrokenCase {
    // Also becomes the test's name, so it must be unique in the list and made of characters gtest
    // accepts: letters, digits and underscores.
    const char* label;
    const char* find;     // text in kBase ...
    const char* replace;  // ... and what it becomes
    const char* entry;    // the error names this entry ...
    const char* field;    // ... and this field
};

// Failures show the case by its label.
inline void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.label;
}

class BrokenDescription : public ::testing::TestWithParam<BrokenCase> {};

// Looks for separate parts of one message, so the wording between them may change.
// UnknownStateInTo turns Attack1 into Atack1 in transition 0 and expects "transition 0 (Default ->
// Atack1)" with field "to": the entry is shown with the name as written.
TEST_P(BrokenDescription, ErrorNamesSourceEntryAndField) {
    const BrokenCase& c = GetParam();
    std::string text = kBase;
    // The first match is the one replaced, so a case must give enough text to reach its target.
    // "length": 1 alone would hit state Default, which is why the length cases start at Attack1's
    // tag.
    const auto at = text.find(c.find);
    // Stops a case whose text is no longer in kBase; replace() at npos would throw
    // std::out_of_range without saying which text was missing.
    ASSERT_NE(at, std::string::npos) << c.find;
    text.replace(at, std::string(c.find).size(), c.replace);

    auto loaded = load_controller_json(text, "hero_controller.json");
    ASSERT_FALSE(loaded);
    EXPECT_THAT(loaded.error(), HasSubstr("hero_controller.json: "));
    EXPECT_THAT(loaded.error(), HasSubstr(c.entry));
    if (*c.field) {
        EXPECT_THAT(loaded.error(), HasSubstr(std::string("field \"") + c.field + "\""));
    }
}

constexpr const char* kAttackState = R"(layer 0 "Base", state 1 "Attack1")";

// Some edits need a second look. LayersMissing renames the key, and the error names the unknown
// "levels". TransitionThatCanNeverFire takes the exit time from transition 1, which has no
// conditions, so nothing is left to start it. DuplicateState renames Attack1 to Default, which
// also leaves transition 0 without its target, yet the error expected is the name of state 1.
// ComparisonWithoutThreshold moves the condition to the float speed, so that Greater fits the type
// and the threshold is what is missing.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenDescription,
    ::testing::Values(
        BrokenCase{"NotJson", "\"layers\": [", "\"layers\" [", "invalid JSON", ""},
        BrokenCase{"LayersMissing", "\"layers\"", "\"levels\"", "", "levels"},
        BrokenCase{"UnknownStateInTo", "\"to\": \"Attack1\"", "\"to\": \"Atack1\"",
                   R"(layer 0 "Base", transition 0 (Default -> Atack1))", "to"},
        BrokenCase{"UnknownStateInFrom", "\"from\": \"Attack1\"", "\"from\": \"Attak\"",
                   "transition 1 (Attak -> Default)", "from"},
        BrokenCase{"UnknownParameter", "\"parameter\": \"attack\"", "\"parameter\": \"atack\"",
                   R"(layer 0 "Base", transition 0 (Default -> Attack1), condition 0)",
                   "parameter"},
        BrokenCase{"NegativeLength", "\"tag\": \"attack\", \"length\": 1",
                   "\"tag\": \"attack\", \"length\": -1", kAttackState, "length"},
        BrokenCase{"LengthNotANumber", "\"tag\": \"attack\", \"length\": 1",
                   "\"tag\": \"attack\", \"length\": \"1\"", kAttackState, "length"},
        BrokenCase{"LengthMissing", "\"tag\": \"attack\", \"length\": 1", "\"tag\": \"attack\"",
                   kAttackState, "length"},
        BrokenCase{"MisspeltField", "\"loop\": true", "\"lopo\": true",
                   R"(layer 0 "Base", state 0 "Default")", "lopo"},
        BrokenCase{"LoopNotABool", "\"loop\": true", "\"loop\": 1",
                   R"(layer 0 "Base", state 0 "Default")", "loop"},
        BrokenCase{"UnknownParameterType", "\"type\": \"trigger\"", "\"type\": \"string\"",
                   R"(parameter 0 "attack")", "type"},
        BrokenCase{"TriggerWithDefault", "\"type\": \"trigger\"",
                   "\"type\": \"trigger\", \"default\": true", R"(parameter 0 "attack")",
                   "default"},
        BrokenCase{"FloatDefaultNotANumber", "\"type\": \"float\"",
                   "\"type\": \"float\", \"default\": \"fast\"", R"(parameter 1 "speed")",
                   "default"},
        BrokenCase{"DuplicateParameter", "\"name\": \"speed\"", "\"name\": \"attack\"",
                   R"(parameter 1 "attack")", "name"},
        BrokenCase{"ModeDoesNotFitType", "\"parameter\": \"attack\", \"mode\": \"If\"",
                   "\"parameter\": \"speed\", \"mode\": \"If\"", "condition 0", "mode"},
        BrokenCase{"UnknownMode", "\"mode\": \"If\"", "\"mode\": \"When\"", "condition 0", "mode"},
        BrokenCase{"ComparisonWithoutThreshold", "\"parameter\": \"attack\", \"mode\": \"If\"",
                   "\"parameter\": \"speed\", \"mode\": \"Greater\"", "condition 0", "threshold"},
        BrokenCase{"UnknownDefaultState", "\"default_state\": \"Default\"",
                   "\"default_state\": \"Idle\"", R"(layer 0 "Base")", "default_state"},
        BrokenCase{"DuplicateState", "{\"name\": \"Attack1\"", "{\"name\": \"Default\"",
                   R"(layer 0 "Base", state 1 "Default")", "name"},
        BrokenCase{"TransitionThatCanNeverFire", ", \"exit_time\": 1", "",
                   "transition 1 (Attack1 -> Default)", "conditions"},
        BrokenCase{"NegativeDuration", "\"exit_time\": 1", "\"exit_time\": 1, \"duration\": -0.1",
                   "transition 1 (Attack1 -> Default)", "duration"},
        BrokenCase{"NegativeExitTime", "\"exit_time\": 1", "\"exit_time\": -1",
                   "transition 1 (Attack1 -> Default)", "exit_time"},
        BrokenCase{"SelfFlagOnAStateTransition", "\"exit_time\": 1",
                   "\"exit_time\": 1, \"can_transition_to_self\": true",
                   "transition 1 (Attack1 -> Default)", "can_transition_to_self"},
        BrokenCase{"AnyStateWithSource", "{\"from\": \"Default\"",
                   "{\"from_any_state\": true, \"from\": \"Default\"",
                   "transition 0 (any state -> Attack1)", "from"},
        BrokenCase{"LocomotionWithoutVelocity", "\"loop\": true",
                   "\"loop\": true, \"locomotion\": true", R"(state 0 "Default")", "locomotion"},
        BrokenCase{"SpeedParameterNotAFloat", "\"loop\": true",
                   "\"loop\": true, \"speed_parameter\": \"attack\"", R"(state 0 "Default")",
                   "speed_parameter"},
        BrokenCase{"LayerWeightAboveOne", "\"name\": \"Base\",",
                   "\"name\": \"Base\", \"weight\": 2,", R"(layer 0 "Base")", "weight"},
        BrokenCase{"StateNotAnObject",
                   "{\"name\": \"Attack1\", \"tag\": \"attack\", \"length\": 1}", "\"Attack1\"",
                   R"(layer 0 "Base", state 1)", ""}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.label); });

// The control for the cases above: if kBase itself did not load, they could fail for a reason
// other than their own edit.
TEST(ControllerJson, BaseDescriptionIsValid) {
    auto loaded = load_controller_json(kBase, "base");
    EXPECT_TRUE(loaded) << loaded.error();
}

// Calls that take no state name, such as looping(), tag() and exit_time(), apply to the state or
// transition added just before them, so their place in the chain matters. With looping() moved
// below state("Attack1"), state 1 would loop instead of state 0 and the comparison would fail.
TEST(ControllerBuilder, BuildsTheSameDescriptionAsTheJson) {
    auto built = ControllerBuilder()
                     .trigger("attack")
                     .float_parameter("speed")
                     .layer("Base")
                     .default_state("Default")
                     .state("Default", 1.0f)
                     .looping()
                     .state("Attack1", 1.0f)
                     .tag("attack")
                     .transition("Default", "Attack1")
                     .when("attack", ConditionMode::If)
                     .transition("Attack1", "Default")
                     .exit_time(1.0f)
                     .build();
    ASSERT_TRUE(built) << built.error();
    auto loaded = load_controller_json(kBase, "base");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(built->layers[0].states.size(), loaded->layers[0].states.size());
    for (std::size_t i = 0; i < built->layers[0].states.size(); ++i) {
        const StateDesc& b = built->layers[0].states[i];
        const StateDesc& l = loaded->layers[0].states[i];
        EXPECT_EQ(b.name, l.name);
        EXPECT_EQ(b.tag, l.tag);
        EXPECT_EQ(b.loop, l.loop);
        EXPECT_FLOAT_EQ(b.length, l.length);
    }
    // Transition 1 is the one with an exit time. Neither side sets a duration, so that check
    // compares the two defaults.
    const TransitionDesc& b = built->layers[0].transitions[1];
    const TransitionDesc& l = loaded->layers[0].transitions[1];
    EXPECT_EQ(b.has_exit_time, l.has_exit_time);
    EXPECT_FLOAT_EQ(b.exit_time, l.exit_time);
    EXPECT_FLOAT_EQ(b.duration, l.duration);
}

// A misplaced call does not break off the chain: the calls after tag() still run, and the error
// comes out at build(), whose argument becomes the prefix of the message.
TEST(ControllerBuilder, ReportsMisuseAndInvalidEntries) {
    auto early = ControllerBuilder().tag("attack").layer("Base").state("A", 1.0f).build("hero");
    ASSERT_FALSE(early);
    EXPECT_THAT(early.error(), HasSubstr("hero: tag() was called before any layer()"));

    // The order of calls is right here, but there is no state B. The exit time gives the
    // transition a way to fire, leaving the unknown target to be reported.
    auto invalid = ControllerBuilder()
                       .layer("Base")
                       .state("A", 1.0f)
                       .transition("A", "B")
                       .exit_time(1.0f)
                       .build("hero");
    ASSERT_FALSE(invalid);
    EXPECT_THAT(invalid.error(),
                HasSubstr(R"(hero: layer 0 "Base", transition 0 (A -> B): field "to")"));
}

}  // namespace
}  // namespace platform::testing
