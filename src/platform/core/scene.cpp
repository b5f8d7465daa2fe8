/*
 * Builds, copies, moves, switches on and off, and removes the objects of a scene. New and copied
 * objects enter through insert(), and moves go through detach(); both report to
 * structure_changed(), so cached query results expire. refresh_activity() then passes the active
 * state down the tree and runs the created, enabled and disabled hooks. Destruction has two
 * stages: destroy() marks and queues, and remove_destroyed() later runs the last hooks and frees
 * the memory. Hooks may call back into the scene at nearly every step, so flags are set before a
 * hook runs and read again after it.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"

namespace platform {

// Defined here because TweenManager is only forward-declared in the header, and its unique_ptr
// needs the full type.
Scene::Scene() : tweens_(std::make_unique<TweenManager>()) {}

Scene::~Scene() {
    // Set before the first retire(), so modules told of a removed object can already see that the
    // whole scene is going.
    tearing_down_ = true;
    // Every object gets its disabled and destroyed hooks while the whole scene still exists.
    for (auto& r : roots_) retire(*r);
    for (auto& t : templates_) retire(*t);
    // Freed in the destructor's body, while every member of the scene still exists for the
    // objects' own destructors.
    roots_.clear();
    templates_.clear();
    tweens_->kill_all();
}

// --- objects -----------------------------------------------------------------------------------

GameObject& Scene::create(std::string name, GameObject* parent) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    // Must be known before insert(), which leaves templates out of object_count_ and keeps them
    // inactive.
    obj->is_template_ = parent && parent->is_template_;
    GameObject& ref = *obj;
    insert(std::move(obj), parent);
    return ref;
}

// Goes straight into templates_ without insert(), so it is not counted, changes no structure
// version and gets no hooks. Children made under it with create() inherit the template flag.
GameObject& Scene::create_template(std::string name) {
    std::unique_ptr<GameObject> obj(new GameObject(*this, std::move(name)));
    obj->is_template_ = true;
    GameObject& ref = *obj;
    templates_.push_back(std::move(obj));
    return ref;
}

GameObject* Scene::load_template(std::string_view name) const {
    for (auto& t : templates_)
        if (t->name() == name && !t->destroy_pending()) return t.get();
    return nullptr;
}

// Copies depth first and records each original with its copy in the map. The new root is in no
// list yet; insert() gives it its real parent. Objects and components already marked for removal
// are left out.
std::unique_ptr<GameObject> Scene::copy_tree(const GameObject& original, GameObject* parent,
                                             CloneMap& map) {
    std::unique_ptr<GameObject> copy(new GameObject(*this, original.name_));
    copy->tag_ = original.tag_;
    copy->active_self_ = original.active_self_;
    copy->parent_ = parent;
    copy->transform_.local_position_ = original.transform_.local_position_;
    copy->transform_.local_rotation_ = original.transform_.local_rotation_;
    copy->transform_.local_scale_ = original.transform_.local_scale_;
    map.objects[&original] = copy.get();
    for (auto& c : original.components_) {
        if (c->removing_) continue;
        std::unique_ptr<Component> cc = c->clone();
        cc->object_ = copy.get();
        map.components[c.get()] = cc.get();
        copy->components_.push_back(std::move(cc));
    }
    // The components were added directly rather than through attach_component(), so the listener
    // mask has to be worked out here.
    refresh_contact_listeners(*copy);
    for (auto& child : original.children_)
        if (!child->destroy_pending_) copy->children_.push_back(copy_tree(*child, copy.get(), map));
    return copy;
}

std::unique_ptr<GameObject> Scene::clone_subtree(const GameObject& original) {
    CloneMap map;
    detail::CloneContext ctx;
    detail::CloneContext* outer = std::exchange(detail::CloneContext::current(), &ctx);
    std::unique_ptr<GameObject> copy = copy_tree(original, nullptr, map);
    detail::CloneContext::current() = outer;
    // References are re-pointed only once the whole tree is copied: a component on the root may
    // refer to a child whose copy did not exist when that component was cloned. Restoring the
    // outer context beforehand lets one clone run inside another.
    for (RefBase* r : ctx.pending) r->remap(map);
    return copy;
}

GameObject& Scene::spawn(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = clone_subtree(original);
    GameObject& ref = *copy;
    insert(std::move(copy), parent);
    return ref;
}

GameObject& Scene::spawn(const GameObject& original, Vec3 position, Quat rotation,
                         GameObject* parent) {
    // Placed before activation, so the created and enabled hooks see the final pose.
    std::unique_ptr<GameObject> copy = clone_subtree(original);
    GameObject& ref = *copy;
    // Keeps insert() from activating the copy. The pose can only be set after insertion, because a
    // world position depends on the parent; set_active() then restores the original's own setting,
    // so a copy of an inactive object stays inactive.
    ref.active_self_ = false;
    insert(std::move(copy), parent);
    ref.transform_.set_position(position);
    ref.transform_.set_rotation(rotation);
    ref.set_active(original.active_self_);
    return ref;
}

void Scene::insert(std::unique_ptr<GameObject> object, GameObject* parent) {
    GameObject& obj = *object;
    obj.parent_ = parent;
    obj.transform_.changed();
    if (parent)
        parent->children_.push_back(std::move(object));
    else
        roots_.push_back(std::move(object));
    // The whole subtree is counted, since a copy arrives with its children.
    if (!obj.is_template_) object_count_ += obj.subtree_size();
    structure_changed(obj);
    // Everything that came in with it is new to whoever kept results from before.
    mark_subtree_changed(obj);
    refresh_activity(obj);
}

// structure_changed() stamps only upwards. If the insertion makes version 8, the object and its
// ancestors get 8, and this passes 8 on to everything below.
void Scene::mark_subtree_changed(GameObject& object) {
    for (auto& child : object.children_) {
        child->subtree_version_ = object.subtree_version_;
        mark_subtree_changed(*child);
    }
}

// Takes the object out of its owner's list and hands over ownership, or returns null if it is not
// in that list. object_count_ and the active state are left to the caller.
std::unique_ptr<GameObject> Scene::detach(GameObject& object) {
    auto& list =
        object.parent_ ? object.parent_->children_ : (object.is_template_ ? templates_ : roots_);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    // Must come before parent_ is cleared, as the walk to the old ancestors follows that pointer.
    structure_changed(object);  // the objects it leaves change, from its old parent up
    owned->parent_ = nullptr;
    owned->transform_.changed();
    return owned;
}

void Scene::reparent(GameObject& object, GameObject* parent, bool keep_world) {
    if (parent == object.parent_) return;
    // Such a move would make a cycle cut off from the roots, so it is logged and nothing changes.
    if (parent && (parent == &object || parent->is_descendant_of(object))) {
        Log::error("cannot move '" + object.name() + "' under its own descendant '" +
                   parent->name() + "'");
        return;
    }
    // Read before detaching, because the world pose is derived from the old parent.
    const Vec3 position = object.transform_.position();
    const Quat rotation = object.transform_.rotation();
    const Vec3 scale = object.transform_.lossy_scale();
    const bool was_template = object.is_template_;
    std::unique_ptr<GameObject> owned = detach(object);
    if (!owned) return;
    // Subtracted here and added back below unless the object now belongs to a template, so an
    // ordinary move leaves the count as it was.
    if (!was_template) object_count_ -= object.subtree_size();
    owned->parent_ = parent;
    owned->transform_.changed();
    if (parent)
        parent->children_.push_back(std::move(owned));
    else
        roots_.push_back(std::move(owned));
    structure_changed(object);  // and the objects it joins
    object.is_template_ = parent && parent->is_template_;
    if (!object.is_template_) object_count_ += object.subtree_size();
    if (keep_world) {
        object.transform_.set_position(position);
        object.transform_.set_rotation(rotation);
        const Vec3 ps = parent ? parent->transform_.lossy_scale() : Vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 gives a local scale of 3. Under a parent
        // scale of 0 no local value could restore it, so 6 is kept as it is.
        auto safe_div = [](float a, float b) { return b == 0.0f ? a : a / b; };
        object.transform_.set_local_scale(
            {safe_div(scale.x, ps.x), safe_div(scale.y, ps.y), safe_div(scale.z, ps.z)});
    }
    // Last, so hooks see the finished move. If the active state comes out the same, no hook runs.
    refresh_activity(object);
}

void Scene::destroy(GameObject& object) {
    if (object.destroy_pending_) return;
    // The whole subtree is marked but only its top is queued, so destroying a child afterwards
    // does nothing. No hook runs yet and the object is not deactivated here.
    std::function<void(GameObject&)> mark = [&](GameObject& o) {
        o.destroy_pending_ = true;
        for (auto& c : o.children_) mark(*c);
    };
    mark(object);
    pending_objects_.emplace_back(&object);
}

void Scene::destroy(GameObject& object, float seconds) {
    if (seconds <= 0.0f) return destroy(object);
    // Held as a Ref, since the object may be gone by other means before the time comes.
    timed_destroys_.push_back({Ref<GameObject>(&object), time_.time() + seconds});
}

void Scene::destroy(Component& component) {
    // Also keeps duplicates out of the queue, which holds raw pointers: a second entry would be
    // reached after the component was freed.
    if (component.removing_) return;
    component.removing_ = true;
    // Queries skip it from now on; the hook order drops it through eligible().
    structure_changed(*component.object_);
    pending_components_.push_back(&component);
}

GameObject* Scene::find(std::string_view name) const {
    GameObject* found = nullptr;
    walk_active([&](GameObject& o) {
        if (o.name_ == name) found = &o;
        return found == nullptr;
    });
    return found;
}

GameObject* Scene::find_with_tag(std::string_view tag) const {
    GameObject* found = nullptr;
    walk_active([&](GameObject& o) {
        if (o.tag_ == tag) found = &o;
        return found == nullptr;
    });
    return found;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    walk_active([&](GameObject& o) {
        if (o.tag_ == tag) out.push_back(&o);
        return true;
    });
    return out;
}

std::vector<GameObject*> Scene::roots() const {
    std::vector<GameObject*> out;
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

// --- activation and lifecycle ------------------------------------------------------------------

void Scene::refresh_activity(GameObject& object) {
    // A root counts as having an active parent, so its own setting decides. A template stays
    // inactive whatever its setting.
    const bool parent_active = object.parent_ ? object.parent_->active_in_hierarchy_ : true;
    set_active_in_hierarchy(object, object.active_self_ && parent_active && !object.is_template_);
}

void Scene::set_active_in_hierarchy(GameObject& obj, bool active) {
    // An object waiting for removal can still be switched off, but not on again.
    if (obj.active_in_hierarchy_ == active || (obj.destroy_pending_ && active)) return;
    obj.active_in_hierarchy_ = active;
    structure_changed(obj);
    // Hooks may change the object as they run, so every step re-reads the current state.
    for (std::size_t i = 0; i < obj.components_.size(); ++i) {
        // Looped by index because a hook may attach components and grow the list. One reached here
        // after attach_component() already activated it is left alone, thanks to its created_ and
        // live_ flags.
        Component& c = *obj.components_[i];
        if (c.removing_) continue;
        // If an earlier hook switched the object off again, the remaining components are not
        // enabled.
        if (active && obj.active_in_hierarchy_)
            component_became_live(c);
        else if (!active) {
            component_left_live(c);
            // Done even for a behaviour that was not live. Switching the object on again does not
            // bring the routines back; scheduled calls are not cancelled here.
            if (auto* b = detail::component_cast<Behaviour>(&c)) routines_.stop_all(*b);
        }
    }
    for (std::size_t i = 0; i < obj.children_.size(); ++i) {
        GameObject& child = *obj.children_[i];
        set_active_in_hierarchy(child, child.active_self_ && obj.active_in_hierarchy_);
    }
}

void Scene::component_became_live(Component& c) {
    if (!c.created_) {
        // Set before the hook, so a nested activation cannot run it twice. The created hook runs
        // once, even for a disabled component.
        c.created_ = true;
        guarded(c, "created", [&] { c.on_created(); });
    }
    // Read after the created hook, which may have disabled or removed the component or switched
    // off its object.
    if (c.enabled_ && !c.live_ && !c.removing_ && c.object_->active_in_hierarchy_) {
        c.live_ = true;
        structure_changed(*c.object_);
        guarded(c, "enabled", [&] { c.on_enabled(); });
    }
}

void Scene::component_left_live(Component& c) {
    // Pairs each disabled hook with an earlier enabled one.
    if (!c.live_) return;
    c.live_ = false;
    structure_changed(*c.object_);
    guarded(c, "disabled", [&] { c.on_disabled(); });
}

void Scene::attach_component(GameObject& object, std::unique_ptr<Component> component) {
    Component& c = *component;
    c.object_ = &object;
    object.components_.push_back(std::move(component));
    structure_changed(object);
    const std::uint8_t listened = object.contact_listeners_;
    refresh_contact_listeners(object);
    if (object.active_in_hierarchy_) component_became_live(c);
    // Modules hear only of newly added kinds of listener: going from 01 to 11 leaves 10 after the
    // mask and notifies them, while 11 to 11 leaves 0.
    if ((object.contact_listeners_ & ~listened) != 0 && object.active_in_hierarchy_)
        for (auto& m : modules_) m->contact_listener_added(object);
}

void Scene::refresh_contact_listeners(GameObject& object) {
    std::uint8_t listeners = 0;
    for (auto& c : object.components_)
        if (auto* b = detail::component_cast<Behaviour>(c.get()); b && !c->removing_)
            listeners |= b->contact_hooks();
    // The version moves only when the combined mask really differs, so adding a second behaviour
    // with the same hooks invalidates nothing.
    if (listeners == object.contact_listeners_) return;
    object.contact_listeners_ = listeners;
    ++contact_listener_version_;
}

// Runs the final hooks without freeing anything. For a parent with one child the order is parent
// disabled, child disabled, child destroyed, parent destroyed, so a parent's destroyed hook runs
// after those of its children.
void Scene::retire(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        component_left_live(c);
        if (auto* b = detail::component_cast<Behaviour>(&c)) {
            routines_.stop_all(*b);
            cancel_invokes(*b);
        }
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) retire(*object.children_[i]);
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        // A component that was never activated had no created hook and so gets no destroyed hook.
        if (c.created_) guarded(c, "destroyed", [&] { c.on_destroyed(); });
    }
    object.active_in_hierarchy_ = false;
    for (auto& m : modules_) m->object_removed(object);
}

void Scene::remove_destroyed() {
    // Destroyed hooks may destroy more; keep going until nothing is pending.
    while (!pending_components_.empty() || !pending_objects_.empty()) {
        // The queue is moved out first, because hooks may add to it during the loop; what they add
        // is handled in the next round.
        auto components = std::move(pending_components_);
        pending_components_.clear();
        for (Component* c : components) {
            GameObject& owner = *c->object_;
            // retire() will run its hooks, and freeing the object frees the component.
            if (owner.destroy_pending_) continue;  // goes with its object
            component_left_live(*c);
            if (auto* b = detail::component_cast<Behaviour>(c)) {
                routines_.stop_all(*b);
                cancel_invokes(*b);
            }
            if (c->created_) guarded(*c, "destroyed", [&] { c->on_destroyed(); });
            auto& list = owner.components_;
            // This frees the component, so c must not be used below.
            list.erase(
                std::remove_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }),
                list.end());
            structure_changed(owner);
            refresh_contact_listeners(owner);
        }
        auto objects = std::move(pending_objects_);
        pending_objects_.clear();
        for (Ref<GameObject>& ref : objects) {
            GameObject* obj = ref.get();
            // Already freed along with an ancestor.
            if (!obj) continue;
            retire(*obj);
            const bool was_template = obj->is_template_;
            // Counted after retire(), whose hooks may have added children, and before detach()
            // gives the subtree away.
            const std::size_t n = obj->subtree_size();
            std::unique_ptr<GameObject> owned = detach(*obj);
            if (owned && !was_template) object_count_ -= n;
            // owned goes out of scope here: every reference to the subtree now reads missing.
        }
    }
}

void Scene::report_hook_error(const Component& c, const char* hook, const char* what) {
    std::string where = c.object_ ? " on '" + c.object_->name() + "'" : "";
    Log::error(c.type_name() + where + ", " + hook + " hook: " + what);
}

// --- scheduled calls ---------------------------------------------------------------------------

std::uint64_t Scene::invoke_repeating(Behaviour& owner, std::function<void()> fn, float delay,
                                      float interval) {
    const std::uint64_t id = next_invoke_id_++;
    // A negative interval marks a one-off call, so an interval of -2 is raised to 0 to keep this
    // entry a repeating one.
    invokes_.push_back({id, &owner, owner.life_token(), std::move(fn), time_.time() + delay,
                        std::max(interval, 0.0f)});
    return id;
}

std::uint64_t Scene::invoke(Behaviour& owner, std::function<void()> fn, float delay) {
    const std::uint64_t id = next_invoke_id_++;
    invokes_.push_back(
        {id, &owner, owner.life_token(), std::move(fn), time_.time() + delay, -1.0f});
    return id;
}

// Empties the function but leaves the entry in place, so positions in invokes_ do not shift. An
// unknown id changes nothing.
void Scene::cancel_invoke(std::uint64_t id) {
    for (auto& i : invokes_)
        if (i.id == id) i.fn = nullptr;
}

void Scene::cancel_invokes(const Behaviour& owner) {
    for (auto& i : invokes_)
        if (i.owner == &owner) i.fn = nullptr;
}

}  // namespace platform
