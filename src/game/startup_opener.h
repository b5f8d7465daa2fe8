#pragma once
// The start-up holder: opens the main menu when the game scene starts.

#include "platform/core/behaviour.h"

namespace dojo {

class StartupOpener : public platform::Cloneable<StartupOpener, platform::Behaviour> {
  protected:
    void on_first_frame() override;
};

}  // namespace dojo
