#include "arena/arena.h"

#include "platform/tween/object_tweens.h"

namespace dojo {

void Arena::sink_center_piece_with(platform::GameObject& character) {
    // The hero goes down with the piece he stands on.
    character.set_parent(&*center_piece, true);
    platform::tweens::move_axis(*center_piece, 1, -5.0f, 1.0f);
}

}  // namespace dojo
