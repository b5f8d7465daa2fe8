#pragma once
// What the renderer draws for an object: one primitive shape with a material. Game code swaps
// materials (a highlight, a team colour) and turns renderers on and off.

#include "platform/core/component.h"
#include "platform/render/material.h"

namespace platform {

enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

class MeshRenderer : public Cloneable<MeshRenderer, Component> {
  public:
    MeshRenderer() = default;
    MeshRenderer(MeshShape shape, MaterialRef material)
        : shape(shape), material_(std::move(material)) {}
    /// Copies share the material, as copies of an authored object do, until they ask for their
    /// own.
    MeshRenderer(const MeshRenderer& other)
        : Cloneable(other),
          shape(other.shape),
          size(other.size),
          center(other.center),
          casts_shadows(other.casts_shadows),
          glow(other.glow),
          material_(other.material_) {}

    MeshShape shape = MeshShape::Box;
    /// Size of the shape in metres before the object's scale (box edges; sphere, capsule and
    /// cylinder diameter in x and z, height in y).
    Vec3 size{1.0f};
    /// Offset of the shape from the object's origin, in the object's space.
    Vec3 center{0.0f};
    bool casts_shadows = true;
    /// Light this renderer gives off on top of its material's emission (black: none), for
    /// short looks such as a hit's flash that must not touch a shared material.
    Color glow{0.0f, 0.0f, 0.0f, 1.0f};

    /// The material in use; shared with every renderer that uses the same one.
    const MaterialRef& shared_material() const { return material_; }
    void set_shared_material(MaterialRef m) { material_ = std::move(m); }
    /// This renderer's own material: the first call makes a private copy, so changing it
    /// changes this renderer alone.
    Material& material() {
        if (!material_) material_ = std::make_shared<Material>();
        if (!owns_material_) {
            material_ = std::make_shared<Material>(*material_);
            owns_material_ = true;
        }
        return *material_;
    }

  private:
    MaterialRef material_ = std::make_shared<Material>();
    bool owns_material_ = false;
};

}  // namespace platform
