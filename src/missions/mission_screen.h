#pragma once
// The mission screen (main state 3): opening it refreshes the mission list, its back button goes
// back to the fight or to the main menu.

#include "missions/mission_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace dojo {

class mission : public platform::Cloneable<mission, platform::Behaviour> {
  public:
    // The one mission screen; set when it is created.
    static inline platform::Ref<mission> instance;

    platform::Ref<MissionManager> mssionmanager;  // authored

    /// Resumes the game time and returns to the screen this one was opened over (the fight's
    /// HUD or the main menu).
    void backButton();
    /// The mission screen.
    static platform::Ref<mission> getInstance() { return instance; }

  protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

  private:
    int openedOver_ = -1;  // the main state this screen was opened over
};

}  // namespace dojo
