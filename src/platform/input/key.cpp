/*
 * Converts between key names and Key values by arithmetic on the enum's order: letters, then
 * digits, then the named keys from Left on. Both directions index the same named-key table, so its
 * order and the enum's must change together.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>

namespace platform {

namespace {
// Names of the keys after the letters and digits, in enum order from Key::Left.
constexpr std::array<std::string_view, 15> kNamedKeys = {
    "Left",       "Right",       "Up",           "Down",      "Space",
    "Escape",     "Return",      "Tab",          "Backspace", "LeftShift",
    "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt",
};
// Compares counts only (51 - 36 = 15): a key added without a name stops the build, but two swapped
// names do not.
static_assert(kNamedKeys.size() == kKeyCount - static_cast<std::size_t>(Key::Left));

constexpr std::array<std::string_view, 26> kLetters = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                                       "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                                       "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> kDigits = {"0", "1", "2", "3", "4",
                                                      "5", "6", "7", "8", "9"};
}  // namespace

std::optional<Key> key_from_name(std::string_view name) {
    if (name.size() == 1) {
        // The character functions are undefined for negative values, which a plain char may hold.
        const unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c))
            return static_cast<Key>(static_cast<int>(Key::A) + (std::toupper(c) - 'A'));
        if (std::isdigit(c)) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (c - '0'));
        return std::nullopt;
    }
    // An alias on input only; key_name gives "Return" back.
    if (name == "Enter") return Key::Return;
    for (std::size_t i = 0; i < kNamedKeys.size(); ++i)
        if (kNamedKeys[i] == name) return static_cast<Key>(static_cast<std::size_t>(Key::Left) + i);
    return std::nullopt;
}

// The groups are tested in enum order, so each subtraction stays in range: Space is 40, and 40 -
// 36 = 4 picks the fifth named key.
std::string_view key_name(Key key) {
    const auto index = static_cast<std::size_t>(key);
    if (key <= Key::Z) return kLetters[index];
    if (key <= Key::Alpha9) return kDigits[index - static_cast<std::size_t>(Key::Alpha0)];
    return kNamedKeys[index - static_cast<std::size_t>(Key::Left)];
}

}  // namespace platform
