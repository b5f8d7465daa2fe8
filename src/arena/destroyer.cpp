/*
 * On the first frame, asks for its object's destruction, `seconds` later.
 */
#include "arena/destroyer.h"

#include "platform/core/scene.h"

namespace dojo {

void DestroyAfter::on_first_frame() {
    scene().destroy(game_object(), seconds);
}

}  // namespace dojo
