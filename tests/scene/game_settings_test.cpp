/*
 * Feeds JSON text to load_game_settings, and paths to load_game_settings_file, then checks the
 * values that come back or the wording of the refusal. Many texts come from with(), which starts
 * from one complete set of fields and changes, drops or adds a single one. The refusals sit in a
 * table of Broken rows that one loop walks, holding each error to the same form. The last two
 * tests read from disk: one path that does not exist, and the settings file under the source
 * tree's assets.
 */
#include "scene/game_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace dojo::testing {
namespace {

// The text tests pass their JSON directly; this name is what their errors must begin with.
constexpr const char* kFile = "settings.json";

// A complete file with `field` replaced by `value` (given as JSON text); an empty value leaves the
// field out.
std::string with(const std::string& field, const std::string& value) {
    // rewardedAdUnitId is not listed, so the texts that load without it also show that it may be
    // left out.
    const std::pair<std::string, std::string> fields[] = {
        {"adUnitId", R"("ca-app-pub-1/2")"},
        {"keyword", R"("game")"},
        {"storePageAddress", R"("https://example.com/game")"},
        {"physicsStep", "0.02"},
        {"advertsFailLoads", "false"},
    };
    std::string text = "{";
    bool replaced = false;
    for (const auto& [name, json] : fields) {
        const bool target = name == field;
        replaced |= target;
        if (target && value.empty()) continue;
        // Looks at the text built so far, not at the loop position, so dropping the first field
        // leaves no stray comma: with("adUnitId", "") begins {"keyword": "game", and so on.
        if (text.size() > 1) text += ", ";
        text += "\"" + name + "\": " + (target ? value : json);
    }
    // A name that matched nothing is added at the end: with("adUnitID", "\"x\"") keeps the correct
    // adUnitId and appends the misspelt one. The value must not be empty here, or the text stops
    // being JSON.
    if (!replaced) text += ", \"" + field + "\": " + value;
    return text + "}";
}

TEST(GameSettings, ReadsEveryField) {
    auto s = load_game_settings(R"({"adUnitId": "unit/7", "rewardedAdUnitId": "unit/8",
        "keyword": "sword", "storePageAddress": "https://store.example/dojo", "physicsStep": 0.1,
        "advertsFailLoads": true})",
                                kFile);
    // Stops the test on a refusal, since the fields below can be read only from a loaded result.
    ASSERT_TRUE(s) << s.error();
    EXPECT_EQ(s->ad_unit_id, "unit/7");
    EXPECT_EQ(s->rewarded_ad_unit_id, "unit/8");
    EXPECT_EQ(s->keyword, "sword");
    EXPECT_EQ(s->store_page_address, "https://store.example/dojo");
    EXPECT_FLOAT_EQ(s->physics_step, 0.1f) << "0.1 s is still allowed";
    EXPECT_TRUE(s->adverts_fail_loads);
}

TEST(GameSettings, StepAndAdvertFailuresDefaultWhenLeftOut) {
    auto s = load_game_settings(with("physicsStep", ""), kFile);
    ASSERT_TRUE(s) << s.error();
    EXPECT_FLOAT_EQ(s->physics_step, 0.02f);
    s = load_game_settings(with("advertsFailLoads", ""), kFile);
    ASSERT_TRUE(s) << s.error();
    EXPECT_FALSE(s->adverts_fail_loads);
    s = load_game_settings(with("physicsStep", "1"), kFile);
    EXPECT_FALSE(s) << "an integer step is read as seconds too, and 1 s is too long";
}

// One refused text and what its error must contain; `says` is a fragment to be found in the
// message, not the whole of it.
struct Broken {
    const char* what;
    std::string text;
    const char* field;  // named in the error (nullptr: a fault of the whole file)
    const char* says;
};

TEST(GameSettings, EveryFaultIsOneErrorNamingTheFileAndTheField) {
    const Broken cases[] = {
        {"not JSON", R"({"adUnitId": )", nullptr, "line"},
        {"not an object", R"(["ca-app-pub-1/2"])", nullptr, "JSON object"},
        {"unknown field", with("adUnitID", R"("x")"), "adUnitID", "unknown"},
        {"ad unit missing", with("adUnitId", ""), "adUnitId", "missing"},
        {"ad unit not text", with("adUnitId", "12"), "adUnitId", "string"},
        {"ad unit empty", with("adUnitId", R"("")"), "adUnitId", "empty"},
        {"rewarded unit empty", with("rewardedAdUnitId", R"("")"), "rewardedAdUnitId", "empty"},
        {"rewarded unit not text", with("rewardedAdUnitId", "7"), "rewardedAdUnitId", "string"},
        {"keyword missing", with("keyword", ""), "keyword", "missing"},
        {"keyword empty", with("keyword", R"("")"), "keyword", "empty"},
        {"page missing", with("storePageAddress", ""), "storePageAddress", "missing"},
        {"page not secure", with("storePageAddress", R"("http://example.com")"), "storePageAddress",
         "https://"},
        {"page without host", with("storePageAddress", R"("https://")"), "storePageAddress",
         "https://"},
        {"page relative", with("storePageAddress", R"("store/page")"), "storePageAddress",
         "https://"},
        {"step zero", with("physicsStep", "0"), "physicsStep", "more than 0"},
        {"step negative", with("physicsStep", "-0.02"), "physicsStep", "more than 0"},
        {"step too long", with("physicsStep", "0.11"), "physicsStep", "at most 0.1"},
        {"step as text", with("physicsStep", R"("0.02")"), "physicsStep", "number"},
        {"step null", with("physicsStep", "null"), "physicsStep", "number"},
        {"flag as text", with("advertsFailLoads", R"("yes")"), "advertsFailLoads", "true or false"},
        {"flag as number", with("advertsFailLoads", "1"), "advertsFailLoads", "true or false"},
    };
    for (const Broken& c : cases) {
        // All rows share the checks below, so a failure needs this to tell which row it came from.
        SCOPED_TRACE(std::string(c.what) + ": " + c.text);
        auto s = load_game_settings(c.text, kFile);
        ASSERT_FALSE(s);
        const std::string& e = s.error();
        // rfind with start position 0 can match only at the very beginning, so a result of 0 means
        // "starts with".
        EXPECT_EQ(e.rfind(std::string(kFile) + ": ", 0), 0u) << e;
        if (c.field) {
            // Searched for with its quotes, so the word keyword in plain prose would not count as
            // naming the field.
            EXPECT_NE(e.find(std::string("\"") + c.field + "\""), std::string::npos) << e;
        }
        EXPECT_NE(e.find(c.says), std::string::npos) << e;
        EXPECT_EQ(e.find('\n'), std::string::npos) << "one line: " << e;
    }
}

TEST(GameSettings, MissingFileIsNamed) {
    auto s = load_game_settings_file("/nonexistent/dojo/settings.json");
    ASSERT_FALSE(s);
    // Only the beginning is compared, which lets the message go on after these words.
    EXPECT_EQ(s.error().rfind("/nonexistent/dojo/settings.json: cannot be opened", 0), 0u)
        << s.error();
}

TEST(GameSettings, ShippedFileLoadsWithTestAdvertsAndTheStorePage) {
    auto s = load_game_settings_file(std::string(DOJO_SOURCE_DIR) + "/assets/settings.json");
    ASSERT_TRUE(s) << s.error();
    // Only the prefix is fixed, so the unit can be exchanged in the settings file without touching
    // this test.
    EXPECT_EQ(s->ad_unit_id.rfind("ca-app-pub-", 0), 0u);
    EXPECT_FALSE(s->keyword.empty());
    EXPECT_EQ(s->store_page_address.rfind("https://play.google.com/store/apps/details?id=", 0), 0u);
    EXPECT_FLOAT_EQ(s->physics_step, 0.02f);
    EXPECT_FALSE(s->adverts_fail_loads) << "a shipped build loads real adverts";
}

}  // namespace
}  // namespace dojo::testing
