#pragma once
// Put on a debris container: each cube that has come to rest is put to sleep, so a settled pile
// costs the physics next to nothing; after four seconds the debris stops reacting to physics,
// sinks one unit into the floor over two seconds and is removed with its container.

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/routine.h"

namespace dojo {

class DebrisSink : public platform::Cloneable<DebrisSink, platform::Behaviour> {
  public:
    /// Waits 4 s, takes the bodies off the children, sinks the container and destroys it.
    platform::Routine sink_and_remove();

  protected:
    void on_first_frame() override;
    void on_physics_step() override;

  private:
    // Seconds each child has been at rest, by child index.
    std::vector<float> rest_seconds_;
};

}  // namespace dojo
