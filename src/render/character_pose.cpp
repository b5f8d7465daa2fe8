/*
 * Turns animator states into limb angles, and those angles into world-space matrices, one for each
 * of a rig's six parts. pose_for_state() gives the angles of one state in degrees, animator_pose()
 * blends the active states, and RigPoser makes the deltas. A delta multiplies a part's ordinary
 * world matrix from the left, so the scene's transforms are read but not written.
 * pose_characters() fills a map for a whole scene that posed_world_matrix() then looks up, while
 * posed_delta_at() works out a single part without the map.
 */
#include "render/character_pose.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string_view>

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/physics/ragdoll_blender.h"
#include "platform/render/mesh_renderer.h"

namespace render {

namespace {

using platform::Mat4;
using platform::Vec3;

const Vec3 kAxisX(1.0f, 0.0f, 0.0f), kAxisY(0.0f, 1.0f, 0.0f), kAxisZ(0.0f, 0.0f, 1.0f);

// The clamp lets callers pass a t outside 0..1 to delay a move or finish it early. Slow at both
// ends: 0.25 gives 0.0625 * 2.5 = 0.156, and 0.5 gives 0.5.
float ease_in_out(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float mix(float a, float b, float t) {
    return a + (b - a) * t;
}
// -> 1 -> 0 over one play.
float bump(float t) {
    return std::sin(std::numbers::pi_v<float> * std::clamp(t, 0.0f, 1.0f));
}

// The poses below start from this one and change only what their move needs, so an unset arm still
// hangs 8 degrees clear of the body.
BodyPose rest_pose() {
    BodyPose p;
    p.left_arm_out = p.right_arm_out = 8.0f;
    return p;
}

// One cycle, t from 0 to 1, is two steps. Each arm swings with the opposite leg: at t = 0.25 with
// swing 28 the left arm and right leg are forward (28 and 25.2) and the other two equally far
// back. The body dips on both steps because drop takes the size of s without its sign.
BodyPose walk(float t, float swing, float lean) {
    const float s = std::sin(2.0f * std::numbers::pi_v<float> * t);
    BodyPose p = rest_pose();
    p.left_arm_raise = swing * s;
    p.right_arm_raise = -swing * s;
    p.left_leg_raise = -swing * 0.9f * s;
    p.right_leg_raise = swing * 0.9f * s;
    p.torso_lean = lean;
    p.drop = 0.03f * std::fabs(s);
    return p;
}

// A downward cut of the sword arm: raised behind the head, then down across the front.
BodyPose overhead_cut(float t, bool right) {
    // Reaches 1 at t = 0.71, so the blow lands early and the arm holds its end position for the
    // rest of the play.
    const float k = ease_in_out(t * 1.4f);
    BodyPose p = rest_pose();
    const float raise = mix(165.0f, 25.0f, k);
    (right ? p.right_arm_raise : p.left_arm_raise) = raise;
    (right ? p.left_arm_raise : p.right_arm_raise) = 35.0f;
    // The twist changes sign with the sword hand, so a left-handed cut mirrors a right-handed one.
    p.torso_twist = (right ? 1.0f : -1.0f) * mix(-20.0f, 25.0f, k);
    p.torso_lean = 12.0f * k;
    return p;
}

// A flat slash: the arm held out in front sweeps across the body.
BodyPose side_slash(float t, bool right) {
    const float k = ease_in_out(t * 1.4f);
    BodyPose p = rest_pose();
    (right ? p.right_arm_raise : p.left_arm_raise) = 85.0f;
    (right ? p.right_arm_out : p.left_arm_out) = mix(70.0f, -35.0f, k);
    (right ? p.left_arm_raise : p.right_arm_raise) = 30.0f;
    p.torso_twist = (right ? 1.0f : -1.0f) * mix(35.0f, -30.0f, k);
    return p;
}

// Goes out and back within one play, so it starts and ends in the rest pose; the torso leans back
// and the arms spread while the leg is up.
BodyPose kick(float t) {
    const float k = bump(t);
    BodyPose p = rest_pose();
    p.right_leg_raise = 85.0f * k;
    p.left_leg_raise = -10.0f * k;
    p.torso_lean = -18.0f * k;
    p.left_arm_out = p.right_arm_out = 8.0f + 30.0f * k;
    return p;
}

}  // namespace

// Adds in place, field by field. A new BodyPose field must be added here too, or animator_pose()
// loses it from the blend.
BodyPose& BodyPose::add_weighted(const BodyPose& o, float w) {
    left_arm_raise += o.left_arm_raise * w;
    right_arm_raise += o.right_arm_raise * w;
    left_arm_out += o.left_arm_out * w;
    right_arm_out += o.right_arm_out * w;
    left_leg_raise += o.left_leg_raise * w;
    right_leg_raise += o.right_leg_raise * w;
    torso_lean += o.torso_lean * w;
    torso_twist += o.torso_twist * w;
    head_nod += o.head_nod * w;
    fall_back += o.fall_back * w;
    drop += o.drop * w;
    return *this;
}

BodyPose pose_for_state(std::string_view state, float time) {
    // Cyclic states use the fractional part, so 2.25 plays as 0.25; one-shot states use the
    // clamped time and hold their last position once they are over.
    const float loop = time - std::floor(time);
    const float once = std::clamp(time, 0.0f, 1.0f);
    if (state == "Default") {
        BodyPose p = rest_pose();
        const float breath = std::sin(2.0f * std::numbers::pi_v<float> * loop);
        p.left_arm_raise = p.right_arm_raise = 6.0f + 3.0f * breath;
        p.torso_lean = 2.0f * breath;
        return p;
    }
    if (state == "Walk") return walk(loop, 28.0f, 4.0f);
    if (state == "Run") return walk(loop, 50.0f, 14.0f);
    if (state == "Attack1" || state == "MeleeAttack1") return overhead_cut(once, true);
    if (state == "Attack2") return side_slash(once, true);
    if (state == "MeleeAttack2") return side_slash(once, false);
    if (state == "AttackKick1" || state == "AttackKick2") return kick(once);
    if (state == "GetHit2") {
        const float k = bump(once);
        BodyPose p = rest_pose();
        p.torso_lean = -22.0f * k;
        p.head_nod = -18.0f * k;
        p.left_arm_out = p.right_arm_out = 8.0f + 25.0f * k;
        p.left_arm_raise = p.right_arm_raise = 20.0f * k;
        return p;
    }
    if (state == "Block") {
        // The first factor raises the guard during the first third, the second lowers it from 0.8
        // on. At 0.9 the second is 1 - ease(0.5) = 0.5, so the arms are at 55 of their 110
        // degrees.
        const float k = ease_in_out(once * 3.0f) * (1.0f - ease_in_out((once - 0.8f) * 5.0f));
        BodyPose p = rest_pose();
        p.left_arm_raise = p.right_arm_raise = 110.0f * k;
        p.left_arm_out = p.right_arm_out = mix(8.0f, -18.0f, k);
        p.torso_lean = 6.0f * k;
        return p;
    }
    if (state == "halfJumpLand") {
        // Runs backwards: the crouch is deepest at the moment of landing and straightens to rest.
        const float k = 1.0f - ease_in_out(once);
        BodyPose p = rest_pose();
        p.drop = 0.3f * k;
        p.left_leg_raise = p.right_leg_raise = 35.0f * k;
        p.torso_lean = 20.0f * k;
        p.left_arm_out = p.right_arm_out = 8.0f + 35.0f * k;
        return p;
    }
    if (state == "WeaponSwitch") {
        // The weapon hand reaches up over the shoulder, then brings the new weapon forward.
        const float reach = ease_in_out(once * 2.0f), draw = ease_in_out(once * 2.0f - 1.0f);
        BodyPose p = rest_pose();
        // The two halves follow each other, as draw leaves 0 only when reach has got to 1 at half
        // time. The arm goes from 6 to 170 degrees, then down to 35.
        p.right_arm_raise = mix(mix(6.0f, 170.0f, reach), 35.0f, draw);
        p.right_arm_out = 8.0f + 20.0f * bump(once);
        p.torso_twist = 15.0f * bump(once);
        p.head_nod = -8.0f * bump(once);
        return p;
    }
    if (state == "dead") {
        // The body is down after two thirds of the play and stays there, since the time is
        // clamped.
        const float k = ease_in_out(once * 1.5f);
        BodyPose p = rest_pose();
        p.fall_back = 88.0f * k;
        p.left_arm_out = p.right_arm_out = 8.0f + 55.0f * k;
        p.head_nod = -20.0f * k;
        return p;
    }
    if (state == "reviveUp") {
        // fall_back starts at the 88 degrees where "dead" ends and returns to 0 as the character
        // stands up.
        const float k = 1.0f - ease_in_out(once);
        BodyPose p = rest_pose();
        p.fall_back = 88.0f * k;
        p.torso_lean = 30.0f * bump(once);
        p.left_leg_raise = p.right_leg_raise = 40.0f * bump(once);
        return p;
    }
    // A state name not matched above, letter case included, stands at rest.
    return rest_pose();
}

// The weighted mean of the active states of layer 0. With Walk at weight 0.6 and Run at 0.2, the
// lean is (4 * 0.6 + 14 * 0.2) / 0.8 = 6.5 degrees.
BodyPose animator_pose(const platform::Animator& animator) {
    // The sum relies on BodyPose starting at zero; starting from rest_pose() would count the arms'
    // 8 degrees twice.
    BodyPose sum;
    float total = 0.0f;
    const platform::AnimatorStateInfo current = animator.current_state(0);
    const platform::AnimatorStateInfo next = animator.next_state(0);
    for (const auto& [name, weight] : animator.active_states(0)) {
        // A state that is neither the current nor the next one has no time to read here, so it is
        // posed at its start.
        const float time = name == current.name ? current.normalized_time
                           : name == next.name  ? next.normalized_time
                                                : 0.0f;
        sum.add_weighted(pose_for_state(name, time), weight);
        total += weight;
    }
    // With no active state or no weight there is nothing to average, and the division below would
    // be by zero.
    if (total <= 0.0f) return rest_pose();
    BodyPose p;
    return p.add_weighted(sum, 1.0f / total);
}

namespace {

// Read from right to left: the pivot is moved to the origin, the turn is made, and the pivot is
// moved back, so the pivot itself stays where it was.
Mat4 rotation_about(Vec3 pivot, const platform::Quat& rotation) {
    return glm::translate(Mat4(1.0f), pivot) * glm::mat4_cast(rotation) *
           glm::translate(Mat4(1.0f), -pivot);
}

platform::Quat axis_rotation(float degrees, Vec3 axis) {
    return glm::angleAxis(glm::radians(degrees), axis);
}

// A limb's joint in rig space: the centre of its top end.
Vec3 top_joint(const platform::GameObject& part, float inset) {
    // Half the height, less inset times the width, above the box's centre: a limb 0.2 wide and 0.8
    // high with inset 0.5 turns 0.4 - 0.1 = 0.3 above it. Without a mesh the part's own position
    // is the joint.
    Vec3 half(0.0f);
    if (auto* mesh = part.get_component<platform::MeshRenderer>())
        half = Vec3(0.0f, mesh->size.y * 0.5f - mesh->size.x * inset, 0.0f) + mesh->center;
    // The local position serves as a rig-space one, which needs the part to be a direct, unrotated
    // and unscaled child of the rig.
    return part.transform().local_position() + half;
}

}  // namespace

namespace {

// The six posed parts of a rig, in the order pose_rig() poses them.
enum RigPart { kTorso, kHead, kLeftArm, kRightArm, kLeftLeg, kRightLeg, kRigParts };

using RigParts = std::array<const platform::GameObject*, kRigParts>;

// The rig's parts, or false when one is missing.
bool find_parts(const platform::GameObject& rig, RigParts& parts) {
    // Must keep the order of RigPart, because the array is indexed by that enum.
    static constexpr std::array<std::string_view, kRigParts> kNames = {
        "Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};
    // On false the array may be partly filled, so its contents count only after true.
    for (std::size_t i = 0; i < kRigParts; ++i)
        if (!(parts[i] = rig.find_child(kNames[i]))) return false;
    return true;
}

// The first child of `root` that holds every part, with its parts, or nullptr.
const platform::GameObject* find_rig_parts(const platform::GameObject& root, RigParts& parts) {
    for (std::size_t i = 0; i < root.child_count(); ++i)
        if (find_parts(root.child(i), parts)) return &root.child(i);
    return nullptr;
}

// One rig posed: everything in rig space, then carried to world space (delta = G * local * G^-1).
// Each part's delta is worked out on its own, so that asking for one part gives bit for bit what
// posing the whole rig gives it.
class RigPoser {
  public:
    RigPoser(const platform::GameObject& rig, const RigParts& parts, const BodyPose& pose)
        : parts_(parts),
          pose_(pose),
          g_(rig.transform().local_to_world()),
          g_inv_(glm::inverse(g_)),
          figure_(glm::translate(Mat4(1.0f), Vec3(0.0f, -pose.drop, 0.0f)) *
                  rotation_about(Vec3(0.0f), axis_rotation(-pose.fall_back, kAxisX))) {
        // Only the height comes from the leg; x and z stay 0 so that the torso turns about the
        // body's middle line.
        const Vec3 hip(0.0f, top_joint(*parts[kLeftLeg], 0.0f).y, 0.0f);
        // The lean is applied first and the twist after it. Head and arms build on upper_, the
        // legs on figure_ alone, so bending the torso leaves the legs in place.
        upper_ = figure_ * rotation_about(hip, axis_rotation(pose.torso_twist, kAxisY) *
                                                   axis_rotation(pose.torso_lean, kAxisX));
    }

    // Because the result maps world space to world space, it also fits whatever hangs below the
    // part, such as a held blade, without knowing its local transform.
    Mat4 delta(RigPart part) const { return g_ * local(part) * g_inv_; }

  private:
    // Forward swings turn about -x for a hanging limb (its end goes to +z); outward lifts turn
    // about z, away from the body's side.
    Mat4 local(RigPart part) const {
        switch (part) {
            case kTorso:
                return upper_;
            case kHead: {
                const platform::GameObject& head = *parts_[kHead];
                const Vec3 head_pos = head.transform().local_position();
                float head_half = 0.0f;
                if (auto* mesh = head.get_component<platform::MeshRenderer>())
                    head_half = mesh->size.y * 0.5f;
                // The head nods about the bottom of its box, where the neck is, not about its
                // centre.
                return upper_ * rotation_about(head_pos - Vec3(0.0f, head_half, 0.0f),
                                               axis_rotation(pose_.head_nod, kAxisX));
            }
            case kLeftArm:
                // The raise is applied before the outward lift. The lift's sign is opposite to the
                // right arm's, so a positive angle means away from the body on both sides.
                return upper_ * rotation_about(top_joint(*parts_[kLeftArm], 0.5f),
                                               axis_rotation(-pose_.left_arm_out, kAxisZ) *
                                                   axis_rotation(-pose_.left_arm_raise, kAxisX));
            case kRightArm:
                return upper_ * rotation_about(top_joint(*parts_[kRightArm], 0.5f),
                                               axis_rotation(pose_.right_arm_out, kAxisZ) *
                                                   axis_rotation(-pose_.right_arm_raise, kAxisX));
            case kLeftLeg:
                return figure_ * rotation_about(top_joint(*parts_[kLeftLeg], 0.5f),
                                                axis_rotation(-pose_.left_leg_raise, kAxisX));
            case kRightLeg:
            // The count is no part; it is listed so that the switch names every enumerator, and it
            // shares the right leg's return below.
            case kRigParts:
                break;
        }
        return figure_ * rotation_about(top_joint(*parts_[kRightLeg], 0.5f),
                                        axis_rotation(-pose_.right_leg_raise, kAxisX));
    }

    // References, so the caller's parts and pose must outlive the poser.
    const RigParts& parts_;
    const BodyPose& pose_;
    // The order matters: members are initialised as declared, and g_inv_ is computed from g_.
    Mat4 g_, g_inv_, figure_, upper_;
};

// Adds to `out` or overwrites the same parts' entries; the entries of other characters stay.
void put_deltas(const platform::GameObject& rig, const RigParts& parts, const BodyPose& pose,
                PoseDeltas& out) {
    const RigPoser poser(rig, parts, pose);
    for (std::size_t i = 0; i < kRigParts; ++i)
        out[parts[i]] = poser.delta(static_cast<RigPart>(i));
}

// The rig of the character `animator` drives, with its parts, unless it lies limp as a ragdoll
// or has none.
const platform::GameObject* posable_rig(const platform::Animator& animator, RigParts& parts) {
    if (!animator.has_controller()) return nullptr;
    const platform::GameObject& root = animator.game_object();
    // A limp body lies where physics put it.
    if (auto* blender = root.get_component<platform::RagdollBlender>())
        if (blender->current_state() == "dead" || blender->blending()) return nullptr;
    return find_rig_parts(root, parts);
}

}  // namespace

platform::GameObject* find_rig(const platform::GameObject& root) {
    RigParts parts;
    return const_cast<platform::GameObject*>(find_rig_parts(root, parts));
}

// A rig that lacks any of the six parts adds nothing.
void pose_rig(const platform::GameObject& rig, const BodyPose& pose, PoseDeltas& out) {
    RigParts parts;
    if (find_parts(rig, parts)) put_deltas(rig, parts, pose, out);
}

// On false `out` is untouched, so posed_world_matrix() finds no new delta for the character and
// falls back on its plain transforms.
bool pose_character(const platform::Animator& animator, PoseDeltas& out) {
    RigParts parts;
    const platform::GameObject* rig = posable_rig(animator, parts);
    if (!rig) return false;
    put_deltas(*rig, parts, animator_pose(animator), out);
    return true;
}

std::optional<platform::Mat4> posed_delta_at(const platform::Animator& animator,
                                             const platform::GameObject& object) {
    RigParts parts;
    const platform::GameObject* rig = posable_rig(animator, parts);
    if (!rig) return std::nullopt;
    // The nearest posed part at or above the object, as posed_world_matrix() looks for it.
    for (const platform::GameObject* o = &object; o; o = o->parent()) {
        // A blade held below the right arm is not a part itself, so the walk climbs until it meets
        // the arm and takes the arm's delta.
        const auto it = std::find(parts.begin(), parts.end(), o);
        if (it == parts.end()) continue;
        // Blended only once a part is found, so an object outside the posed parts costs no pose.
        const BodyPose pose = animator_pose(animator);
        return RigPoser(*rig, parts, pose).delta(static_cast<RigPart>(it - parts.begin()));
    }
    return std::nullopt;
}

// The map is not cleared here; a caller that reuses one from frame to frame must empty it first,
// or old entries remain.
void pose_characters(const platform::Scene& scene, PoseDeltas& out) {
    for (platform::Animator* animator : scene.find_objects_of_type<platform::Animator>())
        pose_character(*animator, out);
}

platform::Mat4 posed_world_matrix(const platform::GameObject& object, const PoseDeltas& deltas) {
    const Mat4 world = object.transform().local_to_world();
    if (deltas.empty()) return world;
    // Stops at the nearest posed part and does not combine deltas up the chain: an arm's delta
    // already contains the torso's turn and the fall.
    for (const platform::GameObject* o = &object; o; o = o->parent())
        if (auto it = deltas.find(o); it != deltas.end()) return it->second * world;
    return world;
}

}  // namespace render
