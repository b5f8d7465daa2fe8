#pragma once
// A scene object: name, tag, active flag, transform, ordered children, and attached components
// and behaviours. Objects are owned by their parent (roots by the scene); game code holds them
// through Ref<GameObject>, which reads missing once the object is removed at the end of a frame.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace platform {

class Scene;

class GameObject {
  public:
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag) { tag_ = std::move(tag); }
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }

    /// The object's own active flag.
    bool active_self() const { return active_self_; }
    /// Active in the scene: it and all its ancestors are active, and it is not a template.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    /// Activating or deactivating runs the enabled / disabled hooks of the subtree; deactivating
    /// stops the subtree's routines.
    void set_active(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    std::size_t child_count() const { return children_.size(); }
    GameObject& child(std::size_t index) const { return *children_.at(index); }
    std::vector<GameObject*> children() const;
    /// A direct child by name, or a path "a/b/c"; inactive children included.
    GameObject* find_child(std::string_view path) const;
    /// The first descendant (depth first) with this name; inactive ones included.
    GameObject* find_descendant(std::string_view name) const;
    /// Position among the parent's children.
    std::size_t sibling_index() const;
    bool is_descendant_of(const GameObject& other) const;
    /// This object and every object below it.
    std::size_t subtree_size() const;
    /// The scene's structure_version() when this object or something below it last changed
    /// (children, activity, components): a subtree whose value is unchanged is as it was.
    std::uint64_t subtree_version() const { return subtree_version_; }

    /// Moves under `parent` (nullptr: a root). With keep_world the world pose is kept.
    void set_parent(GameObject* parent, bool keep_world = true);

    /// Attaches a new component; its created / enabled hooks run now when the object is active.
    template <typename T, typename... Args>
    T& add_component(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    /// The first component of type T (or derived from it), or nullptr.
    template <typename T>
    T* get_component() const {
        for (auto& c : components_)
            if (!c->removing_)
                if (auto* t = detail::component_cast<T>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        append_components<T>(out);
        return out;
    }
    /// Appends this object's components of type T to `out`, in the order get_components gives.
    template <typename T>
    void append_components(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->removing_)
                if (auto* t = detail::component_cast<T>(c.get())) out.push_back(t);
    }
    /// The first T on this object or its descendants (active ones unless include_inactive).
    template <typename T>
    T* get_component_in_children(bool include_inactive = false) const {
        if (include_inactive || active_in_hierarchy_)
            if (T* t = get_component<T>()) return t;
        for (auto& c : children_)
            if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const {
        std::vector<T*> out;
        collect_components_in_children<T>(out, include_inactive);
        return out;
    }
    /// Appends what get_components_in_children gives to `out`, in the same order.
    template <typename T>
    void collect_components_in_children(std::vector<T*>& out, bool include_inactive) const {
        if (include_inactive || active_in_hierarchy_) append_components<T>(out);
        for (auto& c : children_) c->collect_components_in_children<T>(out, include_inactive);
    }
    /// The first T on this object or its ancestors.
    template <typename T>
    T* get_component_in_parent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->get_component<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Which kinds of contact hook (Behaviour::kTriggerHooks, kCollisionHooks) some behaviour
    /// on this object overrides, enabled or not.
    std::uint8_t contact_listeners() const { return contact_listeners_; }

    Scene& scene() const { return *scene_; }
    bool is_template() const { return is_template_; }
    /// True once destroy was asked for; the object is removed at the end of the frame.
    bool destroy_pending() const { return destroy_pending_; }

    std::weak_ptr<const void> life_token() const { return life_; }

  private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    void attach(std::unique_ptr<Component> component);

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;
    bool is_template_ = false;
    bool destroy_pending_ = false;
    std::uint8_t contact_listeners_ = 0;
    std::uint64_t subtree_version_ = 0;
    // Where its subtree's behaviours lie in the scene's hook order, as of build order_built_.
    std::uint32_t order_begin_ = 0;
    std::uint32_t order_end_ = 0;
    std::uint64_t order_built_ = 0;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

template <typename T>
std::weak_ptr<const void> Ref<T>::life_of(T* target) {
    return target->life_token();
}

template <typename T>
void Ref<T>::remap(const CloneMap& map) {
    if (!ptr_) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        auto it = map.objects.find(ptr_);
        if (it != map.objects.end()) *this = Ref(static_cast<T*>(it->second));
    } else {
        static_assert(std::is_base_of_v<Component, T>, "Ref<T> holds scene objects or components");
        auto it = map.components.find(static_cast<const Component*>(ptr_));
        if (it != map.components.end()) *this = Ref(static_cast<T*>(it->second));
    }
}

}  // namespace platform
