#pragma once
// The base of everything attached to a scene object: engine components (colliders, bodies,
// interface controls) and the game's behaviours.

#include <memory>
#include <string>

#include "platform/core/ref.h"

namespace platform {

class GameObject;
class Scene;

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

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;
    bool live_ = false;  // created and enabled hooks delivered, disabled not yet
    bool removing_ = false;
    std::shared_ptr<const void> life_ = std::make_shared<char>(0);
};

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
