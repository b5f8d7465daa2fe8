// The camera spots read from their JSON: every part in place, a mode without an aim height
// leaving it as it was, and each fault of a hand-written file named down to its object and field.

#include "camera/camera_spots_loader.h"
#include "../table_case.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace dojo::testing {
namespace {

using nlohmann::json;
using platform::Vec3;

// Feeds camera spots to load_camera_spots as text and checks both outcomes: the values it hands
// back and the message it fails with. Each test parses the shipped JSON afresh, changes that copy
// in memory and dumps it to text, so no change reaches the disk or another test. The first test
// overwrites values in several sections and looks for them in the result; the table-driven one
// damages one place per case and compares the whole message. The path below serves here as a label
// for messages, since the loader is given the text itself.
constexpr const char* kCamerasFile = "assets/cameras.json";

// The shipped file, as a sound start for each fault.
json shipped_spots() {
    // The path starts at DOJO_SOURCE_DIR rather than at the directory the test runs in. If the
    // file can't be opened, the text stays empty and json::parse throws, which fails the test
    // before it checks anything.
    std::ifstream in(std::string(DOJO_SOURCE_DIR) + "/assets/cameras.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str());
}

TEST(CameraSpotsLoader, ReadsEveryPartInPlace) {
    json text = shipped_spots();
    // Assigning a whole object replaces the shipped one, so farLow ends up without an aimHeight
    // whatever the file holds. The numbers in this test are ones a float holds exactly, which is
    // why EXPECT_EQ can compare them without a tolerance.
    text["director"]["modes"]["farLow"] = {{"distance", -1.5}, {"height", 2.5}, {"side", 3.5}};
    text["director"]["modes"]["follow"]["aimHeight"] = -0.25;
    text["shop"]["smoothing"] = 7.5;
    // A JSON integer, where the other yaws may be fractions: the loader has to turn both kinds
    // into a float.
    text["bossIntro"]["bossSpot"]["yaw"] = -100;
    text["stand"]["portraitSpot"] = {0.25, 0.75};
    text["main"]["angles"] = {1, 2, 3};
    auto loaded = load_camera_spots(text.dump(), kCamerasFile);
    ASSERT_TRUE(loaded) << loaded.error();
    const DirectorSpots& d = loaded->director;
    EXPECT_EQ(d.far_low.distance, -1.5f);
    EXPECT_EQ(d.far_low.height, 2.5f);
    EXPECT_EQ(d.far_low.side, 3.5f);
    EXPECT_FALSE(d.far_low.aim_height.has_value()) << "a mode without one keeps the aim height";
    ASSERT_TRUE(d.follow.aim_height.has_value());
    EXPECT_EQ(*d.follow.aim_height, -0.25f);
    EXPECT_EQ(loaded->shop_smoothing, 7.5f);
    EXPECT_EQ(loaded->boss_stage_boss.yaw, -100.0f);
    EXPECT_EQ(loaded->stand_portrait_spot, platform::Vec2(0.25f, 0.75f));
    EXPECT_EQ(loaded->main.angles, Vec3(1.0f, 2.0f, 3.0f));
}

struct BrokenSpots : test_tables::Named {
    std::function<void(json&)> damage;
    // The complete message, from the file label to the last word, as it is compared for equality.
    std::string error;
};

class BrokenCameraSpots : public ::testing::TestWithParam<BrokenSpots> {};

TEST_P(BrokenCameraSpots, GiveOneErrorNamingFileObjectAndField) {
    json text = shipped_spots();
    GetParam().damage(text);
    auto loaded = load_camera_spots(text.dump(), kCamerasFile);
    // Stops the case here if the damaged text was accepted, as there would be no error to read
    // below.
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenCameraSpots,
    ::testing::Values(
        BrokenSpots{
            "UnknownMode",
            [](json& j) { j["director"]["modes"]["orbit"] = j["director"]["modes"]["shop"]; },
            R"(assets/cameras.json: field "director": field "modes": unknown field "orbit")"},
        BrokenSpots{"MissingMode", [](json& j) { j["director"]["modes"].erase("tutorial"); },
                    R"(assets/cameras.json: field "director": field "modes": field "tutorial" is )"
                    R"(missing)"},
        BrokenSpots{"ModeWithoutSide",
                    [](json& j) { j["director"]["modes"]["shop"].erase("side"); },
                    R"(assets/cameras.json: field "director": field "modes": field "shop": field )"
                    R"("side" is missing)"},
        BrokenSpots{"AimHeightAsText",
                    [](json& j) { j["director"]["modes"]["menu"]["aimHeight"] = "low"; },
                    R"(assets/cameras.json: field "director": field "modes": field "menu": field )"
                    R"("aimHeight" must be a number, not "low")"},
        BrokenSpots{"ModeAsList",
                    [](json& j) {
                        j["director"]["modes"]["hold"] = {0, 3.39, 0};
                    },
                    R"(assets/cameras.json: field "director": field "modes": field "hold" must be )"
                    R"(a JSON object, not an array)"},
        BrokenSpots{"PositionOfTwoNumbers",
                    [](json& j) {
                        // A braced list becomes a JSON object only when its entries are pairs
                        // starting with a string, so two plain numbers make an array. It is dumped
                        // without spaces, hence "[0,3.4]" in the message.
                        j["main"]["position"] = {0, 3.4};
                    },
                    R"(assets/cameras.json: field "main": field "position" must be [x, y, z], not )"
                    R"([0,3.4])"},
        BrokenSpots{
            "HalfSizeOfThree",
            [](json& j) {
                j["bossIntro"]["halfSize"] = {2.4, 2, 1};
            },
            R"(assets/cameras.json: field "bossIntro": field "halfSize" must be [x, y], not )"
            R"([2.4,2,1])"},
        BrokenSpots{"SpotWithoutYaw", [](json& j) { j["bossIntro"]["heroSpot"].erase("yaw"); },
                    R"(assets/cameras.json: field "bossIntro": field "heroSpot": field "yaw" is )"
                    R"(missing)"},
        BrokenSpots{"MisspeltShopField",
                    [](json& j) {
                        // Copy first, erase second: at() throws once the key is gone. The damaged
                        // object then has both an unknown field and a missing one, and the
                        // expected message names just the unknown one with its suggestion.
                        j["shop"]["turnspeed"] = j["shop"].at("turnSpeed");
                        j["shop"].erase("turnSpeed");
                    },
                    R"(assets/cameras.json: field "shop": unknown field "turnspeed" (did you mean )"
                    R"("turnSpeed"?))"},
        BrokenSpots{
            "SlowMotionWithoutTimeScale",
            [](json& j) { j["director"]["slowMotion"].erase("timeScale"); },
            R"(assets/cameras.json: field "director": field "slowMotion": field "timeScale" )"
            R"(is missing)"},
        BrokenSpots{"NoStand", [](json& j) { j.erase("stand"); },
                    R"(assets/cameras.json: field "stand" is missing)"},
        BrokenSpots{"UnknownCamera", [](json& j) { j["intro"] = json::object(); },
                    R"(assets/cameras.json: unknown field "intro")"},
        BrokenSpots{
            "TopLevelArray", [](json& j) { j = json::array({j}); },
            R"(assets/cameras.json: the camera spots must be a JSON object, not an array)"}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace dojo::testing
