#pragma once
// Position, rotation and scale of a scene object, local to its parent and in the world.

#include <cstdint>
#include <cstring>

#include "platform/math/vec.h"

namespace platform {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 local_position() const { return local_position_; }
    Quat local_rotation() const { return local_rotation_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p) {
        if (same(p, local_position_)) return;
        local_position_ = p;
        changed();
    }
    void set_local_rotation(Quat r) {
        r = glm::normalize(r);
        if (same(r, local_rotation_)) return;
        local_rotation_ = r;
        changed();
    }
    void set_local_scale(Vec3 s) {
        if (same(s, local_scale_)) return;
        local_scale_ = s;
        changed();
    }
    /// Local Euler angles in degrees, each read back in [0, 360).
    Vec3 local_euler_angles() const;
    void set_local_euler_angles(Vec3 degrees);

    /// World position in metres.
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(Quat r);
    /// World Euler angles in degrees, each read back in [0, 360).
    Vec3 euler_angles() const;
    void set_euler_angles(Vec3 degrees);
    /// World scale, ignoring any skew from rotated non-uniform parents.
    Vec3 lossy_scale() const;

    Vec3 forward() const;
    Vec3 right() const;
    Vec3 up() const;

    /// Local-to-world matrix.
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const;
    Vec3 inverse_transform_direction(Vec3 world) const;

    /// Moves by `delta` metres in world space.
    void translate(Vec3 delta) { set_position(position() + delta); }
    /// Rotates by Euler degrees about the object's own axes.
    void rotate(Vec3 euler_degrees);
    /// Rotates by `degrees` about a world axis.
    void rotate_around_world_axis(Vec3 axis, float degrees);
    /// Turns so that forward points at `target` (world), up as close to `up` as possible.
    void look_at(Vec3 target, Vec3 up = vec3::up);

  private:
    friend class GameObject;
    friend class Scene;
    const Transform* parent() const;
    // Bit for bit, so that a value written again (the interface's layout does that every frame)
    // keeps the world values, and any real change, even of a zero's sign, drops them.
    template <typename V>
    static bool same(const V& a, const V& b) {
        // Bitwise on purpose: the packed glm types have no padding, and a NaN never reads as
        // unchanged.
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    /// The local pose or the parent changed: this transform's and its descendants' world values
    /// are computed afresh when next read.
    void changed() {
        if (cached_) invalidate_world();
    }
    void invalidate_world();

    // World values are computed on demand and kept until the object or an ancestor moves. A
    // value known here is known at every ancestor too, so a transform with nothing cached has
    // nothing cached below it either.
    enum : std::uint8_t { kMatrix = 1, kInverse = 2, kRotation = 4, kScale = 8, kPosition = 16 };

    GameObject* owner_;
    Vec3 local_position_{0.0f};
    Quat local_rotation_ = identity_rotation();
    Vec3 local_scale_{1.0f};
    mutable std::uint8_t cached_ = 0;
    mutable Vec3 world_position_{0.0f};
    mutable Quat world_rotation_ = identity_rotation();
    mutable Vec3 lossy_scale_{1.0f};
    mutable Mat4 local_to_world_{1.0f};
    mutable Mat4 world_to_local_{1.0f};
};

}  // namespace platform
