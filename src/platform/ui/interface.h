#pragma once
// The interface module: lays out every canvas, routes presses to the controls under them, and
// lets scripts press controls by name.
//
// Hit testing goes front to back: root canvases by sort order (higher first; equal orders, the
// later canvas in the scene first), and within a canvas the graphics drawn last first (later
// siblings and deeper children are drawn on top). The first raycast-target graphic under the
// point stops the ray, unless a canvas group above it lets raycasts through. The press then
// belongs to the nearest enabled Button on that graphic's object or above it, when that button
// is interactable, and to the nearest ScrollView above it.
//
// A press that lands on such a button or scroll view is claimed: the game's pointer queries of
// Input do not see that touch at all (pressed, held, released, position). The button clicks when
// the touch ends over the same button; dragging further than the drag threshold scrolls the
// scroll view instead and the button does not click. A cancelled touch clicks nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/result.h"
#include "platform/core/scene_module.h"
#include "platform/math/vec.h"
#include "platform/ui/button.h"
#include "platform/ui/rect.h"
#include "platform/ui/scroll_view.h"

namespace platform {

class Canvas;
class Graphic;
class Input;
class OrientationLayout;
class RectTransform;
class TextMeasure;

/// What a press at a screen point lands on.
struct InterfaceHit {
    /// The raycast-target graphic under the point, or nullptr.
    Graphic* graphic = nullptr;
    /// The interactable button that would get the click, or nullptr.
    Button* button = nullptr;
    /// The scroll view a drag would scroll, or nullptr.
    ScrollView* scroll_view = nullptr;
    /// True when the press belongs to the interface rather than the game.
    bool claims_press() const { return button != nullptr || scroll_view != nullptr; }
};

/// One control of list_controls().
struct ControlInfo {
    std::string name;
    /// Names from the scene root down, joined by "/".
    std::string path;
    /// Active in the scene under an enabled canvas.
    bool shown = false;
    bool interactable = false;
    /// The control's object, valid until the scene changes.
    const GameObject* object = nullptr;
};

class Interface : public SceneModule {
  public:
    explicit Interface(Scene& scene);

    /// The interface module of `scene`, or nullptr when it has none.
    static Interface* of(const Scene& scene);

    /// Pixels a press must travel before it drags a scroll view instead of clicking.
    float drag_threshold = 10.0f;

    /// Brings every rectangle under the active canvases up to date with the screen size.
    void layout();
    /// Active, enabled root canvases, back to front (draw order).
    std::vector<Canvas*> canvases_back_to_front() const;
    /// Every shown graphic under the canvases, in draw order (back to front).
    std::vector<Graphic*> graphics_back_to_front() const;
    /// What a press at `pixels` (origin bottom-left) would land on.
    InterfaceHit hit_test(Vec2 pixels) const;

    /// Clicks the shown button on the object named `control_name` (scripts' "press"). Fails with
    /// "no control named X is shown" or "control X is not interactable".
    Status press(std::string_view control_name);
    /// Is told the name of every control press() is about to click (one observer; an empty
    /// function stops it).
    void set_press_observer(std::function<void(std::string_view control_name)> observer) {
        press_observer_ = std::move(observer);
    }
    /// Called after every click the interface makes (a touch or a press by name), with the
    /// button that clicked.
    using ClickListener = std::function<void(const Button&)>;
    void add_click_listener(ClickListener listener) {
        click_listeners_.push_back(std::move(listener));
    }

    /// Every object with a button under a canvas, shown or not, in scene order.
    std::vector<ControlInfo> list_controls() const;

    /// Samples input (if not done yet this frame), lays out, and routes this frame's touches.
    void sample_input() override;
    /// Lays out again before drawing, after the frame's behaviours have moved things.
    void animate(float delta_seconds) override;

    /// Measures text for labels that shrink to fit their rectangles (none: labels keep their
    /// font size).
    void set_text_measure(std::shared_ptr<const TextMeasure> measure) {
        text_measure_ = std::move(measure);
    }
    const TextMeasure* text_measure() const { return text_measure_.get(); }

    /// One object below a root canvas in the layout pass: the object, its rectangle transform
    /// (or nullptr), its orientation layout (or nullptr), the index of its parent's node (-1 for
    /// the canvas) and the index just past its subtree.
    struct LayoutNode {
        const GameObject* object;
        const RectTransform* rect;
        OrientationLayout* orientation;
        std::int32_t parent;
        std::int32_t end;
    };

  private:
    struct Press {
        int touch_id;
        Ref<Button> button;
        Ref<ScrollView> scroll_view;
        Vec2 start;
        bool dragging = false;
    };
    void route(Input& input);
    // Clicks `button` and tells the click listeners when it did.
    void click(Button& button);
    /// Brings root_canvases_ and layouts_ up to date with the scene's structure.
    void refresh_root_canvases() const;
    /// canvases_back_to_front(), in sorted_ (valid until the next call).
    const std::vector<Canvas*>& sorted_canvases() const;

    Scene* scene_;
    std::shared_ptr<const TextMeasure> text_measure_;
    std::vector<Press> presses_;
    std::vector<ClickListener> click_listeners_;
    std::function<void(std::string_view)> press_observer_;
    // Root canvases active in the scene, in scene order, as of root_canvases_version_.
    mutable std::vector<Canvas*> root_canvases_;
    mutable std::uint64_t root_canvases_version_ = 0;
    mutable bool root_canvases_known_ = false;
    mutable std::vector<Canvas*> sorted_;  // scratch of sorted_canvases()
    // For each of root_canvases_, the objects below it in tree order.
    mutable std::vector<std::vector<LayoutNode>> layouts_;
    // The objects from a scene root down to each object with a canvas, as of
    // root_canvases_version_; has_canvas for those with a canvas, below which nothing was looked
    // at.
    struct CanvasPath {
        const GameObject* object;
        bool has_canvas;
    };
    mutable std::vector<CanvasPath> canvas_paths_;
    // The buffers of the look before, kept for their room, and the path of the look.
    mutable std::vector<Canvas*> old_roots_;
    mutable std::vector<std::vector<LayoutNode>> old_layouts_;
    mutable std::vector<CanvasPath> old_paths_;
    mutable std::vector<const GameObject*> path_;
    std::vector<Rect> rects_;  // scratch of layout(): the rectangle each node's children lay out in
    bool laid_out_ = false;    // layout() has run once
    Vec2 laid_out_for_{0.0f};  // the screen size, in pixels, of the last layout()
    // Objects with a button under a canvas, shown or not, in scene order, as of controls_version_.
    mutable std::vector<const GameObject*> control_objects_;
    mutable std::uint64_t controls_version_ = 0;
    mutable bool controls_known_ = false;
};

}  // namespace platform
