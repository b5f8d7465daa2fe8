// The arena catalogue read from its JSON: every field in place, and each fault of a hand-written
// file named down to its entry and field.

#include "arena/arena_catalogue_loader.h"
#include "../table_case.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace dojo::testing {
namespace {

using nlohmann::json;

// Feeds the loader catalogues built in memory and checks either the values that come out or the
// exact error text. sound_catalogue() supplies one valid document; the first test reads it back
// field by field, and the table of faults spoils a new copy of it in one place per case. The path
// here is just the label that the loader puts at the head of its messages, since the text is
// passed in directly. The last test covers what the table cannot: text that is not JSON, and
// loading by path.
constexpr const char* kArenasFile = "assets/arenas.json";

// A small sound catalogue: two kinds, two arenas of one wall each.
json sound_catalogue() {
    // A brace list whose entries are all pairs starting with a string becomes a JSON object, and a
    // list of plain numbers becomes an array. The colour has three numbers on purpose, so that the
    // default alpha is exercised.
    const json part = {{"shape", "box"},
                       {"size", {3, 0.2, 3}},
                       {"position", {0, -0.1, 0}},
                       {"material", "floor"},
                       {"color", {0.5, 0.4, 0.3}}};
    // A copy by value, so the changed shape and the added scroll speed do not reach the centre,
    // which keeps the plain part.
    json ground = part;
    ground["shape"] = "cylinder";
    ground["scrollSpeed"] = 0.02;
    // The extra level of braces around the wall makes a list holding one object. The pieces name
    // their kinds in the opposite order to the kind list below, so a kind's index cannot be
    // mistaken for a piece's own position.
    const json arena = {
        {"name", "Arena0"},
        {"center", part},
        {"ground", ground},
        {"wallMaterial", "wall"},
        {"wallColor", {0.55, 0.38, 0.25, 1}},
        {"wallThickness", 0.5},
        {"walls", {{{"position", {0, 1.5, -10}}, {"yaw", 180}, {"length", 30}, {"height", 3}}}},
        {"pieces",
         {{{"kind", "environmentRED"}, {"position", {2, 0, -0.9}}},
          {{"kind", "environmentGREEN"}, {"position", {-2, 0, -0.9}}}}}};
    // The loader accepts exactly two arenas, so the second is a renamed copy of the first. Cases
    // that damage one of them leave the other valid.
    json second = arena;
    second["name"] = "Arena1";
    return {{"pieceSize", 0.9},
            {"pieceKinds",
             {{{"tag", "environmentGREEN"}, {"color", {0.25, 0.7, 0.3, 1}}},
              {{"tag", "environmentRED"}, {"color", {0.5, 0.05, 0.05, 0.5}}}}},
            {"safeArea",
             {{"right", {-7.5, 0, 0}},
              {"left", {7.5, 0, 0}},
              {"top", {0, 0, -4}},
              {"bottom", {0, 0, 4}}}},
            {"arenas", {arena, second}}};
}

TEST(ArenaCatalogueLoader, ReadsEveryFieldInPlace) {
    // The document is turned into text first, so the loader goes through its own parsing, as it
    // would with a file's contents.
    auto loaded = load_arena_catalogue(sound_catalogue().dump(), kArenasFile);
    ASSERT_TRUE(loaded) << loaded.error();
    EXPECT_EQ(loaded->piece_size, 0.9f);
    // An assertion that stops the test, because the lines below index into the list; the same
    // holds for the other size checks here.
    ASSERT_EQ(loaded->piece_kinds.size(), 2u);
    EXPECT_EQ(loaded->piece_kinds[1].tag, "environmentRED");
    // The alpha of 0.5 is written in the catalogue, so this shows that a fourth number is read and
    // not replaced by the default.
    EXPECT_EQ(loaded->piece_kinds[1].color, platform::Color(0.5f, 0.05f, 0.05f, 0.5f));
    EXPECT_EQ(loaded->safe_area.right, platform::Vec3(-7.5f, 0.0f, 0.0f));
    EXPECT_EQ(loaded->safe_area.bottom, platform::Vec3(0.0f, 0.0f, 4.0f));
    ASSERT_EQ(loaded->arenas.size(), 2u);
    const ArenaLayout& arena = loaded->arenas[0];
    EXPECT_EQ(arena.name, "Arena0");
    EXPECT_EQ(arena.center.shape, platform::MeshShape::Box);
    EXPECT_EQ(arena.center.size, platform::Vec3(3.0f, 0.2f, 3.0f));
    EXPECT_EQ(arena.center.position, platform::Vec3(0.0f, -0.1f, 0.0f));
    EXPECT_EQ(arena.center.material, "floor");
    EXPECT_EQ(arena.center.color, platform::Color(0.5f, 0.4f, 0.3f, 1.0f)) << "alpha 1 left out";
    EXPECT_EQ(arena.ground.shape, platform::MeshShape::Cylinder);
    EXPECT_EQ(arena.ground_scroll_speed, 0.02f);
    EXPECT_EQ(arena.wall_material, "wall");
    EXPECT_EQ(arena.wall_thickness, 0.5f);
    ASSERT_EQ(arena.walls.size(), 1u);
    EXPECT_EQ(arena.walls[0].position, platform::Vec3(0.0f, 1.5f, -10.0f));
    EXPECT_EQ(arena.walls[0].yaw, 180.0f);
    EXPECT_EQ(arena.walls[0].length, 30.0f);
    EXPECT_EQ(arena.walls[0].height, 3.0f);
    ASSERT_EQ(arena.pieces.size(), 2u);
    // environmentRED is the first piece but the second kind, so it must resolve to 1, and
    // environmentGREEN to 0. Taking the piece's own position would give 0 and 1.
    EXPECT_EQ(arena.pieces[0].kind, 1u) << "a piece's kind is found by its tag";
    EXPECT_EQ(arena.pieces[1].kind, 0u);
    EXPECT_EQ(arena.pieces[0].position, platform::Vec3(2.0f, 0.0f, -0.9f));
}

// One row of the fault table: the name comes from the base and is the first string in each row,
// damage edits a valid catalogue in place, and error is the complete message expected.
struct BrokenArenas : test_tables::Named {
    std::function<void(json&)> damage;
    std::string error;
};

class BrokenArenaCatalogue : public ::testing::TestWithParam<BrokenArenas> {};

TEST_P(BrokenArenaCatalogue, GivesOneErrorNamingFileEntryAndField) {
    // Built anew for each case, so the damage done by one row cannot show up in another and the
    // fault under test is the sole one.
    json text = sound_catalogue();
    GetParam().damage(text);
    auto loaded = load_arena_catalogue(text.dump(), kArenasFile);
    ASSERT_FALSE(loaded);
    // Compared whole, not searched for a part, so a second error, a missing step in the path or a
    // changed wording fails the case.
    EXPECT_EQ(loaded.error(), GetParam().error);
}

// Messages give the path from the outside in, with entries counted from 0: damage to arenas[1],
// pieces[1], "kind" reads as "arenas" entry 1, "pieces" entry 1, "kind". Neighbouring raw strings
// are joined into one message, so a space at the end of one piece matters.
INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenArenaCatalogue,
    ::testing::Values(
        BrokenArenas{"PieceOfUnknownKind",
                     [](json& j) { j["arenas"][1]["pieces"][1]["kind"] = "environmentPINK"; },
                     R"(assets/arenas.json: field "arenas" entry 1: field "pieces" entry 1: field )"
                     R"("kind" names no piece kind: "environmentPINK" (the kinds are )"
                     R"(environmentGREEN, environmentRED))"},
        BrokenArenas{"WallWithoutYaw", [](json& j) { j["arenas"][0]["walls"][0].erase("yaw"); },
                     R"(assets/arenas.json: field "arenas" entry 0: field "walls" entry 0: field )"
                     R"("yaw" is missing)"},
        BrokenArenas{"WallLengthAsText",
                     [](json& j) { j["arenas"][1]["walls"][0]["length"] = "30"; },
                     R"(assets/arenas.json: field "arenas" entry 1: field "walls" entry 0: field )"
                     R"("length" must be a number, not "30")"},
        BrokenArenas{"PositionOfTwoNumbers",
                     [](json& j) {
                         // Two plain numbers make an array, so the type is right and the length
                         // alone is wrong. The message prints the value as compact JSON, without
                         // spaces.
                         j["arenas"][0]["pieces"][0]["position"] = {2, 0};
                     },
                     R"(assets/arenas.json: field "arenas" entry 0: field "pieces" entry 0: field )"
                     R"("position" must be [x, y, z], not [2,0])"},
        BrokenArenas{"ColourPastOne",
                     [](json& j) {
                         // Three numbers are a legal length for a colour; it is the 1.5 above the
                         // upper limit of 1 that fails, and the message shows the whole array.
                         j["pieceKinds"][0]["color"] = {1.5, 0, 0};
                     },
                     R"(assets/arenas.json: field "pieceKinds" entry 0: field "color" must be )"
                     R"([r, g, b] or [r, g, b, a] with each within 0-1, not [1.5,0,0])"},
        BrokenArenas{"UnknownShape", [](json& j) { j["arenas"][0]["ground"]["shape"] = "cone"; },
                     R"(assets/arenas.json: field "arenas" entry 0: field "ground": field "shape" )"
                     R"(must be one of box, sphere, capsule, cylinder, plane, not "cone")"},
        BrokenArenas{"GroundWithoutScrollSpeed",
                     [](json& j) { j["arenas"][1]["ground"].erase("scrollSpeed"); },
                     R"(assets/arenas.json: field "arenas" entry 1: field "ground": field )"
                     R"("scrollSpeed" is missing)"},
        BrokenArenas{
            "MisspeltWallField",
            [](json& j) {
                // The correctly spelt field stays in place beside the copy. Had it been renamed,
                // the wall would also lack its height, and the case would hold two faults at once.
                j["arenas"][0]["walls"][0]["Height"] = j["arenas"][0]["walls"][0].at("height");
            },
            R"(assets/arenas.json: field "arenas" entry 0: field "walls" entry 0: unknown )"
            R"(field "Height" (did you mean "height"?))"},
        BrokenArenas{"WallAsNumber", [](json& j) { j["arenas"][0]["walls"][0] = 3; },
                     R"(assets/arenas.json: field "arenas" entry 0: field "walls" entry 0: a wall )"
                     R"(must be a JSON object, not a number)"},
        BrokenArenas{
            "PiecesAsObject", [](json& j) { j["arenas"][0]["pieces"] = json::object(); },
            R"(assets/arenas.json: field "arenas" entry 0: field "pieces" must be a list of )"
            R"(pieces, not an object)"},
        BrokenArenas{
            "ArenaWithoutWalls", [](json& j) { j["arenas"][1]["walls"] = json::array(); },
            R"(assets/arenas.json: field "arenas" entry 1: field "walls" must hold at least )"
            R"(1 walls, not 0)"},
        BrokenArenas{"OneArena", [](json& j) { j["arenas"].erase(1); },
                     R"(assets/arenas.json: field "arenas" must hold at least 2 arenas, not 1)"},
        BrokenArenas{"ThreeArenas", [](json& j) { j["arenas"].push_back(j["arenas"][0]); },
                     R"(assets/arenas.json: field "arenas" must hold 2 arenas, one per fight type )"
                     R"((0 Normal, 1 ProtectToSword), not 3)"},
        BrokenArenas{"KindTwice", [](json& j) { j["pieceKinds"][1]["tag"] = "environmentGREEN"; },
                     R"(assets/arenas.json: field "pieceKinds" entry 1: field "tag" )"
                     R"("environmentGREEN" names an earlier kind too)"},
        BrokenArenas{"NoPieceSize", [](json& j) { j.erase("pieceSize"); },
                     R"(assets/arenas.json: field "pieceSize" is missing)"},
        BrokenArenas{"FlatPieces", [](json& j) { j["pieceSize"] = 0; },
                     R"(assets/arenas.json: field "pieceSize" must be above 0, not 0)"},
        BrokenArenas{"SafeAreaWithoutTop", [](json& j) { j["safeArea"].erase("top"); },
                     R"(assets/arenas.json: field "safeArea": field "top" is missing)"},
        BrokenArenas{"TopLevelArray", [](json& j) { j = json::array({j}); },
                     R"(assets/arenas.json: the catalogue must be a JSON object, not an array)"}),
    ::testing::PrintToStringParamName());

// Text handed over directly and a file opened by its path are separate entry points, and both must
// say where the trouble lies.
TEST(ArenaCatalogueLoader, MalformedJsonAndAMissingFileAreNamed) {
    auto broken = load_arena_catalogue("{\"pieceSize\": 0.9,\n \"arenas\": [\n", kArenasFile);
    ASSERT_FALSE(broken);
    // Searching backwards from position 0 can match at the very start alone, so this is a test for
    // a prefix. What the JSON parser adds after it is left open, apart from the line number.
    EXPECT_EQ(broken.error().rfind("assets/arenas.json: invalid JSON: ", 0), 0u) << broken.error();
    EXPECT_NE(broken.error().find("line 3"), std::string::npos) << broken.error();
    auto missing = load_arena_catalogue_file("/nonexistent/arenas.json");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/arenas.json"), std::string::npos)
        << missing.error();
}

}  // namespace
}  // namespace dojo::testing
