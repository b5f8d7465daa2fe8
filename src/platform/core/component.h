#pragma once
// The base of everything attached to a scene object: engine components (colliders, bodies,
// interface controls) and the game's behaviours.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/ref.h"

namespace platform {

class GameObject;
class Scene;
class Component;

namespace detail {
/// A small number for each class of component, given out as classes are first seen.
std::uint32_t component_class_index(const std::type_info& type);
template <typename T>
T* component_cast(const Component* c);
}  // namespace detail

class Component {
  public:
    Component() = default;
    /// Copies the authored fields only; the copy belongs to no object until it is attached.
    Component(const Component& other) : enabled_(other.enabled_) {}
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    /// A copy of this component with the same field values (used when spawning copies).
    virtual std::unique_ptr<Component> clone() const = 0;
    /// The class name, as shown in the log.
    virtual std::string type_name() const;

    GameObject& game_object() const { return *object_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs the enabled / disabled hooks when the object is active.
    void set_enabled(bool enabled);
    /// True when enabled, attached to an object active in the scene, and not yet removed.
    bool active_and_enabled() const;
    bool created() const { return created_; }

    /// Liveness token: references to this component read missing once it has expired.
    std::weak_ptr<const void> life_token() const { return life_; }

  protected:
    // Lifecycle hooks, called by the scene in this order for each component:
    // created (once, when first active in the scene) → enabled ↔ disabled → destroyed.
    virtual void on_created() {}
    virtual void on_enabled() {}
    virtual void on_disabled() {}
    virtual void on_destroyed() {}

  private:
    friend class GameObject;
    friend class Scene;
    template <typename T>
    friend T* detail::component_cast(const Component* c);

    std::uint32_t class_index() const {
        if (class_index_ == kNoClassIndex)
            class_index_ = detail::component_class_index(typeid(*this));
        return class_index_;
    }

    static constexpr std::uint32_t kNoClassIndex = std::numeric_limits<std::uint32_t>::max();
    mutable std::uint32_t class_index_ = kNoClassIndex;
    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // created and enabled hooks delivered, disabled not yet
    bool removing_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

namespace detail {
/// dynamic_cast<T*>(c), remembered per class of component: where T sits inside a class (or that
/// it is not there) is the same for every object of that class, and finding it out each time
/// costs more than the rest of a component search.
template <typename T>
T* component_cast(const Component* c) {
    constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::max();
    constexpr std::ptrdiff_t kNotOne = std::numeric_limits<std::ptrdiff_t>::min();
    static thread_local std::vector<std::ptrdiff_t> offsets;
    const std::uint32_t index = c->class_index();
    if (index >= offsets.size()) offsets.resize(index + 1, kUnknown);
    std::ptrdiff_t& offset = offsets[index];
    auto* bytes = reinterpret_cast<char*>(const_cast<Component*>(c));
    if (offset == kUnknown) {
        T* t = dynamic_cast<T*>(const_cast<Component*>(c));
        offset =
            t ? reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(t)) - bytes : kNotOne;
        return t;
    }
    return offset == kNotOne ? nullptr : reinterpret_cast<T*>(bytes + offset);
}
}  // namespace detail

/// Supplies clone() for a component or behaviour class: `class Foo : public Cloneable<Foo> {}`,
/// or `Cloneable<Foo, Base>` to derive from another component class.
template <typename Derived, typename Base>
class Cloneable : public Base {
  public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
