#include "platform/core/float_chars.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <version>

namespace platform {

#if defined(__cpp_lib_to_chars)

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value);
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, float value) {
    return std::to_chars(first, last, value);
}

#else

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
    return c_library::float_from_chars(first, last, value);
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
    return c_library::float_from_chars(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, float value) {
    return c_library::float_to_chars(first, last, value);
}

#endif

namespace {

// Where std::from_chars stops before strtod would: it takes no leading space or plus sign (so
// reads nothing), and no hexadecimal form (so "0x1p3" reads as 0).
const char* decimal_end(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (p == last || *p == ' ' || *p == '+' || (*p >= '\t' && *p <= '\r')) return first;
    if (*p == '0' && last - p > 1 && (p[1] == 'x' || p[1] == 'X')) return p + 1;
    return last;
}

template <typename T>
std::from_chars_result read_decimal(const char* first, const char* last, T& value) {
    last = decimal_end(first, last);
    // strtod wants a terminated string, and must not read past `last`.
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    const char* stop = first + (end - text.c_str());
    if (stop == first) return {first, std::errc::invalid_argument};
    // Too large, or too small to be told from zero: std::from_chars reads neither.
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = read;
    return {stop, std::errc()};
}

}  // namespace

namespace c_library {

std::from_chars_result float_from_chars(const char* first, const char* last, float& value) {
    return read_decimal(first, last, value);
}

std::from_chars_result float_from_chars(const char* first, const char* last, double& value) {
    return read_decimal(first, last, value);
}

std::to_chars_result float_to_chars(char* first, char* last, float value) {
    char text[64];
    int length = 0;
    if (std::isnan(value)) {
        length = std::snprintf(text, sizeof text, std::signbit(value) ? "-nan" : "nan");
    } else if (std::isinf(value)) {
        length = std::snprintf(text, sizeof text, value < 0 ? "-inf" : "inf");
    } else {
        // Nine significant digits always read back as the same float; fewer often do.
        for (int digits = 1; digits <= 9; ++digits) {
            length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
            if (std::strtof(text, nullptr) == value) break;
        }
    }
    if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

}  // namespace c_library

}  // namespace platform
