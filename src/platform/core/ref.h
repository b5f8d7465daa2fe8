#pragma once
// References between scene objects and components that read as missing once their target has
// been removed from the scene. Using a missing reference throws MissingReference, which the frame
// loop catches at the hook boundary and logs with the behaviour's name.

#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>

namespace platform {

class GameObject;
class Component;

/// Thrown when game code uses a reference whose target is gone (or was never set).
class MissingReference : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// Original-to-copy pointers of one spawn, used to re-point references inside the copied subtree.
struct CloneMap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;
};

class RefBase;

namespace detail {
/// While a subtree is being copied, every reference copied into the new components is recorded
/// here, then re-pointed once the whole copy exists.
struct CloneContext {
    std::unordered_set<RefBase*> pending;
    static CloneContext*& current() {
        static thread_local CloneContext* ctx = nullptr;
        return ctx;
    }
};
}  // namespace detail

/// Type-erased part of Ref: the liveness token and the clone bookkeeping.
class RefBase {
  public:
    virtual ~RefBase() { forget(); }
    /// Re-points this reference at the copy when its target was part of the copied subtree.
    virtual void remap(const CloneMap& map) = 0;

  protected:
    RefBase() = default;
    RefBase(const RefBase& other) : life_(other.life_) { record(); }
    // Self-assignment is harmless: the same life is kept and recorded again.
    RefBase& operator=(const RefBase& other) {  // NOLINT(bugprone-unhandled-self-assignment)
        life_ = other.life_;
        record();
        return *this;
    }
    void record() {
        if (auto* ctx = detail::CloneContext::current()) ctx->pending.insert(this);
    }
    void forget() {
        if (auto* ctx = detail::CloneContext::current()) ctx->pending.erase(this);
    }
    std::weak_ptr<const void> life_;
};

/// A reference to a scene object or component. Null, or missing once the target is removed.
template <typename T>
class Ref final : public RefBase {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target) {
        if (target) life_ = life_of(target);
    }
    Ref(T& target) : Ref(&target) {}
    Ref(const Ref& other) : RefBase(other), ptr_(other.ptr_) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref& operator=(const Ref& other) {  // NOLINT(bugprone-unhandled-self-assignment)
        RefBase::operator=(other);
        ptr_ = other.ptr_;
        return *this;
    }
    Ref& operator=(std::nullptr_t) {
        ptr_ = nullptr;
        life_.reset();
        return *this;
    }

    /// True while the target exists (a destroyed target stays readable until the frame ends).
    bool alive() const { return ptr_ != nullptr && !life_.expired(); }
    explicit operator bool() const { return alive(); }
    /// The target, or nullptr when missing.
    T* get() const { return alive() ? ptr_ : nullptr; }
    T& operator*() const { return checked(); }
    T* operator->() const { return &checked(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.alive(); }

    void remap(const CloneMap& map) override;

  private:
    static std::weak_ptr<const void> life_of(T* target);
    T& checked() const {
        if (ptr_ == nullptr) throw MissingReference("a reference was used that was never set");
        if (life_.expired())
            throw MissingReference("a reference was used whose target is destroyed");
        return *ptr_;
    }
    T* ptr_ = nullptr;
};

}  // namespace platform
