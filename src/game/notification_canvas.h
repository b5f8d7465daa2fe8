#pragma once
// The notification canvas: its notification_container holds the open notifications as children.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class NotificationCanvas : public platform::Cloneable<NotificationCanvas, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<NotificationCanvas> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> notification_object;
    platform::Ref<platform::GameObject>
        notification_container;  // its children are the open notifications

    /// Destroys every open notification (every child of notification_container).
    void clear_notifications();
    /// Called by the mission screen when a mission is met; shows nothing in this game.
    void announce_mission(const std::string& mission);

  protected:
    void on_created() override;
};

}  // namespace dojo
