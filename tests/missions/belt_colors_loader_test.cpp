// The belt colours read from their JSON, and each fault of a hand-written file named down to its
// entry; the shipped file gives every level of the story a belt of its own colour.

#include "missions/belt_colors_loader.h"
#include "../table_case.h"
#include "missions/mission_catalogue_loader.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

namespace dojo::testing {
namespace {

// The loader gets its text from memory in the tests that use this name, so it serves as the label
// that each expected error below starts with. Changing it means changing those strings too.
constexpr const char* kBeltsFile = "assets/belts.json";

TEST(BeltColorsLoader, ReadsEachColourInLevelOrder) {
    auto loaded =
        load_belt_colors(R"({"colors": [[0.95, 0.95, 0.95], [0.2, 0.4, 0.85, 0.5]]})", kBeltsFile);
    ASSERT_TRUE(loaded) << loaded.error();
    ASSERT_EQ(loaded->size(), 2u);
    EXPECT_EQ((*loaded)[0], platform::Color(0.95f, 0.95f, 0.95f, 1.0f)) << "alpha 1 left out";
    EXPECT_EQ((*loaded)[1], platform::Color(0.2f, 0.4f, 0.85f, 0.5f));
}

TEST(BeltColorsLoader, TheShippedFileGivesEveryLevelABeltOfItsOwnColour) {
    // Built from the source directory macro, so the shipped files are found whatever directory the
    // test is started from.
    const std::string assets = std::string(DOJO_SOURCE_DIR) + "/assets/";
    auto belts = load_belt_colors_file(assets + "belts.json");
    ASSERT_TRUE(belts) << belts.error();
    auto story = load_mission_catalogue_file(assets + "missions.json");
    ASSERT_TRUE(story) << story.error();
    // A belt belongs to the level of the same index, so spare colours at the end pass while one
    // too few fails.
    EXPECT_GE(belts->size(), story->levels.size()) << "no level wears an earlier level's belt";
    // The key leaves alpha out: two belts that differ in transparency alone count as the same
    // colour. The comparison is exact, so 0.95 and 0.951 are different belts to this test.
    std::set<std::tuple<float, float, float>> seen;
    for (const platform::Color& c : *belts) {
        EXPECT_EQ(c.a, 1.0f) << "a belt is solid";
        // insert() reports false in second when the same red, green and blue are already in the
        // set.
        EXPECT_TRUE(seen.insert({c.r, c.g, c.b}).second) << "each belt looks its own";
    }
}

// An aggregate with a base: the first string of each case fills Named, the next two fill text and
// error in this order.
struct BrokenBelts : test_tables::Named {
    std::string text;
    std::string error;
};

class BrokenBeltColors : public ::testing::TestWithParam<BrokenBelts> {};

TEST_P(BrokenBeltColors, GiveOneErrorNamingFileAndEntry) {
    auto loaded = load_belt_colors(GetParam().text, kBeltsFile);
    // Stops on a load that succeeded, so error() is read from a failed one.
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), GetParam().error);
}

// Entries count from 0, so the third colour [0, 0, 255] is reported as entry 2. The offending
// value is quoted in compact form: [0.5, 0.5] in the text comes back as [0.5,0.5]. Test names are
// made by printing the case, so the names must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenBeltColors,
    ::testing::Values(
        BrokenBelts{"ColourOfTwoValues", R"({"colors": [[1, 1, 1], [0.5, 0.5]]})",
                    R"(assets/belts.json: field "colors" entry 1: a colour must be [r, g, b] or )"
                    R"([r, g, b, a] with each within 0-1, not [0.5,0.5])"},
        BrokenBelts{"ColourAsName", R"({"colors": ["white"]})",
                    R"(assets/belts.json: field "colors" entry 0: a colour must be [r, g, b] or )"
                    R"([r, g, b, a] with each within 0-1, not "white")"},
        BrokenBelts{"ChannelPastOne", R"({"colors": [[1, 1, 1], [1, 1, 1], [0, 0, 255]]})",
                    R"(assets/belts.json: field "colors" entry 2: a colour must be [r, g, b] or )"
                    R"([r, g, b, a] with each within 0-1, not [0,0,255])"},
        BrokenBelts{"NoColours", R"({"colors": []})",
                    R"(assets/belts.json: field "colors" must hold at least 1 colours, not 0)"},
        BrokenBelts{"MissingColours", R"({})", R"(assets/belts.json: field "colors" is missing)"},
        BrokenBelts{"MisspeltField", R"({"colours": [[1, 1, 1]]})",
                    R"(assets/belts.json: unknown field "colours" (did you mean "colors"?))"},
        BrokenBelts{"TopLevelArray", R"([[1, 1, 1]])",
                    R"(assets/belts.json: the belts file must be a JSON object, not an array)"}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
