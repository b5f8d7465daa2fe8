#pragma once
// Poses the characters' limbs for drawing. A character is an object with an Animator whose rig
// (a child holding "Torso", "Head", "LeftArm", "RightArm", "LeftLeg" and "RightLeg") is built
// of static parts; each frame the renderer turns the playing animation states into a rotation
// per limb about its joint. The pose only changes what is drawn: the scene's transforms are
// never touched, so a run plays the same with or without a renderer.

#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/math/vec.h"

namespace platform {
class Animator;
class GameObject;
class Scene;
}  // namespace platform

namespace render {

/// Joint angles in degrees, read the way one describes a body.
struct BodyPose {
    float left_arm_raise = 0.0f;   // + swings the hand forward and up
    float right_arm_raise = 0.0f;  //
    float left_arm_out = 0.0f;     // + lifts the arm away from the body's side
    float right_arm_out = 0.0f;    //
    float left_leg_raise = 0.0f;   // + swings the foot forward
    float right_leg_raise = 0.0f;  //
    float torso_lean = 0.0f;       // + bends forward at the hips
    float torso_twist = 0.0f;      // + turns the shoulders to the right
    float head_nod = 0.0f;         // + tips the head forward
    float fall_back = 0.0f;        // + tips the whole body backwards about the feet (90: lying)
    float drop = 0.0f;             // metres the whole body sinks (a crouch)

    BodyPose& add_weighted(const BodyPose& other, float weight);
};

/// The pose of a state of the game's animation controllers at a normalised time (looping
/// states repeat every 1). Unknown states stand at rest.
BodyPose pose_for_state(std::string_view state, float normalized_time);

/// The pose of an Animator this frame: its layer-0 states blended by their weights.
BodyPose animator_pose(const platform::Animator& animator);

/// Draw-time corrections: for each posed part, the world-space matrix to apply before the part's
/// (and its descendants') world matrix.
using PoseDeltas = std::unordered_map<const platform::GameObject*, platform::Mat4>;

/// The rig of a character root (the child holding the named parts), or nullptr.
platform::GameObject* find_rig(const platform::GameObject& root);

/// Adds the deltas of one character: `rig` posed as `pose`.
void pose_rig(const platform::GameObject& rig, const BodyPose& pose, PoseDeltas& out);

/// Adds the deltas of the character `animator` drives, unless it lies limp as a ragdoll or has
/// no rig; true when it was posed.
bool pose_character(const platform::Animator& animator, PoseDeltas& out);

/// The delta posed_world_matrix() would apply to `object` after pose_character(): that of the
/// nearest part of the character's rig at or above it, or nothing when no posed part holds it.
std::optional<platform::Mat4> posed_delta_at(const platform::Animator& animator,
                                             const platform::GameObject& object);

/// Poses every animated character of the scene, skipping those lying limp as a ragdoll (they
/// are drawn where their bodies are).
void pose_characters(const platform::Scene& scene, PoseDeltas& out);

/// The matrix to draw `object` with: its world matrix, after the delta of the nearest posed
/// object at or above it.
platform::Mat4 posed_world_matrix(const platform::GameObject& object, const PoseDeltas& deltas);

}  // namespace render
