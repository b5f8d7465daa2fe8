#pragma once
// A box collider: `size` metres along the object's local axes, scaled with the object.

#include "platform/physics/collider.h"

namespace platform {

class BoxCollider : public Cloneable<BoxCollider, Collider> {
  public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size, Vec3 center = Vec3(0.0f));

    /// Full size on each local axis (metres, before scale).
    Vec3 size() const { return size_; }
    void set_size(Vec3 size);
    /// No box is thinner than twice this on any axis (metres).
    static constexpr float kMinHalfExtent = 0.0005f;
    /// Half the scaled size on each local axis (metres).
    Vec3 world_half_extents() const;

    Bounds bounds() const override;
    Vec3 closest_point(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

  private:
    Vec3 size_{1.0f};
};

}  // namespace platform
