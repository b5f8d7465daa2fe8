#pragma once
// The battle-mode screen (main state 10): the player picks a battle mode, seeing the best score
// of each.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/text.h"

namespace dojo {

class BattleModeScreen : public platform::Cloneable<BattleModeScreen, platform::Behaviour> {
  public:
    platform::Ref<platform::Text> best_score_first_mode;   // best score of mode 0; authored
    platform::Ref<platform::Text> best_score_second_mode;  // best score of mode 1; authored

    /// The screen's back control: returns to the main menu (state 0).
    void back_to_menu();

  protected:
    void on_enabled() override;
};

}  // namespace dojo
