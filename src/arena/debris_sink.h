#pragma once
// Put on a debris container: after four seconds the debris stops reacting to physics, sinks one
// unit into the floor over two seconds and is removed with its container. (The cubes fall asleep
// by themselves once at rest, so a settled pile costs the physics nothing meanwhile.)

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace dojo {

class DebrisSink : public platform::Cloneable<DebrisSink, platform::Behaviour> {
  public:
    /// Waits 4 s, takes the bodies off the children, sinks the container and destroys it.
    platform::Routine sink_and_remove();

  protected:
    void on_first_frame() override;
};

}  // namespace dojo
