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
    /// Set by the game manager when the screen opens over a fight's HUD.
    bool openedFromFight = false;

    /// Resumes the game time and returns to the fight's HUD (state 1) when opened from a fight,
    /// else to the main menu (state 0).
    void backButton();
    /// The mission screen.
    static platform::Ref<mission> getInstance() { return instance; }

  protected:
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;
};

}  // namespace dojo
