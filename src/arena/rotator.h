#pragma once
// A turntable: each frame turns the object about the vertical axis by the authored curve,
// dropping any tilt.

#include "platform/anim/animation_curve.h"
#include "platform/core/behaviour.h"

namespace dojo {

class Rotator : public platform::Cloneable<Rotator, platform::Behaviour> {
  public:
    platform::AnimationCurve curve;  // degrees to add to the yaw, by scaled time; authored
    float speed = 1.0f;              // how fast the curve is read

  protected:
    void on_update() override;

  private:
    float elapsed_ = 0.0f;  // seconds since start
};

}  // namespace dojo
