/*
 * Feeds catalogue JSON to the loader and checks both the levels and stages it builds and the
 * errors it gives. The good texts are compared field by field, once with the fields filled in and
 * once left to their defaults. The faulty ones form a table, run through a single parameterised
 * test that compares the whole message, with levels and stages counted from 0. Malformed JSON and
 * a file that cannot be opened are checked by parts of their messages. The tests share constant
 * strings and nothing else, so they can run in any order.
 */
#include "missions/mission_catalogue_loader.h"
#include "../table_case.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace dojo::testing {
namespace {

// The text is handed over directly, so this name is merely the label that errors begin with.
constexpr const char* kFile = "assets/missions.json";

TEST(MissionCatalogueLoader, ReadsEveryFieldInPlace) {
    // The same keys mean different things by depth. The outer "itemList" holds levels and the
    // inner one stages; "imageBG" becomes background_template on a level but card_template on a
    // stage. The name of a level is under "Name", that of a stage under "itemName".
    auto loaded = load_mission_catalogue(R"({"itemList": [
        {"Name": "White Belt", "imageBG": "level_bg", "itemList": [
            {"gameType": 1, "stageID": 7, "itemName": "first", "TOTAL_KILL": 1, "ROUND_KILL": 2,
             "TOTAL_GAME_SESSION": 3, "TOTAL_GAME": 4, "ENEMY_1_KILL": 5, "ENEMY_2_KILL": 6,
             "ENEMY_3_KILL": 7, "POINT": 8, "COIN": 9, "imageBG": "stage_bg_0"},
            {"POINT": -1}
        ]},
        {"itemList": [{}]}
    ]})",
                                         kFile);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->levels.size(), 2u);
    const LevelEntry& white = loaded->levels[0];
    EXPECT_EQ(white.name, "White Belt");
    EXPECT_EQ(white.background_template, "level_bg");
    // Stops before stages[1] is read further down if the second stage was lost.
    ASSERT_EQ(white.stages.size(), 2u);
    const StageEntry& s = white.stages[0];
    EXPECT_EQ(s.fight_type, 1);
    EXPECT_EQ(s.stage_number, 7);
    EXPECT_EQ(s.name, "first");
    // The nine thresholds hold 1 to 9 in the order of the JSON keys, so two of them swapped would
    // show. TOTAL_KILL counts over a lifetime and ROUND_KILL within a fight, while
    // TOTAL_GAME_SESSION becomes session_fights and TOTAL_GAME lifetime_fights.
    EXPECT_EQ(s.lifetime_kills, 1);
    EXPECT_EQ(s.fight_kills, 2);
    EXPECT_EQ(s.session_fights, 3);
    EXPECT_EQ(s.lifetime_fights, 4);
    EXPECT_EQ(s.fight_normal_kills, 5);
    EXPECT_EQ(s.fight_green_kills, 6);
    EXPECT_EQ(s.fight_red_kills, 7);
    EXPECT_EQ(s.fight_points, 8);
    EXPECT_EQ(s.fight_coins, 9);
    EXPECT_EQ(s.card_template, "stage_bg_0");
    EXPECT_EQ(white.stages[1].fight_points, -1) << "0 or less is a stage without that mission";
}

TEST(MissionCatalogueLoader, MissingFieldsTakeTheDefaults) {
    // The smallest catalogue that loads: a stage may be an empty object, but a level must hold at
    // least one stage and the catalogue at least one level.
    auto loaded = load_mission_catalogue(R"({"itemList": [{"itemList": [{}]}]})", kFile);
    ASSERT_TRUE(loaded) << loaded.error();
    const LevelEntry& level = loaded->levels.at(0);
    // Names have a visible default, for levels and stages alike, whereas the template names
    // default to empty.
    EXPECT_EQ(level.name, "New Item");
    EXPECT_EQ(level.background_template, "");
    const StageEntry& s = level.stages.at(0);
    EXPECT_EQ(s.fight_type, 0);
    EXPECT_EQ(s.stage_number, 0);
    EXPECT_EQ(s.name, "New Item");
    // A threshold of 0 stands for no mission, so an empty stage object yields a stage without
    // missions.
    for (int threshold : {s.lifetime_kills, s.fight_kills, s.session_fights, s.lifetime_fights,
                          s.fight_normal_kills, s.fight_green_kills, s.fight_red_kills,
                          s.fight_points, s.fight_coins})
        EXPECT_EQ(threshold, 0);
    EXPECT_EQ(s.card_template, "");
}

// One faulty text with the complete message it must give. The leading string of a case goes to the
// Named base and becomes part of the test's name.
struct Broken : test_tables::Named {
    std::string text;
    std::string error;
};

// Adds nothing to the test base but the parameter, so the cases cannot influence one another.
class BrokenCatalogue : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenCatalogue, GivesOneErrorNamingFileEntryAndField) {
    auto loaded = load_mission_catalogue(GetParam().text, kFile);
    ASSERT_FALSE(loaded);
    // Compares the message to the letter: a change of wording in the loader has to be repeated in
    // the table. Each text therefore carries a single fault, so it is clear which one must be
    // reported.
    EXPECT_EQ(loaded.error(), GetParam().error);
}

// Two valid stages stand before the broken one, so the stage index shows.
const std::string kTwoGoodStages = R"({"ROUND_KILL": 3}, {"POINT": 300}, )";

// GameTypeTwo has a good level and two good stages before the fault, which gives level 1, stage 2.
// Whole numbers are judged by how they are written: 10.0 is refused although it equals 10. The
// limit is that of a 32-bit integer, 2147483647, so 3000000000 is too large. An unknown field near
// a real one brings a suggestion, as "point" does for "POINT", while "speed" brings none. A
// missing "itemList" gives the same message as an empty one, for levels and for stages.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCatalogue,
    ::testing::Values(
        Broken{"GameTypeTwo",
               R"({"itemList": [{"itemList": [{}]}, {"itemList": [)" + kTwoGoodStages +
                   R"({"gameType": 2}]}]})",
               R"(assets/missions.json: level 1, stage 2: field "gameType" must be 0 (Normal) )"
               R"(or 1 (ProtectToSword), not 2)"},
        Broken{"GameTypeNegative", R"({"itemList": [{"itemList": [{"gameType": -1}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "gameType" must be 0 (Normal) )"
               R"(or 1 (ProtectToSword), not -1)"},
        Broken{"FractionalKillCount",
               R"({"itemList": [{"itemList": [)" + kTwoGoodStages + R"({"ROUND_KILL": 2.5}]}]})",
               R"(assets/missions.json: level 0, stage 2: field "ROUND_KILL" must be an )"
               R"(integer, not 2.5)"},
        Broken{"FractionalCoins", R"({"itemList": [{"itemList": [{"COIN": 10.0}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "COIN" must be an integer, )"
               R"(not 10.0)"},
        Broken{"PointAsText", R"({"itemList": [{"itemList": [{"POINT": "300"}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "POINT" must be an integer, )"
               R"(not "300")"},
        Broken{"KillCountPast32Bits",
               R"({"itemList": [{"itemList": [{"TOTAL_KILL": 3000000000}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "TOTAL_KILL" must fit in a )"
               R"(32-bit integer, not 3000000000)"},
        Broken{"StageIdAsBool", R"({"itemList": [{"itemList": [{"stageID": true}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "stageID" must be an integer, )"
               R"(not true)"},
        Broken{"MisspeltKillField", R"({"itemList": [{"itemList": [{"ROUND_KIL": 3}]}]})",
               R"(assets/missions.json: level 0, stage 0: unknown field "ROUND_KIL" (did you )"
               R"(mean "ROUND_KILL"?))"},
        Broken{"LowerCasePoint", R"({"itemList": [{"itemList": [{"point": 300}]}]})",
               R"(assets/missions.json: level 0, stage 0: unknown field "point" (did you )"
               R"(mean "POINT"?))"},
        Broken{"UnknownStageField", R"({"itemList": [{"itemList": [{"speed": 3}]}]})",
               R"(assets/missions.json: level 0, stage 0: unknown field "speed")"},
        Broken{"LowerCaseLevelName", R"({"itemList": [{"name": "White Belt", "itemList": [{}]}]})",
               R"(assets/missions.json: level 0: unknown field "name" (did you mean "Name"?))"},
        Broken{"UnknownTopField", R"({"itemList": [{"itemList": [{}]}], "version": 2})",
               R"(assets/missions.json: unknown field "version")"},
        Broken{"ItemNameAsNumber", R"({"itemList": [{"itemList": [{"itemName": 5}]}]})",
               R"(assets/missions.json: level 0, stage 0: field "itemName" must be a string, )"
               R"(not 5)"},
        Broken{"NullLevelName", R"({"itemList": [{"Name": null, "itemList": [{}]}]})",
               R"(assets/missions.json: level 0: field "Name" must be a string, not null)"},
        Broken{"SecondLevelWithoutStages",
               R"({"itemList": [{"itemList": [{}]}, {"Name": "Yellow Belt", "itemList": []}]})",
               R"(assets/missions.json: level 1: field "itemList" must hold at least one stage )"
               R"((a level without stages can never be passed))"},
        Broken{"LevelWithoutStages", R"({"itemList": [{"Name": "White Belt"}]})",
               R"(assets/missions.json: level 0: field "itemList" must hold at least one stage )"
               R"((a level without stages can never be passed))"},
        Broken{"StagesAsObject", R"({"itemList": [{"itemList": {"ROUND_KILL": 3}}]})",
               R"(assets/missions.json: level 0: field "itemList" must be a list of stages, )"
               R"(not an object)"},
        Broken{"StageAsArray", R"({"itemList": [{"itemList": [[3]]}]})",
               R"(assets/missions.json: level 0, stage 0: a stage must be a JSON object, not )"
               R"(an array)"},
        Broken{"LevelAsText", R"({"itemList": ["White Belt"]})",
               R"(assets/missions.json: level 0: a level must be a JSON object, not a string)"},
        Broken{"NoLevels", R"({"itemList": []})",
               R"(assets/missions.json: field "itemList" must hold at least one level)"},
        Broken{"EmptyObject", R"({})",
               R"(assets/missions.json: field "itemList" must hold at least one level)"},
        Broken{"LevelsAsNumber", R"({"itemList": 3})",
               R"(assets/missions.json: field "itemList" must be a list of levels, not a )"
               R"(number)"},
        Broken{"TopLevelArray", R"([{"itemList": [{}]}])",
               R"(assets/missions.json: the catalogue must be a JSON object with the field )"
               R"("itemList", not an array)"}),
    ::testing::PrintToStringParamName());

TEST(MissionCatalogueLoader, MalformedJsonSaysWhere) {
    auto loaded = load_mission_catalogue("{\"itemList\": [\n  {\"itemList\": [{}]\n", kFile);
    ASSERT_FALSE(loaded);
    // rfind() with position 0 can match at the very beginning alone, so a result of 0 means that
    // the message starts with this prefix. The words between prefix and line are left open.
    EXPECT_EQ(loaded.error().rfind("assets/missions.json: invalid JSON: ", 0), 0u)
        << loaded.error();
    EXPECT_NE(loaded.error().find("line 3"), std::string::npos) << loaded.error();
}

TEST(MissionCatalogueLoader, MissingFileIsNamed) {
    // Goes through the function that opens the file itself, with a path whose directory is not
    // meant to exist.
    auto loaded = load_mission_catalogue_file("/nonexistent/dir/missions.json");
    ASSERT_FALSE(loaded);
    // The error starts with the path as it was passed, directory included; what follows "cannot be
    // opened" is not fixed here.
    EXPECT_EQ(loaded.error().rfind("/nonexistent/dir/missions.json: cannot be opened", 0), 0u)
        << loaded.error();
}

}  // namespace
}  // namespace dojo::testing
