#pragma once
// A screen camera that keeps a box of the world in view whatever the screen's shape: every
// frame it stands back from the box's centre, along its own forward, just far enough for the
// box's width and height to fit (a landscape screen fits the height, a portrait one the width).

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"
#include "platform/render/camera.h"

namespace dojo::scene {

class BoxFraming : public platform::Cloneable<BoxFraming, platform::Behaviour> {
  public:
    platform::Ref<platform::Camera> camera;
    platform::Vec3 center{0.0f};     // world position, metres
    platform::Vec2 half_size{1.0f};  // across the view and up, metres

  protected:
    void on_after_update() override;
};

}  // namespace dojo::scene
