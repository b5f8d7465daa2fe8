#pragma once
// The scene: owns every scene object and template, and runs the frame. The frame loop itself is
// in frame_loop.cpp, which reads like the list of steps in behaviour.h.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene_module.h"
#include "platform/core/time.h"

namespace platform {

class TweenManager;

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // --- objects -------------------------------------------------------------------------------
    /// A new active object at the end of `parent`'s children (or of the roots).
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// A template: never active in the scene, found by load_template(), copied by spawn().
    GameObject& create_template(std::string name);
    /// A template (built-in resource) by name, or nullptr.
    GameObject* load_template(std::string_view name) const;
    /// Copies `original` with its whole subtree; references inside the subtree are re-pointed to
    /// the copy. The copy's created and enabled hooks run before this returns.
    GameObject& spawn(const GameObject& original, GameObject* parent = nullptr);
    GameObject& spawn(const GameObject& original, Vec3 position, Quat rotation,
                      GameObject* parent = nullptr);
    /// Removes the object and its children at the end of this frame.
    void destroy(GameObject& object);
    /// Removes the object after `seconds` of game time.
    void destroy(GameObject& object, float seconds);
    /// Removes one component at the end of this frame.
    void destroy(Component& component);

    /// First object active in the scene with this name, in scene order.
    GameObject* find(std::string_view name) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    template <typename T>
    T* find_object_of_type() const {
        T* found = nullptr;
        walk_active([&](GameObject& o) {
            if (!found) found = o.get_component<T>();
            return found == nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> find_objects_of_type() const {
        std::vector<T*> out;
        walk_active([&](GameObject& o) {
            // Straight over the components: a vector per object would cost more than the search.
            for (auto& c : o.components_)
                if (!c->removing_)
                    if (auto* t = detail::component_cast<T>(c.get())) out.push_back(t);
            return true;
        });
        return out;
    }
    std::vector<GameObject*> roots() const;
    /// How many root objects there are; root(i) is the i-th in scene order.
    std::size_t root_count() const { return roots_.size(); }
    GameObject& root(std::size_t index) const { return *roots_[index]; }
    /// Scene objects (templates excluded) that exist now, destroyed-this-frame ones included.
    std::size_t object_count() const { return object_count_; }
    /// Changes whenever the set of objects active in the scene, their order, or the components
    /// on them changes, so that engine parts can keep the results of scene queries until then.
    std::uint64_t structure_version() const { return structure_version_; }
    /// Changes whenever some object's contact listeners (GameObject::contact_listeners) change.
    std::uint64_t contact_listener_version() const { return contact_listener_version_; }
    /// True while objects destroyed this frame wait for their removal at its end.
    bool destroys_pending() const { return !pending_objects_.empty(); }
    /// True while the scene itself is being destroyed: every object is going, and engine parts
    /// should let go of them without running any more game hooks.
    bool tearing_down() const { return tearing_down_; }

    // --- the frame -----------------------------------------------------------------------------
    /// Runs one frame that took `real_seconds` of real time.
    void step(float real_seconds);
    /// True while step() runs: what reaches the scene then comes from the frame itself, not
    /// from outside it.
    bool stepping() const { return stepping_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    RoutineScheduler& routines() { return routines_; }
    TweenManager& tweens() { return *tweens_; }

    /// Calls `fn` every `interval` seconds of game time after `delay`, until cancelled or the
    /// owner is destroyed. Returns an id for cancel_invoke().
    std::uint64_t invoke_repeating(Behaviour& owner, std::function<void()> fn, float delay,
                                   float interval);
    /// Calls `fn` once after `delay` seconds of game time.
    std::uint64_t invoke(Behaviour& owner, std::function<void()> fn, float delay);
    void cancel_invoke(std::uint64_t id);
    void cancel_invokes(const Behaviour& owner);

    // --- modules -------------------------------------------------------------------------------
    template <typename M, typename... Args>
    M& add_module(Args&&... args) {
        auto m = std::make_unique<M>(std::forward<Args>(args)...);
        M& ref = *m;
        modules_.push_back(std::move(m));
        module_lookups_.clear();
        return ref;
    }
    template <typename M>
    M* module() const {
        // Engine parts ask for their modules many times a frame; the answer is kept until the
        // next module is added.
        const std::type_info* wanted = &typeid(M);
        for (const ModuleLookup& l : module_lookups_)
            if (l.type == wanted) return static_cast<M*>(l.found);
        M* found = nullptr;
        for (auto& m : modules_)
            if ((found = dynamic_cast<M*>(m.get()))) break;
        module_lookups_.push_back({wanted, found});
        return found;
    }

    /// Runs `fn` as hook `hook` of `component`, logging any error with the component's name
    /// instead of letting it stop the frame.
    template <typename F>
    void guarded(const Component& component, const char* hook, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            report_hook_error(component, hook, e.what());
        } catch (...) {
            report_hook_error(component, hook, "unknown error");
        }
    }

  private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;

    struct Invoke {
        std::uint64_t id;
        Behaviour* owner;
        std::weak_ptr<const void> owner_life;
        std::function<void()> fn;
        double due;
        float interval;  // < 0: once
    };
    struct TimedDestroy {
        Ref<GameObject> object;
        double due;
    };

    // Activation and lifecycle
    void refresh_activity(GameObject& object);
    void set_active_in_hierarchy(GameObject& object, bool active);
    void component_became_live(Component& c);
    void component_left_live(Component& c);
    void attach_component(GameObject& object, std::unique_ptr<Component> component);
    void reparent(GameObject& object, GameObject* parent, bool keep_world);
    std::unique_ptr<GameObject> clone_subtree(const GameObject& original);
    std::unique_ptr<GameObject> copy_tree(const GameObject& original, GameObject* parent,
                                          CloneMap& map);
    void insert(std::unique_ptr<GameObject> object, GameObject* parent);
    std::unique_ptr<GameObject> detach(GameObject& object);
    void mark_destroy(GameObject& object);
    // Gives every object below `object` its subtree version.
    static void mark_subtree_changed(GameObject& object);
    void remove_destroyed();
    void retire(GameObject& object);
    void report_hook_error(const Component& c, const char* hook, const char* what);
    /// Visits the objects active in the scene in scene order until `fn` returns false.
    template <typename F>
    void walk_active(F&& fn) const {
        for (auto& r : roots_)
            if (!walk_active_from(*r, fn)) return;
    }
    template <typename F>
    static bool walk_active_from(GameObject& o, F& fn) {
        if (!o.active_in_hierarchy_) return true;
        if (!fn(o)) return false;
        for (auto& c : o.children_)
            if (!walk_active_from(*c, fn)) return false;
        return true;
    }
    /// Something at `where` changed the structure: the scene's version moves on, and so does
    /// the subtree version of `where` and of every object above it.
    void structure_changed(GameObject& where) {
        order_dirty_ = true;
        ++structure_version_;
        for (GameObject* o = &where; o; o = o->parent_) o->subtree_version_ = structure_version_;
    }
    /// Works out `object`'s contact listeners again from its behaviours.
    void refresh_contact_listeners(GameObject& object);

    // Frame steps (frame_loop.cpp)
    void rebuild_order();
    // Appends the behaviours of `object`'s subtree, if active, to order_ in scene order.
    void add_to_order(GameObject& object, bool built_before);
    void run_first_frame_hooks();
    void run_physics_steps();
    void run_update_hooks();
    void run_after_update_hooks();
    void run_invokes();
    void run_timed_destroys();
    bool eligible(const Behaviour& b) const;

    Time time_;
    RoutineScheduler routines_{time_};
    std::unique_ptr<TweenManager> tweens_;
    std::vector<std::unique_ptr<SceneModule>> modules_;
    struct ModuleLookup {
        const std::type_info* type;
        void* found;  // an M*, or nullptr
    };
    mutable std::vector<ModuleLookup> module_lookups_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<GameObject>> templates_;
    std::vector<Behaviour*> order_;
    std::vector<Behaviour*> previous_order_;  // the build before, during a build
    // Parts of order_ in its order, as of its last build: the behaviours not started yet (pruned
    // as they start), and those that may still want the physics-step, every-frame and
    // after-frame hooks.
    std::vector<Behaviour*> unstarted_;
    std::vector<Behaviour*> physics_step_order_;
    std::vector<Behaviour*> update_order_;
    std::vector<Behaviour*> after_update_order_;
    bool order_dirty_ = true;
    std::uint64_t order_builds_ = 0;   // how many times order_ was built
    std::uint64_t order_version_ = 0;  // structure_version_ at the last build
    std::uint64_t structure_version_ = 0;
    std::uint64_t contact_listener_version_ = 0;
    std::vector<Ref<GameObject>> pending_objects_;
    std::vector<Component*> pending_components_;
    std::vector<Invoke> invokes_;
    std::vector<TimedDestroy> timed_destroys_;
    std::uint64_t next_invoke_id_ = 1;
    std::size_t object_count_ = 0;
    bool tearing_down_ = false;
    bool stepping_ = false;
};

}  // namespace platform
