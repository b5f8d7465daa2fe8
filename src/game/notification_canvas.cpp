#include "game/notification_canvas.h"

#include "platform/core/scene.h"

namespace dojo {

void NotificationCanvas::on_created() {
    instance = this;
}

void NotificationCanvas::clear_notifications() {
    for (platform::GameObject* notification : notification_container->children())
        scene().destroy(*notification);
}

void NotificationCanvas::announce_mission(const std::string& mission) {
    // The mission screen announces each met mission here; the game shows no pop-up for it.
    (void)mission;
}

}  // namespace dojo
