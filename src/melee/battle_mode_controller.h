#pragma once
// The battle-mode screen (main state 10): the player picks a battle mode, seeing the best score
// of each.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace dojo {

class BattleModeController : public platform::Cloneable<BattleModeController, platform::Behaviour> {
  public:
    platform::Ref<platform::Text> bestScoreModeOne;  // best score of mode 0; authored
    platform::Ref<platform::Text> bestScoreModeTwo;  // best score of mode 1; authored

    /// The screen's back control: returns to the main menu (state 0).
    void BackMenu();

  protected:
    void on_enabled() override;
};

}  // namespace dojo
