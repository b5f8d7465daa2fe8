// The "00" number format used for counters and timers.

#include <gtest/gtest.h>

#include <string>

#include "platform/math/math.h"

namespace platform::math {
namespace {

struct FormatCase {
    double value;
    const char* text;
};

class MathFormat00 : public ::testing::TestWithParam<FormatCase> {};

TEST_P(MathFormat00, RoundsHalfAwayAndPadsToTwoDigits) {
    EXPECT_EQ(format_00(GetParam().value), GetParam().text) << "value " << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Table, MathFormat00,
                         ::testing::Values(FormatCase{9.4, "09"}, FormatCase{9.5, "10"},
                                           FormatCase{0, "00"}, FormatCase{123, "123"},
                                           FormatCase{-3, "-03"}, FormatCase{2.5, "03"},
                                           FormatCase{-2.5, "-03"}, FormatCase{0.49, "00"},
                                           FormatCase{-0.4, "00"}, FormatCase{99.5, "100"},
                                           FormatCase{7, "07"}, FormatCase{-12.6, "-13"},
                                           FormatCase{1e10, "10000000000"}));

}  // namespace
}  // namespace platform::math
