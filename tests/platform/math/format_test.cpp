// The "00" number format used for counters and timers.

#include <gtest/gtest.h>

#include <string>

#include "../../table_case.h"
#include "platform/math/math.h"

namespace platform::math {
namespace {

// Checks format_00 against a table of doubles and their expected texts. Each row runs the
// MathFormat00 test once, which compares the whole returned text and prints the number when the
// two differ.
struct FormatCase : test_tables::Named {
    double value;
    const char* text;
};

class MathFormat00 : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MathFormat00, RoundsHalfAwayAndPadsToTwoDigits) {
    EXPECT_EQ(format_00(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

// 2.5 must give 03, where rounding half to even would give 02. The minus sign does not count
// towards the two digits, and -0.4 rounds to zero and loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, MathFormat00,
    ::testing::Values(
        FormatCase{"RoundsDown", 9.4, "09"}, FormatCase{"RoundsHalfUp", 9.5, "10"},
        FormatCase{"Zero", 0, "00"}, FormatCase{"ThreeDigits", 123, "123"},
        FormatCase{"NegativePadded", -3, "-03"}, FormatCase{"HalfAwayFromZero", 2.5, "03"},
        FormatCase{"NegativeHalfAway", -2.5, "-03"}, FormatCase{"BelowAHalf", 0.49, "00"},
        FormatCase{"NegativeBelowAHalf", -0.4, "00"},
        FormatCase{"RoundsToThreeDigits", 99.5, "100"}, FormatCase{"OneDigitPadded", 7, "07"},
        FormatCase{"NegativeRoundsAway", -12.6, "-13"}, FormatCase{"Large", 1e10, "10000000000"}),
    ::testing::PrintToStringParamName());

}  // namespace
}  // namespace platform::math
