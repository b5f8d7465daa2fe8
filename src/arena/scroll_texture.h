#pragma once
// Scrolls the main texture of its renderer upwards at a steady speed.

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"
#include "platform/render/mesh_renderer.h"

namespace dojo {

class ScrollTexture : public platform::Cloneable<ScrollTexture, platform::Behaviour> {
  public:
    float speed = 0.5f;                              // texture units per second
    platform::Ref<platform::MeshRenderer> renderer;  // its own renderer, found on the first frame

  protected:
    void on_first_frame() override;
    void on_update() override;
};

}  // namespace dojo
