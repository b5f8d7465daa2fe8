#pragma once
// Frames a figure on a stand from its front, at its own height: the camera stands level with the
// figure's middle, looks along `facing` tipped down just enough, and keeps far enough back, that
// the whole figure (with what it wears on its head and holds in its hands) fills the part of the
// screen a page leaves to it. That part differs between a landscape screen (beside the page)
// and a portrait one (above it).

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace dojo::scene {

class StandCamera : public platform::Cloneable<StandCamera, platform::Behaviour> {
  public:
    /// Where the figure's feet stand.
    platform::Ref<platform::GameObject> stand;
    /// The way the camera looks at the figure's front (level; metres, any length).
    platform::Vec3 facing{0.0f, 0.0f, 1.0f};
    /// Height kept in view, from the feet up, in metres.
    float figure_height = 2.2f;

    /// The viewport point (fractions) of the figure's middle, and the share of the screen's
    /// height the figure takes, on a landscape screen and on a portrait one.
    platform::Vec2 landscape_spot{0.78f, 0.5f};
    float landscape_share = 0.72f;
    platform::Vec2 portrait_spot{0.5f, 0.73f};
    float portrait_share = 0.36f;

    /// Places the camera for the screen's shape now.
    void frame_figure();

  protected:
    void on_after_update() override;
};

}  // namespace dojo::scene
