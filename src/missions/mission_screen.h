#pragma once
// The mission screen (main state 3): opening it refreshes the mission list, its back button goes
// back to the fight or to the main menu.

#include "missions/mission_manager.h"
#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

namespace dojo {

class MissionScreen : public platform::Cloneable<MissionScreen, platform::Behaviour> {
  public:
    // The one mission screen; set when it is created.
    static inline platform::Ref<MissionScreen> instance;

    platform::Ref<MissionManager> mission_manager;  // authored

    /// Resumes the game time and returns to the screen this one was opened over (the fight's
    /// HUD or the main menu).
    void go_back();
    /// The mission screen.
    static platform::Ref<MissionScreen> get_instance() { return instance; }

  protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

  private:
    int opened_over_ = -1;  // the main state this screen was opened over
};

}  // namespace dojo
