#include "arena/destroyer.h"

#include "platform/core/scene.h"

namespace dojo {

void Destroyer::on_first_frame() {
    scene().destroy(game_object(), lifeTime);
}

}  // namespace dojo
