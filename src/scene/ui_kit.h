#pragma once
// Building blocks of the authored interface: stretched panels, labels and buttons laid out by
// fractions of their parent's rectangle. The canvas is 1080 units on its short side, whichever
// way the screen is turned (1920 x 1080 in landscape, 1080 x 1920 in portrait), and a piece can
// take one place in landscape and another in portrait. Labels shrink to fit their rectangles.

#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/orientation_layout.h"
#include "platform/ui/text.h"

namespace dojo::scene {

/// A rectangle as fractions of the parent's (0,0 bottom-left, 1,1 top-right).
struct Area {
    platform::Vec2 min{0.0f, 0.0f};
    platform::Vec2 max{1.0f, 1.0f};

    bool operator==(const Area&) const = default;
};

inline constexpr Area kFull{{0.0f, 0.0f}, {1.0f, 1.0f}};

/// A band across the parent: from `bottom` to `top` (fractions of its height), from `left` to
/// `right` (fractions of its width).
constexpr Area band(float bottom, float top, float left = 0.1f, float right = 0.9f) {
    return {{left, bottom}, {right, top}};
}

/// Where a piece sits on a landscape canvas and on a portrait one (the same area for both when
/// given one).
struct Place {
    Area landscape;
    Area portrait;

    // One area serves both shapes.
    constexpr Place(Area both) : landscape(both), portrait(both) {}
    Place(platform::Vec2 min, platform::Vec2 max) : Place(Area{min, max}) {}
    constexpr Place(Area in_landscape, Area in_portrait)
        : landscape(in_landscape), portrait(in_portrait) {}
};

// The type scale: a screen's title, a result's figures, a heading (a card's or a stage's name),
// body text (buttons, labels) and small print (hints, bar captions, tooltips).
inline constexpr float kTitleSize = 110.0f;
inline constexpr float kFigureSize = 90.0f;
inline constexpr float kHeadingSize = 72.0f;
inline constexpr float kBodySize = 54.0f;
inline constexpr float kSmallSize = 40.0f;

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

/// Stretches the rectangle of `object` over `place` of its parent, moving between its two
/// areas as the canvas turns.
void place_rect(platform::GameObject& object, Place place);
/// Gives the rectangle of `object` one arrangement on a landscape canvas and another on a
/// portrait one (for what stands a fixed way in from an edge, whatever the screen's size).
void arrange(platform::GameObject& object, const platform::RectArrangement& landscape,
             const platform::RectArrangement& portrait);

/// An empty rectangle (a container or a screen) stretched over `place` of its parent.
platform::GameObject& make_rect(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, Place place = kFull);

/// A coloured rectangle; it stops presses only when `blocks_presses`.
platform::GameObject& make_panel(platform::Scene& scene, platform::GameObject& parent,
                                 std::string name, Place place, platform::Color color,
                                 bool blocks_presses = false);

/// A text label filling `place`, shrinking its font when the text would not fit.
platform::Text& make_label(
    platform::Scene& scene, platform::GameObject& parent, std::string name, std::string text,
    Place place, float font_size,
    platform::TextAlignment alignment = platform::TextAlignment::MiddleCenter,
    platform::Color color = colors::kText);

/// A coin count over `place`: the number right-aligned, with a coin after it taking `coin_share`
/// of the width. Returns the number's label; `coin`, when given, gets the coin's object.
platform::Text& make_coin_counter(platform::Scene& scene, platform::GameObject& parent,
                                  std::string name, Place place, float font_size,
                                  float coin_share = 0.18f, platform::GameObject** coin = nullptr);

/// A named control: a coloured panel that takes presses, with its caption as first child.
platform::Button& make_button(platform::Scene& scene, platform::GameObject& parent,
                              const std::string& name, std::string caption, Place place,
                              platform::Color color = colors::kButton);

}  // namespace dojo::scene
