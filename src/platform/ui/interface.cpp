#include "platform/ui/interface.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/orientation_layout.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"

namespace platform {

namespace {

// The objects below a root canvas, parents before children, for the layout pass.
void collect_layout(const GameObject& object, std::int32_t parent,
                    std::vector<Interface::LayoutNode>& out) {
    const auto index = static_cast<std::int32_t>(out.size());
    out.push_back({&object, object.get_component<RectTransform>(),
                   object.get_component<OrientationLayout>(), parent, 0});
    for (std::size_t i = 0; i < object.child_count(); ++i)
        collect_layout(object.child(i), index, out);
    out[index].end = static_cast<std::int32_t>(out.size());
}

// Graphics in draw order; a disabled canvas hides its subtree.
void collect_graphics(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.active_in_hierarchy()) return;
    for (Canvas* c : object.get_components<Canvas>())
        if (!c->enabled()) return;
    for (Graphic* g : object.get_components<Graphic>())
        if (g->active_and_enabled()) out.push_back(g);
    for (std::size_t i = 0; i < object.child_count(); ++i) collect_graphics(object.child(i), out);
}

// Under at least one canvas, every canvas on the way enabled.
bool on_enabled_canvas(const GameObject& object) {
    bool under_canvas = false;
    for (const GameObject* o = &object; o; o = o->parent())
        for (Canvas* c : o->get_components<Canvas>()) {
            if (!c->enabled()) return false;
            under_canvas = true;
        }
    return under_canvas;
}

bool under_canvas(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->get_component<Canvas>()) return true;
    return false;
}

std::string path_of(const GameObject& object) {
    std::string path = object.name();
    for (const GameObject* p = object.parent(); p; p = p->parent()) path.insert(0, p->name() + "/");
    return path;
}

void collect_control_objects(const GameObject& object, std::vector<const GameObject*>& out) {
    if (object.get_component<Button>() && under_canvas(object)) out.push_back(&object);
    for (std::size_t i = 0; i < object.child_count(); ++i)
        collect_control_objects(object.child(i), out);
}

}  // namespace

Interface::Interface(Scene& scene) : scene_(&scene) {}

Interface* Interface::of(const Scene& scene) {
    return scene.module<Interface>();
}

void Interface::refresh_root_canvases() const {
    if (root_canvases_known_ && root_canvases_version_ == scene_->structure_version()) return;
    // Most changes (pieces flying, effects coming and going) happen where no canvas is: a
    // subtree that has not changed since the last look, and was looked through then without a
    // canvas in it, is passed over; a root canvas whose subtree has not changed keeps the objects
    // collected below it. Below an object with a canvas nothing was looked through.
    // The buffers of the last look are swapped in as the old ones and reused, so that a look
    // allocates nothing once they have grown.
    std::swap(root_canvases_, old_roots_);
    std::swap(layouts_, old_layouts_);
    std::swap(canvas_paths_, old_paths_);
    root_canvases_.clear();
    layouts_.clear();
    canvas_paths_.clear();
    const std::uint64_t since = root_canvases_known_ ? root_canvases_version_ : 0;
    // A handful of objects lead to canvases: a look along a short list beats hashing.
    const auto old_path = [&](const GameObject* o) -> const CanvasPath* {
        for (const CanvasPath& p : old_paths_)
            if (p.object == o) return &p;
        return nullptr;
    };
    const auto mark_path = [&](const GameObject* o, bool has_canvas) {
        for (CanvasPath& p : canvas_paths_)
            if (p.object == o) {
                p.has_canvas = p.has_canvas || has_canvas;
                return;
            }
        canvas_paths_.push_back({o, has_canvas});
    };
    std::vector<const GameObject*>& path = path_;
    path.clear();
    const auto visit = [&](auto& self, const GameObject& object, bool looked_through) -> void {
        if (!object.active_in_hierarchy()) return;
        const bool unchanged = root_canvases_known_ && object.subtree_version() <= since;
        const CanvasPath* was = old_path(&object);
        if (unchanged && looked_through && !was) return;
        const bool below_looked_through = looked_through && (!was || !was->has_canvas);
        path.push_back(&object);
        bool has_canvas = false;
        for (Canvas* c : object.get_components<Canvas>()) {
            has_canvas = true;
            if (!c->is_root()) continue;
            root_canvases_.push_back(c);
            const auto old = std::find(old_roots_.begin(), old_roots_.end(), c);
            if (unchanged && old != old_roots_.end()) {
                layouts_.push_back(std::move(old_layouts_[old - old_roots_.begin()]));
                continue;
            }
            std::vector<LayoutNode>& nodes = layouts_.emplace_back();
            for (std::size_t i = 0; i < object.child_count(); ++i)
                collect_layout(object.child(i), -1, nodes);
        }
        if (has_canvas) {
            for (const GameObject* o : path) mark_path(o, o == &object);
        } else {
            for (std::size_t i = 0; i < object.child_count(); ++i)
                self(self, object.child(i), below_looked_through);
        }
        path.pop_back();
    };
    for (std::size_t i = 0; i < scene_->root_count(); ++i) visit(visit, scene_->root(i), true);
    root_canvases_version_ = scene_->structure_version();
    root_canvases_known_ = true;
}

const std::vector<Canvas*>& Interface::sorted_canvases() const {
    // Which canvases are roots changes only with the scene's structure; the search over the whole
    // scene is kept until then. Enabled flags and sort orders are read afresh every time.
    refresh_root_canvases();
    sorted_.clear();
    for (Canvas* c : root_canvases_)
        if (c->active_and_enabled()) sorted_.push_back(c);
    // A stable insertion sort: a handful of canvases, mostly in order already, and nothing
    // allocated every frame.
    for (std::size_t i = 1; i < sorted_.size(); ++i) {
        Canvas* c = sorted_[i];
        std::size_t j = i;
        for (; j > 0 && c->sort_order < sorted_[j - 1]->sort_order; --j)
            sorted_[j] = sorted_[j - 1];
        sorted_[j] = c;
    }
    return sorted_;
}

std::vector<Canvas*> Interface::canvases_back_to_front() const {
    return sorted_canvases();
}

std::vector<Graphic*> Interface::graphics_back_to_front() const {
    std::vector<Graphic*> out;
    for (Canvas* c : canvases_back_to_front()) collect_graphics(c->game_object(), out);
    return out;
}

void Interface::layout() {
    if (const Input* input = Input::of(*scene_))
        laid_out_for_ = {static_cast<float>(input->screen_width()),
                         static_cast<float>(input->screen_height())};
    laid_out_ = true;
    for (Canvas* c : sorted_canvases()) {
        GameObject& root = c->game_object();
        if (auto* rt = root.get_component<RectTransform>()) rt->layout();  // driven by the canvas
        c->apply_to_transform();
        const Vec2 half = c->size() * 0.5f;
        const Rect canvas_rect{-half, half};
        const bool landscape = c->is_landscape();
        // Down the tree: each rectangle inside its parent's, a point for objects without one.
        const auto at = std::find(root_canvases_.begin(), root_canvases_.end(), c);
        const std::vector<LayoutNode>& nodes = layouts_[at - root_canvases_.begin()];
        // Only grows: every entry is written before it is read.
        if (rects_.size() < nodes.size()) rects_.resize(nodes.size());
        Rect* rects = rects_.data();
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const LayoutNode& node = nodes[i];
            // A hidden subtree (a closed screen) is laid out when it shows, or when a rectangle
            // in it is asked for.
            if (!node.object->active_self()) {
                i = static_cast<std::size_t>(node.end) - 1;
                continue;
            }
            const Rect& parent_rect = node.parent < 0 ? canvas_rect : rects[node.parent];
            if (node.orientation && node.orientation->applied_landscape() != landscape)
                node.orientation->apply(landscape);
            rects[i] = node.rect ? node.rect->layout_below_canvas(
                                       parent_rect, Vec2(node.object->transform().local_position()))
                                 : Rect{};
        }
    }
}

InterfaceHit Interface::hit_test(Vec2 pixels) const {
    InterfaceHit hit;
    const std::vector<Graphic*> graphics = graphics_back_to_front();
    for (auto it = graphics.rbegin(); it != graphics.rend() && !hit.graphic; ++it) {
        Graphic* g = *it;
        if (!g->raycast_target) continue;
        const RectTransform* rt = g->rect_transform();
        if (!rt || !CanvasGroup::allows_raycasts(g->game_object())) continue;
        if (rt->contains_screen_point(pixels)) hit.graphic = g;
    }
    if (!hit.graphic) return hit;
    bool button_decided = false;
    for (GameObject* o = &hit.graphic->game_object(); o; o = o->parent()) {
        if (!button_decided)
            for (Button* b : o->get_components<Button>())
                if (b->active_and_enabled()) {
                    // The nearest button takes the press; a locked one swallows the click.
                    if (b->is_interactable()) hit.button = b;
                    button_decided = true;
                    break;
                }
        if (!hit.scroll_view)
            for (ScrollView* s : o->get_components<ScrollView>())
                if (s->active_and_enabled()) {
                    hit.scroll_view = s;
                    break;
                }
    }
    return hit;
}

void Interface::click(Button& button) {
    if (!button.click()) return;
    // Copied first: a listener may add another.
    const std::vector<ClickListener> listeners = click_listeners_;
    for (const ClickListener& listener : listeners) listener(button);
}

Status Interface::press(std::string_view control_name) {
    Button* locked = nullptr;
    for (Button* b : scene_->find_objects_of_type<Button>()) {
        const GameObject& o = b->game_object();
        if (o.name() != control_name || !on_enabled_canvas(o)) continue;
        if (b->is_interactable()) {
            if (press_observer_) press_observer_(control_name);
            click(*b);
            return Status::ok();
        }
        if (!locked) locked = b;
    }
    const std::string name(control_name);
    if (locked) return Status::fail("control " + name + " is not interactable");
    return Status::fail("no control named " + name + " is shown");
}

std::vector<ControlInfo> Interface::list_controls() const {
    // Which objects carry a button under a canvas changes only with the scene's structure; names,
    // activity and flags are read afresh every time.
    if (!controls_known_ || controls_version_ != scene_->structure_version()) {
        control_objects_.clear();
        for (GameObject* root : scene_->roots()) collect_control_objects(*root, control_objects_);
        controls_version_ = scene_->structure_version();
        controls_known_ = true;
    }
    std::vector<ControlInfo> out;
    out.reserve(control_objects_.size());
    for (const GameObject* object : control_objects_) {
        const Button& b = *object->get_component<Button>();
        const bool shown = object->active_in_hierarchy() && on_enabled_canvas(*object);
        out.push_back(
            {object->name(), path_of(*object), shown, shown && b.is_interactable(), object});
    }
    return out;
}

void Interface::sample_input() {
    Input* input = Input::of(*scene_);
    if (input) input->sample_input();  // the touches of this frame must be in first
    // A press lands on what the last frame drew, laid out at its end; only a new screen size
    // (a turned or resized window) lays the rectangles out again first.
    const Vec2 screen = input ? Vec2(static_cast<float>(input->screen_width()),
                                     static_cast<float>(input->screen_height()))
                              : Vec2(0.0f);
    if (!laid_out_ || screen != laid_out_for_) layout();
    if (input) route(*input);
}

void Interface::animate(float delta_seconds) {
    (void)delta_seconds;
    layout();
}

void Interface::route(Input& input) {
    auto find_press = [&](int id) {
        return std::find_if(presses_.begin(), presses_.end(),
                            [&](const Press& p) { return p.touch_id == id; });
    };
    // Presses whose touch has gone without an end (a feeder reset) are dropped.
    std::erase_if(presses_,
                  [&](const Press& p) { return input.find_touch(p.touch_id) == nullptr; });

    for (const Touch& t : input.touches()) {
        auto press = find_press(t.id);
        switch (t.phase) {
            case TouchPhase::Began: {
                if (press != presses_.end()) break;
                const InterfaceHit hit = hit_test(t.position);
                if (!hit.claims_press()) break;
                input.claim_touch(t.id);
                presses_.push_back(
                    {t.id, Ref<Button>(hit.button), Ref<ScrollView>(hit.scroll_view), t.position});
                break;
            }
            case TouchPhase::Moved: {
                if (press == presses_.end()) break;
                ScrollView* view = press->scroll_view.get();
                if (!view) break;
                if (!press->dragging) {
                    if (glm::distance(t.position, press->start) < drag_threshold) break;
                    press->dragging = true;
                    // From here the content follows the finger from where it went down.
                    view->scroll_by(t.position - press->start);
                } else {
                    view->scroll_by(t.delta);
                }
                break;
            }
            case TouchPhase::Ended: {
                if (press == presses_.end()) break;
                Button* button = press->button.get();
                const bool dragged = press->dragging;
                presses_.erase(press);
                if (button && !dragged && hit_test(t.position).button == button) click(*button);
                break;
            }
            case TouchPhase::Canceled:
                if (press != presses_.end()) presses_.erase(press);
                break;
            case TouchPhase::Stationary:
                break;
        }
    }
}

}  // namespace platform
