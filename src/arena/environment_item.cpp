#include "arena/environment_item.h"

#include "platform/tween/object_tweens.h"

namespace dojo {

void EnvironmentItem::EndProtectSwordAnim(platform::GameObject& character) {
    // The hero goes down with the piece he stands on.
    character.set_parent(&*center, true);
    platform::tweens::move_axis(*center, 1, -5.0f, 1.0f);
}

}  // namespace dojo
