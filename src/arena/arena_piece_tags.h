#pragma once
// The tags of the breakable arena pieces, one per colour.

#include <array>
#include <string_view>

namespace dojo {

inline constexpr std::array<std::string_view, 6> kArenaPieceTags = {
    "environmentGREEN", "environmentBROWN",  "environmentYELLOW",
    "environmentGRAY",  "environmentORANGE", "environmentRED",
};

/// True for the tag of a breakable arena piece.
inline bool is_arena_piece(std::string_view tag) {
    for (std::string_view piece : kArenaPieceTags)
        if (tag == piece) return true;
    return false;
}

}  // namespace dojo
