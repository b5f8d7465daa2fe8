#pragma once
// Turns what the scene shows of its interface into one frame's UiBatch, with no GL involved:
// the world's floating labels and images first (far to near, each facing the camera at its
// object's position), then every shown graphic of the interface in its draw order, then the
// house advert when one covers the screen.
//
// Interface positions are pixels of the scene's Input screen; they are stretched to the
// framebuffer. Buttons show their state on the graphics they own: darker while a finger holds
// them, grey and faded while not interactable. Controls inside a scroll view are clipped to
// its viewport. The ring and knob of an on-screen stick are drawn as circles; full-screen panels
// keep square corners, others are rounded, and cards and raised controls get their shadows,
// borders and light (platform::ImageFrame).

#include <cstdint>
#include <vector>

#include "platform/math/vec.h"
#include "platform/ui/image.h"
#include "render/ui/ui_batch.h"

namespace platform {
class Button;
class GameObject;
class Graphic;
class Image;
class Scene;
class Text;
}  // namespace platform

namespace render {

class FontAtlas;

class UiPainter {
  public:
    explicit UiPainter(FontAtlas& font) : font_(&font) {}

    /// Fills `batch` (cleared first) with the scene's interface for a framebuffer of
    /// `framebuffer` pixels.
    void paint(platform::Scene& scene, platform::Vec2 framebuffer, UiBatch& batch);

    /// Corner radius of panels, in canvas units.
    static constexpr float kCornerRadius = 18.0f;
    /// Pressed buttons' graphics are multiplied by this.
    static constexpr float kPressedShade = 0.7f;
    /// Light from above on cards and raised controls: their top lighter, their bottom darker.
    static constexpr float kCardLight = 0.06f;
    static constexpr float kRaisedLight = 0.16f;
    /// Text this large (canvas units) and larger casts a soft shadow: titles and big figures.
    static constexpr float kShadowedTextSize = 64.0f;

  private:
    struct Context;
    void paint_world(platform::Scene& scene, Context& c, UiBatch& batch);
    void paint_graphic(platform::Graphic& graphic, Context& c, UiBatch& batch);
    void paint_image(platform::Image& image, const OrientedRect& frame, platform::Color color,
                     float unit_px, Context& c, UiBatch& batch);
    void paint_text(platform::Text& text, platform::Color tint, float group_alpha, Context& c,
                    UiBatch& batch);
    void paint_advert(platform::Scene& scene, Context& c, UiBatch& batch);
    // A card's or a raised control's shadow, body and border.
    static void paint_framed(platform::ImageFrame style, const OrientedRect& frame,
                             platform::Color color, float corner, float unit_px,
                             const FillSpec& fill, UiBatch& batch);

    FontAtlas* font_;
    // The world's graphics (labels and images with no canvas above), as of world_version_.
    std::vector<platform::Graphic*> world_graphics_;
    const platform::Scene* world_scene_ = nullptr;
    std::uint64_t world_version_ = 0;
};

}  // namespace render
