#pragma once
// The base of an on-screen stick: a ring a finger places inside a touch area and a knob it drags
// within the ring. Renderers draw the ring and the knob round; keyboard steering holds a thumb on
// the stick while it is enabled. The controller deriving from it reads the touches.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace platform {

class OnScreenStick : public Behaviour {
  public:
    Ref<RectTransform> ring_rect;  // the stick's ring; authored
    Ref<RectTransform> knob_rect;  // the stick's knob; authored
};

}  // namespace platform
