/*
 * Switches a character's bones, the rigid bodies below its game object, between kinematic bodies
 * that follow their transforms ("default") and jointed dynamic bodies that fall ("dead").
 * find_bones() builds the list that the other methods walk, so it runs before apply_state(), which
 * sets up the bodies and joints for the current state. From then on PhysicsWorld drives the work:
 * it calls ensure_joints() before each step while the ragdoll is dead, and advance_blend() from
 * animate() after a timed return to "default".
 */
#include "platform/physics/ragdoll_blender.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/log/log.h"
#include "platform/math/math.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace platform {

// Bones, joint ids and blend progress are not taken over, as they refer to the source's bodies;
// on_enabled() finds the copy's own bones and applies the copied state.
RagdollBlender::RagdollBlender(const RagdollBlender& other)
    : Cloneable(other), state_(other.state_) {}

RagdollBlender::~RagdollBlender() = default;

PhysicsWorld* RagdollBlender::world() {
    PhysicsWorld* w = scene().module<PhysicsWorld>();
    if (!w && !reported_missing_world_) {
        Log::error("RagdollBlender on '" + game_object().name() +
                   "': the scene has no PhysicsWorld, so its bones cannot be joined");
        reported_missing_world_ = true;
    }
    return w;
}

// Depth-first walk, so a parent bone is listed before its children. An object without a body
// passes its parent's index down: with hips (body), a plain spacer below it and a spine (body)
// below that, hips gets index 0 and parent -1, the spine index 1 and parent 0.
void RagdollBlender::find_bones() {
    bones_.clear();
    std::unordered_map<const GameObject*, int> index_of;
    std::function<void(GameObject&, int)> visit = [&](GameObject& o, int parent) {
        int here = parent;
        if (RigidBody* body = o.get_component<RigidBody>()) {
            Bone bone;
            bone.body = body;
            bone.parent = parent;
            here = int(bones_.size());
            bones_.push_back(bone);
            index_of[&o] = here;
        }
        for (std::size_t i = 0; i < o.child_count(); ++i) visit(o.child(i), here);
    };
    // The root's own body, if any, moves the character and is not a bone.
    for (std::size_t i = 0; i < game_object().child_count(); ++i) visit(game_object().child(i), -1);
}

RigidBody* RagdollBlender::root_bone() const {
    // Bones are listed depth first, so the first one without a parent bone is a top one; the
    // highest is the top one with the fewest ancestors.
    RigidBody* best = nullptr;
    int best_depth = 0;
    for (const Bone& b : bones_) {
        RigidBody* body = b.body.get();
        if (!body || b.parent >= 0) continue;
        int depth = 0;
        for (const GameObject* p = body->game_object().parent(); p; p = p->parent()) ++depth;
        // The strict comparison keeps the bone listed first when depths are equal.
        if (!best || depth < best_depth) {
            best = body;
            best_depth = depth;
        }
    }
    return best;
}

std::vector<RigidBody*> RagdollBlender::bones() const {
    std::vector<RigidBody*> out;
    for (const Bone& b : bones_)
        if (RigidBody* body = b.body.get()) out.push_back(body);
    return out;
}

// Null for a top bone, and also for a body that is not a bone here.
RigidBody* RagdollBlender::parent_bone(const RigidBody& bone) const {
    for (const Bone& b : bones_)
        if (b.body.get() == &bone) return b.parent >= 0 ? bones_[b.parent].body.get() : nullptr;
    return nullptr;
}

void RagdollBlender::on_enabled() {
    find_bones();
    PhysicsWorld* w = world();
    // Neighbouring bones overlap at their joints; they never collide, in either state.
    if (w)
        for (const Bone& b : bones_)
            if (b.parent >= 0 && b.body && bones_[b.parent].body)
                w->ignore_collision(*bones_[b.parent].body, *b.body);
    apply_state();
}

void RagdollBlender::on_destroyed() {
    blending_ = false;
    remove_joints(scene().module<PhysicsWorld>());
}

void RagdollBlender::remove_joints(PhysicsWorld* w) {
    if (w)
        for (const Joint& j : joints_) w->remove_joint(j.id);
    joints_.clear();
}

// Can be called repeatedly: it adds only missing joints. False means add_joint() returned 0 for
// some bone, which is tried again at the next call.
bool RagdollBlender::ensure_joints(PhysicsWorld& w) {
    // A body that left the world took its joints with it.
    std::erase_if(joints_, [&](const Joint& j) { return !j.child || !w.has_joint(j.id); });
    bool complete = true;
    for (const Bone& b : bones_) {
        RigidBody* child = b.body.get();
        RigidBody* parent = b.parent >= 0 ? bones_[b.parent].body.get() : nullptr;
        if (!child || !parent) continue;
        const bool joined = std::any_of(joints_.begin(), joints_.end(),
                                        [&](const Joint& j) { return j.child.get() == child; });
        // A bone has one parent bone at most, so the child alone identifies its joint.
        if (joined) continue;
        // The joint sits at the child bone's pivot, where it hinges on its parent.
        const std::uint32_t id =
            w.add_joint(*parent, *child, child->game_object().transform().position());
        if (id)
            joints_.push_back({Ref<RigidBody>(child), id});
        else
            complete = false;
    }
    return complete;
}

void RagdollBlender::blend_to(std::string_view state, float seconds) {
    if (state != kDefaultState && state != kDeadState) {
        Log::error("RagdollBlender on '" + game_object().name() + "': no state named '" +
                   std::string(state) + "' (the states are 'default' and 'dead')");
        return;
    }
    // Asking for the current state again does not restart a running blend.
    if (state == state_) return;
    state_ = std::string(state);
    find_bones();
    apply_state();
    // Only the way back to "default" takes time. The local poses saved here are those the ragdoll
    // ended in, and a positive duration keeps the division in advance_blend() valid.
    if (state_ == kDefaultState && seconds > 0.0f) {
        for (Bone& b : bones_)
            if (RigidBody* body = b.body.get()) {
                b.from_position = body->game_object().transform().local_position();
                b.from_rotation = body->game_object().transform().local_rotation();
            }
        blending_ = true;
        blend_seconds_ = seconds;
        blend_elapsed_ = 0.0f;
        if (PhysicsWorld* w = world()) w->start_blend(*this);
    } else {
        blending_ = false;
    }
}

void RagdollBlender::apply_state() {
    PhysicsWorld* w = world();
    if (state_ == kDefaultState) {
        remove_joints(w);
        for (Bone& b : bones_)
            if (RigidBody* body = b.body.get()) body->set_is_kinematic(true);
        return;
    }
    for (Bone& b : bones_)
        if (RigidBody* body = b.body.get()) {
            body->set_use_gravity(true);
            body->set_is_kinematic(false);
        }
    if (!w) return;
    // ensure_joints() would keep an existing joint with its old anchor, so all are dropped and
    // made anew at the bones' present positions.
    remove_joints(w);
    ensure_joints(*w);
    w->watch_ragdoll(*this);
}

bool RagdollBlender::advance_blend(float delta_seconds) {
    // Going "dead" in mid-blend clears the flag; returning false makes the world drop its entry.
    if (!blending_) return false;
    blend_elapsed_ += delta_seconds;
    const float weight = math::clamp01(blend_elapsed_ / blend_seconds_);
    for (const Bone& b : bones_) {
        RigidBody* body = b.body.get();
        if (!body) continue;
        Transform& t = body->game_object().transform();
        // The transform must hold the fresh animated pose here, as the result overwrites it. With
        // a 0.5 s blend and 0.1 s elapsed the weight is 0.2: a fifth animation, the rest saved
        // pose.
        t.set_local_position(math::lerp(b.from_position, t.local_position(), weight));
        t.set_local_rotation(math::slerp(b.from_rotation, t.local_rotation(), weight));
    }
    blending_ = weight < 1.0f;
    return blending_;
}

}  // namespace platform
