#pragma once
// Keyboard keys by name. The window feeder maps its key codes to these names; game code asks for
// them by enum or by the same names ("F", "Space", "Left").

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// clang-format off
enum class Key {
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Left, Right, Up, Down,
    Space, Escape, Return, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
};
// clang-format on

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::RightAlt) + 1;

/// The key with this name: letters "A"–"Z" (either case), digits "0"–"9", "Left", "Right",
/// "Up", "Down", "Space", "Escape", "Return" (or "Enter"), "Tab", "Backspace", "LeftShift",
/// "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt"; nothing for other names.
std::optional<Key> key_from_name(std::string_view name);
/// The canonical name of a key ("F", "0", "Space").
std::string_view key_name(Key key);

}  // namespace platform
