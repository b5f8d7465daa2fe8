#pragma once
// The notification canvas: its NotifyCanvas holds the open notifications as children.

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace dojo {

class dialogCanvasController
    : public platform::Cloneable<dialogCanvasController, platform::Behaviour> {
  public:
    // The one behaviour of the scene; set when it is created.
    static inline platform::Ref<dialogCanvasController> instance;

    // Authored with the scene.
    platform::Ref<platform::GameObject> NotifyGo;
    platform::Ref<platform::GameObject> NotifyCanvas;  // its children are the open notifications

    /// Destroys every open notification (every child of NotifyCanvas).
    void ResetNotifications();
    /// Called by the mission screen when a mission is met; shows nothing in this game.
    void pushNotify(const std::string& mission);

  protected:
    void on_created() override;
};

}  // namespace dojo
