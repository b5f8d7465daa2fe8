#include "game/dialog_canvas_controller.h"

#include "platform/core/scene.h"

namespace dojo {

void dialogCanvasController::on_created() {
    instance = this;
}

void dialogCanvasController::ResetNotifications() {
    for (platform::GameObject* notification : NotifyCanvas->children())
        scene().destroy(*notification);
}

void dialogCanvasController::pushNotify(const std::string& mission) {
    // The mission screen announces each met mission here; the game shows no pop-up for it.
    (void)mission;
}

}  // namespace dojo
