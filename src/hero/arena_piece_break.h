#pragma once
// What the hero's touch does to a breakable arena piece, whichever fighter set he wears.

#include <string_view>

#include "platform/math/vec.h"

namespace platform {
class GameObject;
}

namespace dojo {

/// Pays the piece's coins, bursts it and removes it at the end of the frame. Returns where it
/// stood, for the coins that fly from it. `who` names the breaker in the warning for a piece
/// without a burst.
platform::Vec3 break_arena_piece(platform::GameObject& piece, std::string_view who);

}  // namespace dojo
