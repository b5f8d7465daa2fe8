/*
 * Builds two overlays on canvases of their own: a warning strip whose component polls the save
 * store each frame, and a fixed full-screen message. Both pass their text through one label helper
 * that turns rich text off.
 */
#include "scene/save_banner.h"

#include "platform/core/scene.h"
#include "platform/store/store_module.h"
#include "platform/ui/text.h"
#include "scene/ui_kit.h"

namespace dojo::scene {

namespace {

// Over every screen and dialog of the game.
constexpr int kBannerSortOrder = 100;
constexpr platform::Color kWarningColor{0.62f, 0.1f, 0.08f, 0.94f};

// A label for text that came from outside: no rich-text tags in it are obeyed.
platform::Text& make_plain_label(platform::Scene& scene, platform::GameObject& parent,
                                 std::string name, const std::string& text, Area area,
                                 float font_size) {
    platform::Text& label = make_label(scene, parent, std::move(name), text, area, font_size);
    label.rich_text = false;
    return label;
}

}  // namespace

void SaveBanner::on_update() {
    // Without a store module the problem reads as empty, which hides the strip just as a working
    // store does.
    auto* module = scene().module<platform::StoreModule>();
    const std::string problem = module ? module->store().saving_problem() : std::string();
    // This runs every frame, so the strip and the label are written only on a change. Once the
    // problem clears, the label keeps its old text behind the hidden strip.
    if (strip->active_self() != !problem.empty()) strip->set_active(!problem.empty());
    if (!problem.empty() && label->text != problem) label->text = problem;
}

platform::GameObject& add_save_banner(platform::Scene& scene) {
    platform::GameObject& canvas = make_canvas(scene, "SaveBannerCanvas", kBannerSortOrder);
    platform::GameObject& strip =
        make_panel(scene, canvas, "SaveBanner", {{0.0f, 0.93f}, {1.0f, 1.0f}}, kWarningColor);
    platform::Text& label =
        make_plain_label(scene, strip, "SaveBannerText", "", {{0.03f, 0.0f}, {0.97f, 1.0f}}, 34.0f);
    strip.set_active(false);
    // The component sits on the canvas, not on the strip, so hiding the strip does not deactivate
    // the code that has to show it again.
    auto& banner = canvas.add_component<SaveBanner>();
    // The update uses both references without a check, so they must be set before its first run.
    banner.strip = strip;
    banner.label = label;
    return canvas;
}

platform::GameObject& add_message_screen(platform::Scene& scene, const std::string& message) {
    platform::GameObject& canvas = make_canvas(scene, "MessageCanvas", kBannerSortOrder);
    platform::GameObject& backdrop =
        make_panel(scene, canvas, "MessageBackdrop", kFull, colors::kBackdrop);
    make_plain_label(scene, backdrop, "MessageTitle", "Dojo Rush cannot start",
                     {{0.06f, 0.62f}, {0.94f, 0.72f}}, 64.0f);
    make_plain_label(scene, backdrop, "MessageText", message, {{0.06f, 0.36f}, {0.94f, 0.6f}},
                     40.0f);
    make_plain_label(scene, backdrop, "MessageHint", "Close the window to quit.",
                     {{0.06f, 0.26f}, {0.94f, 0.32f}}, 36.0f);
    return canvas;
}

}  // namespace dojo::scene
