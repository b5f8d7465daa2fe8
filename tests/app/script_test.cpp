/*
 * Checks how Script turns text with one JSON object per line into a list of events ordered by
 * time. Script::parse gets the text and a name to use in its messages; Script::load gets a path
 * instead. Both return a result that is either a script, read through events() and quit_at(), or
 * an error text. A single bad line makes the whole parse fail, so a caller never gets part of a
 * script. The tests share no state, and they compare pieces of the error messages, so rewording a
 * message can break them.
 */
#include <gtest/gtest.h>

#include "app/script.h"

namespace app {
namespace {

// The tap at 3.2 is written first but must come after the press at 1.0, so the indexes below
// follow time and not the order of the text.
TEST(Script, ParsesEveryKindInTimeOrder) {
    auto s = Script::parse(
        "{\"at\": 3.2, \"tap\": [0.8, 0.5]}\n"
        "\n# a comment\n"
        "{\"at\": 1.0, \"press\": \"StartButton\"}\n"
        "{\"at\": 4.0, \"touch\": \"down\", \"pos\": [0.2, 0.3]}\n"
        "{\"at\": 4.5, \"key\": \"Space\"}\n"
        "{\"at\": 5, \"push\": {\"title\": \"Hi\"}}\n"
        "{\"at\": 9.0, \"quit\": true}\n",
        "s.jsonl");
    ASSERT_TRUE(s) << s.error();
    const auto& e = s->events();
    // The blank line and the comment make no events, while the quit line does: six objects, six
    // events.
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(e[0].name, "StartButton");
    EXPECT_EQ(e[0].line, 4);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Tap);
    EXPECT_FLOAT_EQ(e[1].position.x, 0.8f);
    // For a touch, the name field holds the phase, where a press keeps the name of its control
    // there.
    EXPECT_EQ(e[2].name, "down");
    EXPECT_FLOAT_EQ(e[2].position.y, 0.3f);
    EXPECT_EQ(e[4].payload["title"], "Hi");
    EXPECT_DOUBLE_EQ(s->quit_at(), 9.0);
}

// Three touches share the time 0.5 and must stay in the order they were written, since swapping a
// down and a cancel would change what the input means.
TEST(Script, ReadsTheLinesARecordingWrites) {
    auto s = Script::parse(
        "{\"at\": 0, \"size\": [960, 540]}\n"
        "{\"at\": 0.5, \"touch\": \"down\", \"id\": 16777216, \"pixels\": [-3.5, 1e3]}\n"
        "{\"at\": 0.5, \"touch\": \"cancel\", \"id\": 2}\n"
        "{\"at\": 0.5, \"touch\": \"move\", \"id\": 4, \"pos\": [0.5, 0.25]}\n"
        "{\"at\": 0.6, \"key\": \"Left\", \"down\": false}\n"
        "{\"at\": 0.7, \"button\": \"Fire1\", \"down\": true}\n",
        "r.jsonl");
    ASSERT_TRUE(s) << s.error();
    const auto& e = s->events();
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Size);
    // A size event carries its width and height in the position field.
    EXPECT_EQ(e[0].position, platform::Vec2(960, 540));
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Touch);
    // Positions in pixels are kept as given, so they may be negative or far above 1. The flag
    // tells them apart from "pos", whose values are fractions.
    EXPECT_TRUE(e[1].in_pixels);
    EXPECT_EQ(e[1].touch_id, 1 << 24);
    EXPECT_EQ(e[1].position, platform::Vec2(-3.5f, 1000.0f));
    EXPECT_EQ(e[2].name, "cancel");
    EXPECT_EQ(e[2].touch_id, 2);
    EXPECT_FALSE(e[3].in_pixels);
    EXPECT_EQ(e[3].touch_id, 4);
    EXPECT_EQ(e[4].kind, ScriptEvent::Kind::Key);
    // Comparing with a filled optional separates "down": false from a line that has no "down" at
    // all.
    EXPECT_EQ(e[4].down, std::optional<bool>(false));
    EXPECT_EQ(e[5].kind, ScriptEvent::Kind::Button);
    EXPECT_EQ(e[5].name, "Fire1");
    EXPECT_EQ(e[5].down, std::optional<bool>(true));
}

TEST(Script, BadLinesNameTheLineAndTheFault) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"at\": 1, \"press\": \"A\"}\n{not json}", "s.jsonl line 2: not valid JSON"},
        {"[1, 2]", "line 1: a line must be a JSON object"},
        {"{\"press\": \"A\"}", "\"at\" must be a number"},
        {"{\"at\": -1, \"press\": \"A\"}", "\"at\" must be a number"},
        {"{\"at\": 1}", "exactly one of"},
        {"{\"at\": 1, \"press\": \"A\", \"quit\": true}", "exactly one of"},
        {"{\"at\": 1, \"tap\": [1.5, 0.5]}", "\"tap\" must be [x, y]"},
        {"{\"at\": 1, \"tap\": [0.5]}", "\"tap\" must be [x, y]"},
        {"{\"at\": 1, \"touch\": \"hover\", \"pos\": [0, 0]}", "\"touch\" must be"},
        {"{\"at\": 1, \"touch\": \"down\"}", "needs \"pos\""},
        {"{\"at\": 1, \"press\": \"A\", \"colour\": 3}", "unknown field \"colour\""},
        {"{\"at\": 1, \"quit\": false}", "\"quit\" must be true"},
        {"{\"at\": 1, \"push\": {\"title\": 5}}", "\"push\" field \"title\" must be text"},
        {"{\"at\": 1, \"push\": {\"sound\": \"x\"}}", "\"push\" takes"},
        {"{\"at\": 1, \"focus\": \"away\"}", "\"focus\" must be \"lost\" or \"gained\""},
        {"{\"at\": 1, \"focus\": false}", "\"focus\" must be"},
        {"{\"at\": 1, \"touch\": \"up\", \"pixels\": [1, 2], \"pos\": [0, 0]}", "not both"},
        {"{\"at\": 1, \"touch\": \"up\", \"pixels\": [1e7, 2]}", "\"pixels\" must be [x, y]"},
        {"{\"at\": 1, \"touch\": \"up\", \"pixels\": [1, \"2\"]}", "\"pixels\" must be [x, y]"},
        {"{\"at\": 1, \"touch\": \"cancel\", \"pixels\": [1, 2]}", "takes no \"pos\""},
        {"{\"at\": 1, \"touch\": \"up\", \"id\": -1, \"pixels\": [1, 2]}", "\"id\" must be"},
        {"{\"at\": 1, \"touch\": \"up\", \"id\": 1.5, \"pixels\": [1, 2]}", "\"id\" must be"},
        {"{\"at\": 1, \"tap\": [0.5, 0.5], \"id\": 3}", "\"id\" belongs to \"touch\""},
        {"{\"at\": 1, \"press\": \"A\", \"pixels\": [1, 2]}", "\"pixels\" belongs to"},
        {"{\"at\": 1, \"press\": \"A\", \"down\": true}", "\"down\" belongs to"},
        {"{\"at\": 1, \"key\": \"A\", \"down\": 1}", "\"down\" must be true or false"},
        {"{\"at\": 1, \"button\": \"Fire1\"}", "\"button\" needs \"down\""},
        {"{\"at\": 1, \"button\": \"\", \"down\": true}", "\"button\" must name"},
        {"{\"at\": 1, \"size\": [0, 540]}", "\"size\" must be [width, height]"},
        {"{\"at\": 1, \"size\": [9000, 540]}", "\"size\" must be [width, height]"},
        {"{\"at\": 1, \"size\": [960.5, 540]}", "\"size\" must be [width, height]"},
        {"{\"at\": 1, \"size\": [960]}", "\"size\" must be [width, height]"},
    };
    for (const Case& c : cases) {
        auto s = Script::parse(c.text, "s.jsonl");
        // The ASSERT also guards the next line, which reads an error that exists only when parsing
        // failed. The script text is printed because nothing else would tell which entry it was.
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().find(c.message), std::string::npos) << c.text << " -> " << s.error();
    }
}

// A file that cannot be read is reported with its path, not treated as an empty script.
TEST(Script, MissingFileIsAnError) {
    auto s = Script::load("/nonexistent/dir/s.jsonl");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find("cannot read the script /nonexistent/dir/s.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace app
