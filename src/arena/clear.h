#pragma once
// Put on a debris container: after four seconds the debris stops reacting to physics, sinks one
// unit into the floor over two seconds and is removed with its container.

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace dojo {

class clear : public platform::Cloneable<clear, platform::Behaviour> {
  public:
    /// Waits 4 s, takes the bodies off the children, sinks the container and destroys it.
    platform::Routine DoSomething();

  protected:
    void on_first_frame() override;
};

}  // namespace dojo
