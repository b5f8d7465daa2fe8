// The enemy kinds read from their JSON: every field in place, the boss growing with the levels,
// and each fault of a hand-written file named down to its entry and field.

#include "enemies/enemy_kinds_loader.h"
#include "../table_case.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dojo::testing {
namespace {

using nlohmann::json;

// Feeds a JSON document built in memory to load_enemy_kinds as text, then checks either the values
// that come back or the exact error. sound_kinds supplies the valid starting document: one test
// loads it unchanged, and the parameterised test lets each case damage it in one place before
// loading. The file name travels with the text and reappears at the front of every expected
// message.
constexpr const char* kEnemiesFile = "assets/enemies.json";

// Builds a new document on each call, so damage done by one case never reaches another. The first
// kind's colour has three channels and the second's four, which covers both accepted forms. In
// these braces a list of pairs that each start with a string becomes an object, and a list of
// numbers becomes an array.
json sound_kinds() {
    return {{"kinds",
             {{{"tag", "nullenemy"}, {"color", {0.5, 0.5, 0.5}}, {"extraHits", 0}, {"height", 1.8}},
              {{"tag", "nullenemy2"},
               {"color", {0.2, 0.65, 0.25, 1}},
               {"extraHits", 2},
               {"height", 1.6}}}},
            {"boss",
             {{"color", {0.35, 0.12, 0.45, 1}},
              {"colorPerLevel", {0, 0.05, 0}},
              {"health", 4},
              {"healthPerLevel", 3},
              {"height", 2.2},
              {"heightPerLevel", 0.3},
              {"animationSpeed", 0.6}}}};
}

TEST(EnemyKindsLoader, ReadsEveryFieldAndTheBossGrowsWithTheLevels) {
    auto loaded = load_enemy_kinds(sound_kinds().dump(), kEnemiesFile);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->kinds.size(), 2u);
    EXPECT_EQ(loaded->kinds[0].tag, "nullenemy");
    // The JSON gives only three channels for this kind, so the alpha of 1 has to be filled in by
    // the loader.
    EXPECT_EQ(loaded->kinds[0].color, platform::Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(loaded->kinds[1].extra_hits, 2);
    EXPECT_EQ(loaded->kinds[1].height, 1.6f);
    const BossKind& boss = loaded->boss;
    EXPECT_EQ(boss.animation_speed, 0.6f);
    EXPECT_EQ(boss.color_at(0), platform::Color(0.35f, 0.12f, 0.45f, 1.0f));
    // Growth is linear in the level and here touches green alone: 0.12 + 0.05 * 2 = 0.22.
    EXPECT_EQ(boss.color_at(2), platform::Color(0.35f, 0.12f + 0.05f * 2.0f, 0.45f, 1.0f));
    EXPECT_EQ(boss.health_at(0), 4);
    // Level 0 has the base health, and each level adds 3: 4 + 3 * 3 = 13.
    EXPECT_EQ(boss.health_at(3), 13);
    EXPECT_EQ(boss.height_at(0), 2.2f);
    // The sum is spelled out in float, not written as 2.8, because EXPECT_EQ allows no rounding
    // difference.
    EXPECT_EQ(boss.height_at(2), 2.2f + 0.3f * 2.0f);
}

struct BrokenKinds : test_tables::Named {
    // Edits the document in place and may replace its root, as TopLevelNumber does by turning it
    // into 3.
    std::function<void(json&)> damage;
    std::string error;
};

class BrokenEnemyKinds : public ::testing::TestWithParam<BrokenKinds> {};

TEST_P(BrokenEnemyKinds, GiveOneErrorNamingFileEntryAndField) {
    json text = sound_kinds();
    GetParam().damage(text);
    auto loaded = load_enemy_kinds(text.dump(), kEnemiesFile);
    // Ends the test when the damaged text was accepted, since there would be no error to read
    // below.
    ASSERT_FALSE(loaded);
    // The whole message is compared, so new wording in the loader must be matched in the table.
    // Entries count from 0.
    EXPECT_EQ(loaded.error(), GetParam().error);
}

// The test names come from the printed parameters, so each case must print as a unique name of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenEnemyKinds,
    ::testing::Values(
        BrokenKinds{"KindWithoutHeight", [](json& j) { j["kinds"][1].erase("height"); },
                    R"(assets/enemies.json: field "kinds" entry 1: field "height" is missing)"},
        BrokenKinds{"FractionalExtraHits", [](json& j) { j["kinds"][0]["extraHits"] = 1.5; },
                    R"(assets/enemies.json: field "kinds" entry 0: field "extraHits" must be an )"
                    R"(integer, not 1.5)"},
        BrokenKinds{"NegativeExtraHits", [](json& j) { j["kinds"][0]["extraHits"] = -1; },
                    R"(assets/enemies.json: field "kinds" entry 0: field "extraHits" must be 0 or )"
                    R"(more, not -1)"},
        BrokenKinds{"TagAsNumber", [](json& j) { j["kinds"][1]["tag"] = 2; },
                    R"(assets/enemies.json: field "kinds" entry 1: field "tag" must be a string, )"
                    R"(not 2)"},
        BrokenKinds{"TagTwice", [](json& j) { j["kinds"][1]["tag"] = "nullenemy"; },
                    R"(assets/enemies.json: field "kinds" entry 1: field "tag" "nullenemy" names )"
                    R"(an earlier kind too)"},
        BrokenKinds{"KindAsText", [](json& j) { j["kinds"][0] = "nullenemy"; },
                    R"(assets/enemies.json: field "kinds" entry 0: a kind must be a JSON object, )"
                    R"(not a string)"},
        BrokenKinds{
            "NoKinds", [](json& j) { j["kinds"] = json::array(); },
            R"(assets/enemies.json: field "kinds" must hold at least 1 enemy kinds, not 0)"},
        BrokenKinds{"MisspeltBossField",
                    [](json& j) { j["boss"]["animationspeed"] = j["boss"].at("animationSpeed"); },
                    R"(assets/enemies.json: field "boss": unknown field "animationspeed" (did you )"
                    R"(mean "animationSpeed"?))"},
        BrokenKinds{"StillBoss", [](json& j) { j["boss"]["animationSpeed"] = 0; },
                    R"(assets/enemies.json: field "boss": field "animationSpeed" must be above 0, )"
                    R"(not 0)"},
        BrokenKinds{
            "BossGrowthOfTwoChannels",
            [](json& j) {
                j["boss"]["colorPerLevel"] = {0, 1};
            },
            R"(assets/enemies.json: field "boss": field "colorPerLevel" must be [x, y, z], )"
            R"(not [0,1])"},
        BrokenKinds{"NoBoss", [](json& j) { j.erase("boss"); },
                    R"(assets/enemies.json: field "boss" is missing)"},
        BrokenKinds{"TopLevelNumber", [](json& j) { j = 3; },
                    R"(assets/enemies.json: the kinds file must be a JSON object, not a number)"}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
