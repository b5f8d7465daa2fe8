// The light-placing behaviour and its data asset: one light per spawn point, switched off and
// coloured from the asset (or from the seeded generator); Fire1 switches them, Fire2 recolours
// them; a faulty asset is named down to its entry and field.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "arena/light_asset_loader.h"
#include "arena/light_asset_placer.h"
#include "effects_fixture.h"
#include "platform/input/input.h"
#include "platform/math/random.h"

namespace dojo::testing {
namespace {

using platform::Color;
using platform::Vec3;

// place() builds an asset in memory and hands it to a placer on a parent object, whose lights
// appear on the next frame. The button tests then feed queued input through the scene and compare
// the lights with the expected state. Random colours are checked against a second generator in the
// same state as the global one, so the comparison depends on lights being coloured in list order
// with three draws each. The loader tests need no scene: they parse text or the shipped file and
// check the values or the error message.
class LightAssetTest : public EffectsTest {
  protected:
    LightAssetPlacer& place(bool random) {
        auto asset = std::make_shared<LightAsset>();
        asset->random_color = random;
        asset->color = {1.0f, 0.8f, 0.5f, 1.0f};
        asset->spawn_points = {{-3.0f, 1.1f, -4.0f}, {3.0f, 1.1f, -4.0f}, {0.0f, 2.0f, -8.0f}};
        // Copied before the asset is moved into the component below.
        points_ = asset->spawn_points;
        owner_ = &scene_.create("Courtyard");
        // Away from the origin, so that spawn points taken as relative to the parent would give
        // different world positions from those expected.
        owner_->transform().set_position({1.0f, 0.0f, 2.0f});
        auto& user = owner_->add_component<LightAssetPlacer>();
        user.asset = std::move(asset);
        return user;
    }
    void press(const char* button) {
        // A failed ASSERT here leaves only this helper, not the test that called it.
        ASSERT_TRUE(input_.queue_button(button, true));
        ASSERT_TRUE(input_.queue_button(button, false));
        // Press and release are both queued beforehand; two frames give the placer time to see the
        // button down and then up, ready for the next press.
        frames(2);
    }
    // The next colour the seeded generator gives, red first.
    static Color drawn(platform::Random& random) {
        // Each call advances the caller's generator by three draws, so successive calls follow the
        // lights; alpha is fixed and uses none.
        const float r = random.value();
        const float g = random.value();
        const float b = random.value();
        return {r, g, b, 1.0f};
    }

    platform::Input& input_ = scene_.add_module<platform::Input>(scene_);
    platform::GameObject* owner_ = nullptr;
    std::vector<Vec3> points_;
};

TEST_F(LightAssetTest, FirstFramePutsASwitchedOffLightAtEachPointInTheAssetsColour) {
    for (bool random : {false, true}) {
        SCOPED_TRACE(random ? "random colours" : "the asset's colour");
        platform::Random::global().seed(7u);
        // The same seed as the global generator one line up, so both give the same sequence.
        platform::Random expected(7u);
        LightAssetPlacer& user = place(random);
        EXPECT_TRUE(user.lights().empty()) << "nothing before the first frame";
        frames(1);
        ASSERT_EQ(user.lights().size(), points_.size());
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const platform::PointLight& light = *user.lights()[i];
            const platform::GameObject& object = light.game_object();
            EXPECT_EQ(object.name(), "Light");
            EXPECT_EQ(object.parent(), owner_);
            // A small tolerance, as the world position is worked out through the parent's
            // transform.
            EXPECT_LT(glm::length(object.transform().position() - points_[i]), 1e-5f);
            EXPECT_FALSE(light.enabled());
            // The expected generator is advanced only in the random case, once per light.
            EXPECT_EQ(light.color, random ? drawn(expected) : Color(1.0f, 0.8f, 0.5f, 1.0f));
        }
        scene_.destroy(*owner_);
        // The destruction is checked after a frame has passed.
        frames(1);
        EXPECT_TRUE(scene_.find_objects_of_type<platform::PointLight>().empty())
            << "the lights go with their object";
    }
}

TEST_F(LightAssetTest, Fire1SwitchesEveryLightAndFire2GivesEachANewColour) {
    LightAssetPlacer& user = place(false);
    frames(1);
    const auto all_on = [&](bool on) {
        for (const auto& light : user.lights())
            if (light->enabled() != on) return false;
        return true;
    };
    press("Fire1");
    EXPECT_TRUE(all_on(true));
    press("Fire1");
    EXPECT_TRUE(all_on(false));

    // A copy of the generator's present state: drawing from it leaves the global one where it is,
    // and earlier draws need not be known.
    platform::Random expected = platform::Random::global();
    press("Fire2");
    for (const auto& light : user.lights()) EXPECT_EQ(light->color, drawn(expected));
    EXPECT_TRUE(all_on(false)) << "recolouring switches nothing";
    // Holding a button is one press.
    ASSERT_TRUE(input_.queue_button("Fire1", true));
    frames(5);
    EXPECT_TRUE(all_on(true));
    EXPECT_EQ(errors(), 0);
}

TEST(LightAsset, TheShippedLanternsLoad) {
    auto asset = load_light_asset_file(std::string(DOJO_SOURCE_DIR) + "/assets/lanterns.json");
    ASSERT_TRUE(asset) << asset.error();
    // Only the minimum is required, a name and two points, so the shipped file can be edited
    // without touching this test.
    EXPECT_FALSE(asset->object_name.empty());
    EXPECT_GE(asset->spawn_points.size(), 2u);
}

TEST(LightAsset, AFaultNamesTheFileTheEntryAndTheField) {
    struct Case {
        const char* text;
        // A part of the expected message, searched for anywhere in it, so a row may leave out the
        // file name or the ending.
        const char* says;
    };
    // Entries are numbered from 0, so the short point [2, 1] is entry 1. A colour value of 2 is
    // refused as out of range, and a misspelt key is refused with a suggestion instead of being
    // ignored. For broken JSON only the file prefix is fixed, not the parser's wording.
    const Case cases[] = {
        {R"({"spawnPoints": [[0, 1, 0], [2, 1], [0, 0, 0]]})",
         "lights.json: field \"spawnPoints\" entry 1: a point must be [x, y, z]"},
        {R"({"spawnPoints": [[0, 1, "2"]]})", "field \"spawnPoints\" entry 0: a point must be"},
        {R"({"colorIsRandom": false})", "lights.json: field \"spawnPoints\" is missing"},
        {R"({"spawnPoints": {"x": 1}})", "field \"spawnPoints\" must be a list"},
        {R"({"thisColor": [1, 0.5, 2], "spawnPoints": []})", "field \"thisColor\" must be"},
        {R"({"thisColor": "white", "spawnPoints": []})", "field \"thisColor\" must be"},
        {R"({"colorIsRandom": 1, "spawnPoints": []})", "field \"colorIsRandom\" must be true"},
        {R"({"objectName": 4, "spawnPoints": []})", "field \"objectName\" must be a string"},
        {R"({"colourIsRandom": true, "spawnPoints": []})",
         "unknown field \"colourIsRandom\" (did you mean \"colorIsRandom\"?)"},
        {R"([1, 2])", "lights.json: the asset must be a JSON object"},
        {R"({"spawnPoints": [)", "lights.json: "},
    };
    for (const Case& c : cases) {
        auto asset = load_light_asset(c.text, "lights.json");
        ASSERT_FALSE(asset) << c.text;
        EXPECT_NE(asset.error().find(c.says), std::string::npos) << asset.error();
    }
    // Three colour values are opaque; an empty list places no light.
    auto rgb = load_light_asset(R"({"thisColor": [0, 0.5, 1], "spawnPoints": []})", "x");
    ASSERT_TRUE(rgb) << rgb.error();
    // The missing fourth value becomes an alpha of 1.
    EXPECT_EQ(rgb->color, Color(0.0f, 0.5f, 1.0f, 1.0f));
}

}  // namespace
}  // namespace dojo::testing
