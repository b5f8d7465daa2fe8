/*
 * Hands its object to the scene for destruction after `seconds`.
 */
#include "arena/destroy_after.h"

#include "platform/core/scene.h"

namespace dojo {

void DestroyAfter::on_first_frame() {
    scene().destroy(game_object(), seconds);
}

}  // namespace dojo
