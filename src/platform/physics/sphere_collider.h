#pragma once
// A sphere collider; its radius grows with the largest axis of the object's scale.

#include "platform/physics/collider.h"

namespace platform {

class SphereCollider : public Cloneable<SphereCollider, Collider> {
  public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, Vec3 center = Vec3(0.0f));

    /// Radius in metres, before scale.
    float radius() const { return radius_; }
    void set_radius(float radius);
    /// Radius after the object's scale (metres).
    float world_radius() const;

    Bounds bounds() const override;
    Vec3 closest_point(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
