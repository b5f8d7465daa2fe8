/*
 * Checks the small JSON record that holds one named list of integers, and the parser under it.
 * Writing gives a compact text; reading accepts any JSON spacing and extra fields but is strict
 * about the list, and a failure comes back as an error text instead of an exception. The tests
 * compare parts of those texts, so a change of wording shows up here.
 */
#include "platform/json/json_record.h"

#include <gtest/gtest.h>

#include <limits>

namespace platform {
namespace {

TEST(JsonRecord, WritesTheCompactRecord) {
    EXPECT_EQ(write_int_list_record("myItemIds", {0, 3}), R"({"myItemIds":[0,3]})");
    EXPECT_EQ(write_int_list_record("myItemIds", {}), R"({"myItemIds":[]})");
    // Quotes in the field name are escaped. The expected text is a raw string, so its backslashes
    // are part of the output.
    EXPECT_EQ(write_int_list_record("say \"hi\"", {-1}), R"({"say \"hi\"":[-1]})");
}

TEST(JsonRecord, ReadsBackWhatItWrites) {
    // The empty list must come back as a list, not as a missing field, and both ends of the int
    // range must survive.
    const std::vector<std::vector<int>> lists = {
        {},
        {0, 3},
        {7},
        {std::numeric_limits<int>::min(), -1, 0, std::numeric_limits<int>::max()},
    };
    for (const auto& list : lists) {
        auto read = read_int_list_record(write_int_list_record("myItemIds", list), "myItemIds");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, list);
    }
}

TEST(JsonRecord, ReadsAnySpacingAndIgnoresOtherFields) {
    const char* texts[] = {
        R"({"myItemIds":[0,3]})",
        R"(  { "myItemIds" : [ 0 , 3 ] }  )",
        "{\n\t\"myItemIds\":\n\t[\r\n0,\n3\n]\n}\n",
        R"({"other":"x","myItemIds":[0,3],"more":{"a":[1.5]}})",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        auto read = read_int_list_record(text, "myItemIds");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(*read, (std::vector<int>{0, 3}));
    }
}

TEST(JsonRecord, RejectsBadRecordsWithAClearReason) {
    struct Case {
        const char* text;
        const char* expected;  // part of the error
    };
    // Grouped by the stage that rejects them: text that doesn't parse, a top level that is no
    // object, a field that is missing or no list, and an entry that is no 32-bit integer. The
    // column is counted from 1, so in [0,,3] the second comma is at 17. 3.0 is refused although
    // its value is whole, and 2147483648 is one more than the largest int. Entries are numbered
    // from 0.
    const Case cases[] = {
        {"", "invalid JSON"},
        {"   ", "invalid JSON"},
        {R"({"myItemIds":[0,3])", "invalid JSON"},
        {R"({"myItemIds":[0,3]}})", "invalid JSON"},
        {R"({"myItemIds":[0,,3]})", "line 1, column 17"},
        {"{\"myItemIds\":\n[0,\n3x]}", "line 3"},
        {R"({myItemIds:[0,3]})", "invalid JSON"},
        {R"({"myItemIds":[0,3]} trailing)", "invalid JSON"},
        {R"([0,3])", "must be a JSON object, not an array"},
        {R"("myItemIds")", "must be a JSON object, not a string"},
        {R"({})", "(field \"myItemIds\"): the field is missing"},
        {R"({"myitemids":[0]})", "the field is missing"},
        {R"({"myItemIds":null})", "the field must be a list of integers, not a null"},
        {R"({"myItemIds":3})", "the field must be a list of integers, not a number"},
        {R"({"myItemIds":{"0":3}})", "the field must be a list of integers, not an object"},
        {R"({"myItemIds":[0,1.5]})", "entry 1 (1.5) is not an integer"},
        {R"({"myItemIds":[3.0]})", "entry 0 (3.0) is not an integer"},
        {R"({"myItemIds":["3"]})", "entry 0 (\"3\") is not an integer"},
        {R"({"myItemIds":[true]})", "entry 0 (true) is not an integer"},
        {R"({"myItemIds":[[1]]})", "entry 0 ([1]) is not an integer"},
        {R"({"myItemIds":[2147483648]})", "entry 0 (2147483648) is outside the 32-bit"},
        {R"({"myItemIds":[0,-2147483649]})", "entry 1 (-2147483649) is outside the 32-bit"},
        {R"({"myItemIds":[18446744073709551616]})", "entry 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto read = read_int_list_record(c.text, "myItemIds");
        ASSERT_FALSE(read);
        // Looks for the expected part anywhere in the message, so the text around it may change.
        EXPECT_NE(read.error().find(c.expected), std::string::npos) << read.error();
    }
}

TEST(JsonParse, GivesTheValueOrSaysWhatAndWhere) {
    auto good = parse_json(R"({"a":[1,2.5,"x",null,true]})");
    ASSERT_TRUE(good) << good.error();
    EXPECT_EQ((*good)["a"][1].get<double>(), 2.5);

    // The list is cut off by a brace: two spaces, then "[1, " fill columns 1 to 6 of the second
    // line, which puts the brace at 7.
    auto bad = parse_json("{\"a\":\n  [1, }");
    ASSERT_FALSE(bad);
    // rfind with position 0 matches at the start of the text only, so this checks the prefix.
    EXPECT_EQ(bad.error().rfind("invalid JSON: parse error at line 2, column 7", 0), 0u)
        << bad.error();
    // The JSON library starts its messages with a tag of its own, which must not reach the reader.
    EXPECT_EQ(bad.error().find("[json.exception"), std::string::npos) << bad.error();
}

}  // namespace
}  // namespace platform
