/*
 * Holds the C-library versions of float reading and writing to std::from_chars and std::to_chars
 * as the reference. Reading runs a fixed table of texts as float and as double and compares error
 * code, end position and value. Writing takes random bit patterns from a fixed seed and asks that
 * the text read back as the same float, in no more digits than the standard's.
 */
#include "platform/core/float_chars.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace platform {
namespace {

const char* const kTexts[] = {
    "0",      "-0",   "1.5",    "3.14159274", "1e10",  "1e39",   "1e-50", "1e400", "abc", "+1",
    " 1",     "0x10", "1.5xyz", "inf",        "-inf",  "nan",    ".5",    "-",     "",    "7e",
    "1e+5kg", "-.25", "00012",  "2.5e-3",     "1.0.0", "infini", "-nan",  "e5",    "--1",
};

template <typename T>
void expect_reads_as_the_standard(const std::string& text) {
    // Both start from the same odd value, so a failed read that wrote to its output would show.
    T ours = T(-42), standard = T(-42);
    const char* first = text.data();
    const char* last = first + text.size();
    const auto got = c_library::float_from_chars(first, last, ours);
    const auto want = std::from_chars(first, last, standard);
    EXPECT_EQ(got.ec, want.ec) << '"' << text << '"';
    EXPECT_EQ(got.ptr - first, want.ptr - first) << '"' << text << '"';
    if (want.ec != std::errc()) {
        EXPECT_EQ(ours, T(-42)) << "a failed read left \"" << text << "\" changed";
    } else if (standard == standard) {
        // Comparing bits tells -0 from 0, which == would not. NaN never gets here, as it is not
        // equal to itself.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(static_cast<double>(ours)),
                  std::bit_cast<std::uint64_t>(static_cast<double>(standard)))
            << '"' << text << '"';
    }
}

TEST(FloatChars, TheCLibraryReadsEveryTextAsTheStandardLibraryDoes) {
    for (const char* text : kTexts) {
        expect_reads_as_the_standard<float>(text);
        expect_reads_as_the_standard<double>(text);
    }
}

// Leading zeros, sign, point and exponent don't count, so 0.00125 and 1.25e-03 both give 3.
// Trailing zeros do: 1500 gives 4.
int significant_digits(const std::string& text) {
    int digits = 0;
    bool leading = true;
    for (char c : text) {
        if (c == 'e' || c == 'E') break;
        if (c < '0' || c > '9') continue;
        if (leading && c == '0') continue;
        leading = false;
        ++digits;
    }
    return digits;
}

TEST(FloatChars, TheCLibraryWritesTheFewestDigitsThatReadBackTheSameFloat) {
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits()));
        // Random bits also form infinities and NaN, which are left out here.
        if (!std::isfinite(value)) continue;
        char ours[64], standard[64];
        const auto got = c_library::float_to_chars(ours, ours + sizeof ours, value);
        const auto want = std::to_chars(standard, standard + sizeof standard, value);
        ASSERT_EQ(got.ec, std::errc());
        float back = 0.0f;
        std::from_chars(ours, got.ptr, back);
        const std::string text(ours, got.ptr), shortest(standard, want.ptr);
        ASSERT_EQ(back, value) << text;
        ASSERT_LE(significant_digits(text), significant_digits(shortest))
            << text << " " << shortest;
    }
}

TEST(FloatChars, TheCLibraryWritesNothingIntoTooSmallABuffer) {
    char text[3] = {'x', 'x', 'x'};
    // The shortest text, 0.125, needs five characters and the buffer has three.
    const auto got = c_library::float_to_chars(text, text + sizeof text, 0.125f);
    EXPECT_EQ(got.ec, std::errc::value_too_large);
    EXPECT_EQ(std::string(text, 3), "xxx");
}

}  // namespace
}  // namespace platform
