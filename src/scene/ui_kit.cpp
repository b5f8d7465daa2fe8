/*
 * Builds interface pieces by layering small helpers: make_rect creates a child and places it,
 * make_panel and make_label add an image or text to such a rectangle, and the coin counter and
 * button combine those. Placement runs through place_rect, which passes to arrange when the
 * landscape and portrait areas differ. Parents must exist first, since a piece is created under
 * the parent it is given.
 */
#include "scene/ui_kit.h"

#include <utility>

#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/orientation_layout.h"
#include "platform/ui/rect_transform.h"

namespace dojo::scene {

namespace {

// The smallest a label shrinks to: still readable at a phone's distance.
constexpr float kMinFontSize = 20.0f;
// A button's caption keeps clear of its rounded edges.
constexpr Area kCaptionArea{{0.05f, 0.1f}, {0.95f, 0.9f}};

platform::RectArrangement stretched(Area area) {
    return platform::RectArrangement::stretched(area.min, area.max);
}

}  // namespace

platform::GameObject& make_canvas(platform::Scene& scene, std::string name, int sort_order,
                                  platform::GameObject* parent) {
    platform::GameObject& object = scene.create(std::move(name), parent);
    auto& canvas = object.add_component<platform::Canvas>();
    canvas.sort_order = sort_order;
    canvas.reference_resolution = {1920.0f, 1080.0f};
    // Phones and windows come in both shapes: the short side sets the scale, so text and
    // controls keep one size in either.
    canvas.scale_mode = platform::CanvasScaleMode::ScaleWithShortSide;
    return object;
}

// Both components are looked up before being added, so calling this again on an object replaces
// its arrangements instead of stacking second components. The landscape arrangement is applied to
// the rectangle directly; the pair then goes to the OrientationLayout.
void arrange(platform::GameObject& object, const platform::RectArrangement& landscape,
             const platform::RectArrangement& portrait) {
    auto* rect = object.get_component<platform::RectTransform>();
    if (!rect) rect = &object.add_component<platform::RectTransform>();
    landscape.apply_to(*rect);
    auto* turning = object.get_component<platform::OrientationLayout>();
    if (!turning) turning = &object.add_component<platform::OrientationLayout>();
    turning->set(landscape, portrait);
}

void place_rect(platform::GameObject& object, Place place) {
    // Equal areas need no switching, so no OrientationLayout is added for them.
    if (place.landscape == place.portrait) {
        auto* rect = object.get_component<platform::RectTransform>();
        if (!rect) rect = &object.add_component<platform::RectTransform>();
        stretched(place.landscape).apply_to(*rect);
        // An earlier call with two different areas may have left a layout holding the old pair.
        // Giving it the new area twice keeps it from bringing an old place back.
        if (auto* turning = object.get_component<platform::OrientationLayout>())
            turning->set(stretched(place.landscape), stretched(place.landscape));
        return;
    }
    arrange(object, stretched(place.landscape), stretched(place.portrait));
}

platform::GameObject& make_rect(platform::Scene& scene, platform::GameObject& parent,
                                std::string name, Place place) {
    platform::GameObject& object = scene.create(std::move(name), &parent);
    place_rect(object, place);
    return object;
}

platform::GameObject& make_panel(platform::Scene& scene, platform::GameObject& parent,
                                 std::string name, Place place, platform::Color color,
                                 bool blocks_presses) {
    platform::GameObject& object = make_rect(scene, parent, std::move(name), place);
    auto& image = object.add_component<platform::Image>();
    image.color = color;
    // Off by default, so decorative panels let presses through to what lies behind them.
    image.raycast_target = blocks_presses;
    // The kit's panel colour is its cards': they stand off what lies behind them.
    if (color == colors::kPanel) image.frame = platform::ImageFrame::Card;
    return object;
}

platform::Text& make_label(platform::Scene& scene, platform::GameObject& parent, std::string name,
                           std::string text, Place place, float font_size,
                           platform::TextAlignment alignment, platform::Color color) {
    platform::GameObject& object = make_rect(scene, parent, std::move(name), place);
    auto& label = object.add_component<platform::Text>(std::move(text));
    label.font_size = font_size;
    label.alignment = alignment;
    label.color = color;
    // A label lies over its parent, so it must not take the press meant for a button beneath it.
    label.raycast_target = false;
    label.shrink_to_fit = true;
    // font_size is the upper end of the shrinking: body text may go from 54 down to 20.
    label.min_font_size = kMinFontSize;
    return label;
}

platform::Text& make_coin_counter(platform::Scene& scene, platform::GameObject& parent,
                                  std::string name, Place place, float font_size, float coin_share,
                                  platform::GameObject** coin) {
    // This builds a new string from name, so it has to come before the next statement moves name
    // away.
    platform::GameObject& counter = make_rect(scene, parent, name + "Counter", place);
    // The number's area stops 0.02 of the width short of the coin: with a share of 0.18 it ends at
    // 0.80 and the coin starts at 0.82.
    platform::Text& number = make_label(scene, counter, std::move(name), "0",
                                        Area{{0.0f, 0.0f}, {0.98f - coin_share, 1.0f}}, font_size,
                                        platform::TextAlignment::MiddleRight, colors::kGold);
    platform::GameObject& picture = make_panel(
        scene, counter, "Coin", Area{{1.0f - coin_share, 0.1f}, {1.0f, 0.9f}}, {1, 1, 1, 1});
    // make_panel has just added the image, so the lookup finds it; the white tint is the colour
    // set there.
    picture.get_component<platform::Image>()->sprite = "coin";
    if (coin) *coin = &picture;
    return number;
}

platform::Button& make_button(platform::Scene& scene, platform::GameObject& parent,
                              const std::string& name, std::string caption, Place place,
                              platform::Color color) {
    // Passing true makes the panel itself the target for presses, as its caption takes none.
    platform::GameObject& object = make_panel(scene, parent, name, place, color, true);
    // Set after make_panel, so that a button in the panel colour is Raised too and does not keep
    // the Card frame.
    object.get_component<platform::Image>()->frame = platform::ImageFrame::Raised;
    // The caption object is named after the button, so a button "Play" holds "PlayLabel".
    make_label(scene, object, name + "Label", std::move(caption), kCaptionArea, kBodySize);
    return object.add_component<platform::Button>();
}

}  // namespace dojo::scene
