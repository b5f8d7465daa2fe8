#include <gtest/gtest.h>

#include "app/script.h"

namespace app {
namespace {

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
    ASSERT_EQ(e.size(), 6u);
    EXPECT_EQ(e[0].kind, ScriptEvent::Kind::Press);
    EXPECT_EQ(e[0].name, "StartButton");
    EXPECT_EQ(e[0].line, 4);
    EXPECT_EQ(e[1].kind, ScriptEvent::Kind::Tap);
    EXPECT_FLOAT_EQ(e[1].position.x, 0.8f);
    EXPECT_EQ(e[2].name, "down");
    EXPECT_FLOAT_EQ(e[2].position.y, 0.3f);
    EXPECT_EQ(e[4].payload["title"], "Hi");
    EXPECT_DOUBLE_EQ(s->quit_at(), 9.0);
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
    };
    for (const Case& c : cases) {
        auto s = Script::parse(c.text, "s.jsonl");
        ASSERT_FALSE(s) << c.text;
        EXPECT_NE(s.error().find(c.message), std::string::npos) << c.text << " -> " << s.error();
    }
}

TEST(Script, MissingFileIsAnError) {
    auto s = Script::load("/nonexistent/dir/s.jsonl");
    ASSERT_FALSE(s);
    EXPECT_NE(s.error().find("cannot read the script /nonexistent/dir/s.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace app
