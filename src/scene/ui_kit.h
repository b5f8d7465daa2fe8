#pragma once
// Building blocks of the authored interface: stretched panels, labels and buttons laid out by
// fractions of their parent's rectangle, on a portrait 1080 x 1920 reference canvas.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace dojo::scene {

/// A rectangle as fractions of the parent's (0,0 bottom-left, 1,1 top-right).
struct Area {
    platform::Vec2 min{0.0f, 0.0f};
    platform::Vec2 max{1.0f, 1.0f};
};

inline constexpr Area kFull{{0.0f, 0.0f}, {1.0f, 1.0f}};

namespace colors {
inline constexpr platform::Color kBackdrop{0.07f, 0.08f, 0.12f, 0.92f};
inline constexpr platform::Color kPanel{0.16f, 0.18f, 0.26f, 0.95f};
inline constexpr platform::Color kButton{0.93f, 0.55f, 0.13f, 1.0f};
inline constexpr platform::Color kSecondary{0.28f, 0.34f, 0.5f, 1.0f};
inline constexpr platform::Color kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr platform::Color kGold{1.0f, 0.84f, 0.2f, 1.0f};
inline constexpr platform::Color kClear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace colors

/// A root screen-space canvas.
platform::GameObject& make_canvas(platform::Scene& scene, std::string name, int sort_order,
                                  platform::GameObject* parent = nullptr);

/// An empty rectangle (a container or a screen) stretched over `area` of its parent.
platform::GameObject& make_rect(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, Area area = kFull);

/// A coloured rectangle; it stops presses only when `blocks_presses`.
platform::GameObject& make_panel(platform::Scene& scene, platform::GameObject& parent,
                                 std::string name, Area area, platform::Color color,
                                 bool blocks_presses = false);

/// A text label filling `area`.
platform::Text& make_label(
    platform::Scene& scene, platform::GameObject& parent, std::string name, std::string text,
    Area area, float font_size,
    platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter,
    platform::Color color = colors::kText);

/// A named control: a coloured panel that takes presses, with its caption as first child.
platform::Button& make_button(platform::Scene& scene, platform::GameObject& parent,
                              std::string name, std::string caption, Area area,
                              platform::Color color = colors::kButton);

}  // namespace dojo::scene
