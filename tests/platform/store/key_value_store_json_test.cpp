/*
 * Covers moving a store's contents out to JSON and back in. An export must keep the kind of each
 * value, so that an import restores ints, floats and strings as they were. An import replaces the
 * whole contents and commits at once, or refuses the data with an error that names the trouble and
 * leaves the store as it was. The value ranges are tested from both sides, just outside and
 * exactly on the edge.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace platform {
namespace {

using nlohmann::json;
using store_test::open_store;
using store_test::RawDb;
using store_test::TempDir;

TEST(KeyValueStoreJson, ExportAndImportKeepValuesAndTheirKinds) {
    TempDir dir;
    auto source = KeyValueStore::in_memory();
    source->set_int("coins", 42);
    source->set_int("lowest", std::numeric_limits<int>::min());
    source->set_float("volume", 0.1f);
    // A whole number is the risky float: written as 2 it would come back as an int, so the export
    // has to keep it a float.
    source->set_float("whole", 2.0f);
    source->set_string("name", "Kenji");
    source->set_string("digits", "17");

    // Through text, as a save-tool would hand it over.
    json exported = json::parse(source->export_json().dump());
    EXPECT_TRUE(exported["coins"].is_number_integer());
    EXPECT_TRUE(exported["lowest"].is_number_integer());
    EXPECT_TRUE(exported["volume"].is_number_float());
    EXPECT_TRUE(exported["whole"].is_number_float());
    EXPECT_TRUE(exported["name"].is_string());
    EXPECT_TRUE(exported["digits"].is_string());
    // Widened to double, 0.1f is 0.10000000149011612, so the export must choose the short decimal
    // that still reads back as the same float.
    EXPECT_EQ(exported["volume"].dump(), "0.1");

    auto file = dir / "save.db";
    {
        auto target = open_store(file);
        // One key is committed and one still pending; the import must drop both, the pending one
        // without it reaching the file later.
        target->set_int("stale", 1);
        target->end_frame();
        target->set_int("unsaved", 2);
        ASSERT_TRUE(target->import_json(exported));
        EXPECT_FALSE(target->has_pending());  // committed by the import itself
        EXPECT_EQ(target->export_json(), exported);
    }
    RawDb raw(file);
    // The raw table shows the kind stored beside each key, with strings marked as text.
    EXPECT_EQ(raw.rows("SELECT key, type FROM prefs ORDER BY key"),
              (std::vector<std::string>{"coins|int", "digits|text", "lowest|int", "name|text",
                                        "volume|float", "whole|float"}));
    auto reopened = open_store(file);
    EXPECT_EQ(reopened->get_int("coins"), 42);
    EXPECT_EQ(reopened->get_int("lowest"), std::numeric_limits<int>::min());
    EXPECT_EQ(reopened->get_float("volume"), 0.1f);
    EXPECT_EQ(reopened->get_float("whole"), 2.0f);
    // Kinds are not converted on reading: the key holds a float, so asking for an int gives the
    // default and not 2.
    EXPECT_EQ(reopened->get_int("whole", -1), -1);
    EXPECT_EQ(reopened->get_string("digits"), "17");
    EXPECT_FALSE(reopened->has_key("stale"));
    EXPECT_FALSE(reopened->has_key("unsaved"));
}

TEST(KeyValueStoreJson, ImportRefusesBadDataAndChangesNothing) {
    struct Case {
        const char* name;
        json data;
        const char* expected;  // part of the error
    };
    // The first four are not objects at all, so their errors name no key. The rest name the
    // offending key, and in the boolean case the valid entry "ok" must not be imported either.
    // 2147483648 is one above the largest 32-bit int and -2147483649 one below the smallest.
    const Case cases[] = {
        {"array", json::array({1, 2}), "not an array"},
        {"number", 3, "not a number"},
        {"text", "coins", "not a string"},
        {"null", nullptr, "not a null"},
        {"boolean", {{"ok", 1}, {"flag", true}}, "key \"flag\": a boolean"},
        {"null value", {{"gone", nullptr}}, "key \"gone\": a null"},
        {"list value", {{"list", {1, 2}}}, "key \"list\": an array"},
        {"object value", {{"inner", json::object()}}, "key \"inner\": an object"},
        {"int above", {{"big", 2147483648LL}}, "key \"big\": 2147483648 is outside the 32-bit"},
        {"int below", {{"small", -2147483649LL}}, "key \"small\": -2147483649 is outside"},
        {"unsigned", {{"huge", std::numeric_limits<std::uint64_t>::max()}}, "key \"huge\""},
        {"float", {{"far", 1e300}}, "key \"far\": 1e+300 is outside the 32-bit float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = KeyValueStore::in_memory();
        store->set_int("keep", 5);
        store->set_float("f", 1.5f);
        store->end_frame();
        // Taken after the frame was committed, so any difference or pending write afterwards can
        // only come from the refused import.
        json before = store->export_json();
        Status imported = store->import_json(c.data);
        ASSERT_FALSE(imported);
        EXPECT_NE(imported.error().find(c.expected), std::string::npos) << imported.error();
        EXPECT_EQ(store->export_json(), before);
        EXPECT_FALSE(store->has_pending());
    }
}

TEST(KeyValueStoreJson, ImportTakesTheEdgesOfThe32BitRanges) {
    auto store = KeyValueStore::in_memory();
    json data = {{"max", 2147483647},
                 {"min", -2147483648LL},
                 {"float", static_cast<double>(std::numeric_limits<float>::max())},
                 {"empty", ""}};
    ASSERT_TRUE(store->import_json(data));
    EXPECT_EQ(store->get_int("max"), 2147483647);
    EXPECT_EQ(store->get_int("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->get_float("float"), std::numeric_limits<float>::max());
    EXPECT_TRUE(store->has_key("empty"));
    // An empty object is valid data, unlike null, and replaces the contents with nothing.
    ASSERT_TRUE(store->import_json(json::object()));
    EXPECT_TRUE(store->keys().empty());
}

}  // namespace
}  // namespace platform
