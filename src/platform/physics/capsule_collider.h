#pragma once
// A capsule collider along one local axis (0 = x, 1 = y, 2 = z). `height` is the full length
// with both caps; the radius grows with the larger scale of the two other axes.

#include "platform/physics/collider.h"

namespace platform {

class CapsuleCollider : public Cloneable<CapsuleCollider, Collider> {
  public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int direction = 1, Vec3 center = Vec3(0.0f));

    /// Radius in metres, before scale.
    float radius() const { return radius_; }
    void set_radius(float radius);
    /// Full length with both caps (metres, before scale).
    float height() const { return height_; }
    void set_height(float height);
    /// Local axis the capsule runs along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void set_direction(int axis);

    /// Radius after scale (metres).
    float world_radius() const;
    /// The two centres of the caps in world space (metres).
    void world_segment(Vec3& a, Vec3& b) const;

    Bounds bounds() const override;
    Vec3 closest_point(Vec3 point) const override;
    std::unique_ptr<btCollisionShape> make_shape(Vec3 scale) const override;
    float volume(Vec3 scale) const override;

  private:
    struct Scaled {
        float radius;
        float half_segment;  // from the centre to each cap's centre
    };
    Scaled scaled(Vec3 scale) const;

    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
