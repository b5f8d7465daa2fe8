#pragma once
// Switches a character between animation and ragdoll. Put it on the character's root; its bones
// are the descendants that carry a RigidBody (the parts of the ragdoll), each joined to the
// nearest bone above it.
//
//   "default"  bones are kinematic and follow their transforms, so the animation poses them
//   "dead"     bones are dynamic with gravity, joined to their parent bones, and fall limp
//
// Blending back to "default" over some seconds eases the pose from where the ragdoll lay into
// the animation. The blend runs in the physics world's animate turn, so the world must be
// added to the scene after the animation module for the animation's pose to be the target.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/math/vec.h"

namespace platform {

class PhysicsWorld;
class RigidBody;

class RagdollBlender : public Cloneable<RagdollBlender, Component> {
  public:
    static constexpr std::string_view kDefaultState = "default";
    static constexpr std::string_view kDeadState = "dead";

    RagdollBlender() = default;
    RagdollBlender(const RagdollBlender& other);
    ~RagdollBlender() override;

    /// Switches to `state` ("default" or "dead"). Going to "default", the pose eases into the
    /// animation over `seconds` (0: at once); "dead" always takes over at once.
    void blend_to(std::string_view state, float seconds = 0.0f);
    const std::string& current_state() const { return state_; }
    /// True while the pose is still easing into the animation.
    bool blending() const { return blending_; }

    /// The bone highest in the tree (the first one found at the smallest depth), or nullptr.
    RigidBody* root_bone() const;
    /// Every bone, parents before children.
    std::vector<RigidBody*> bones() const;
    /// The bone a bone is joined to, or nullptr for the root bone.
    RigidBody* parent_bone(const RigidBody& bone) const;

  protected:
    void on_enabled() override;
    void on_destroyed() override;

  private:
    friend class PhysicsWorld;
    struct Bone {
        Ref<RigidBody> body;
        int parent = -1;
        Vec3 from_position{0.0f};  // local pose when the blend began
        Quat from_rotation = identity_rotation();
    };

    struct Joint {
        Ref<RigidBody> child;
        std::uint32_t id = 0;
    };

    void find_bones();
    void apply_state();
    void remove_joints(PhysicsWorld* world);
    /// Joins every bone whose joint is missing (its bodies were not in the world yet, or left
    /// it); true once every bone is joined.
    bool ensure_joints(PhysicsWorld& world);
    PhysicsWorld* world();
    /// One frame of a blend back into the animation; false once it has finished.
    bool advance_blend(float delta_seconds);

    std::string state_{kDefaultState};
    std::vector<Bone> bones_;
    std::vector<Joint> joints_;
    bool blending_ = false;
    float blend_seconds_ = 0.0f;
    float blend_elapsed_ = 0.0f;
    bool reported_missing_world_ = false;
};

}  // namespace platform
