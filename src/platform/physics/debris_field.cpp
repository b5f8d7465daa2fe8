#include "platform/physics/debris_field.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "platform/core/game_object.h"
#include "platform/math/math.h"
#include "platform/physics/debris_body.h"

namespace platform {

namespace {

// Sequential impulse passes over a body's contacts each step.
constexpr int kSolverPasses = 4;
// Slower than this into a surface (metres per second), a body does not bounce: resting contacts
// stay quiet.
constexpr float kBounceSpeed = 1.0f;
// Depth left in a surface after each step (metres), so resting corners stay touching.
constexpr float kSlop = 0.002f;
// Turning speed lost per second while touching (a box rolls to a stop on its faces), and in the
// air, as a rigid body's default angular drag.
constexpr float kContactSpinDrag = 2.0f;
constexpr float kAngularDrag = 0.05f;
// A body slower than this (metres per second, radians per second) that lies on a face (three
// corners or more touching) for kRestSeconds sleeps. Friction stops such a piece within about a
// centimetre, so a tenth of a second already shows nothing more: a longer wait only kept
// stepping pieces that no longer moved to the eye.
constexpr float kRestSpeed = 0.25f;
constexpr float kRestSpin = 1.5f;
constexpr float kRestSeconds = 0.1f;
constexpr int kRestCorners = 3;
// Turns faster than this in one step are integrated at this angle (radians), as Bullet does.
constexpr float kMaxTurnPerStep = 0.785398f;
constexpr std::size_t kMaxContacts = 24;
// Overlapping bodies part at this share of their overlap per second, at most kMaxPartingSpeed
// (metres per second).
constexpr float kPartingRate = 40.0f;
constexpr float kMaxPartingSpeed = 5.0f;

// Three floats in the lanes of one vector register, the fourth held at 0. The corner tests and
// the solver's sums are most of a burst's work; on a vector each takes one instruction where
// three floats took three and the moves between them. Each lane is still one IEEE operation in the
// same order, so the results are those of the sums on floats.
using Lanes = float __attribute__((vector_size(16)));

Lanes lanes(Vec3 v) {
    return Lanes{v.x, v.y, v.z, 0.0f};
}
Vec3 to_vec3(Lanes l) {
    return {l[0], l[1], l[2]};
}
// A body keeps its corners as Vec4s, laid out as the lanes are.
Lanes lanes(const Vec4& v) {
    Lanes l;
    std::memcpy(&l, &v, sizeof l);
    return l;
}
Vec4 to_vec4(Lanes l) {
    Vec4 v;
    std::memcpy(&v, &l, sizeof v);
    return v;
}
float dot(Lanes a, Lanes b) {
    const Lanes m = a * b;
    return m[0] + m[1] + m[2];
}
Lanes cross(Lanes a, Lanes b) {
    const Lanes a_yzx = __builtin_shufflevector(a, a, 1, 2, 0, 3);
    const Lanes b_yzx = __builtin_shufflevector(b, b, 1, 2, 0, 3);
    const Lanes c = a * b_yzx - a_yzx * b;
    return __builtin_shufflevector(c, c, 1, 2, 0, 3);
}
// A corner of a box in contact with an obstacle, as the step finds it.
struct CornerContact {
    Lanes arm;  // from the body's centre to the corner
    Lanes normal;
};

// Where a box corner moving from `from` to `to` (in the obstacle's frame) meets the obstacle of
// half size `h`: the face it came in through (or, when it was inside already, the nearest) and
// how deep it now lies behind that face.
struct CornerHit {
    int axis = 0;
    float side = 1.0f;
    float depth = 0.0f;
};

bool inside(Vec3 p, Vec3 h) {
    return std::abs(p.x) <= h.x && std::abs(p.y) <= h.y && std::abs(p.z) <= h.z;
}

bool corner_hit(Vec3 from, Vec3 to, Vec3 h, CornerHit& hit) {
    if (inside(from, h)) {
        if (!inside(to, h)) return false;
        float least = h.x - std::abs(to.x) + 1.0f;
        for (int a = 0; a < 3; ++a) {
            const float d = h[a] - std::abs(to[a]);
            if (d < least) {
                least = d;
                hit.axis = a;
                hit.side = to[a] >= 0.0f ? 1.0f : -1.0f;
            }
        }
        hit.depth = least;
        return true;
    }
    // The segment against the three slabs: it must enter all of them before it leaves any. A
    // corner that crossed a thin box within one step is caught too.
    const Vec3 d = to - from;
    float enter = -1.0f;
    float leave = 2.0f;
    int axis = -1;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(d[a]) < 1e-12f) {
            if (std::abs(from[a]) > h[a]) return false;
            continue;
        }
        const float t1 = (-h[a] - from[a]) / d[a];
        const float t2 = (h[a] - from[a]) / d[a];
        const float entry = std::min(t1, t2);
        const float exit = std::max(t1, t2);
        if (entry > enter) {
            enter = entry;
            axis = a;
        }
        leave = std::min(leave, exit);
    }
    if (axis < 0 || enter < 0.0f || enter > 1.0f || enter > leave) return false;
    hit.axis = axis;
    hit.side = d[axis] > 0.0f ? -1.0f : 1.0f;
    hit.depth = h[axis] - hit.side * to[axis];
    return hit.depth > 0.0f;
}

// A corner that stays on the outer side of one of the box's faces from `from` to `to` (in the
// box's frame) meets it nowhere: what corner_hit finds for it, at a fraction of the work.
bool stays_outside(Lanes from, Lanes to, Lanes h) {
    const auto out = ((from > h) & (to > h)) | ((from < -h) & (to < -h));
    return (out[0] | out[1] | out[2]) != 0;
}

// Exactly +0 on every axis, as a torque is when nothing pushed the body off its centre.
bool no_push(Vec3 v) {
    const Vec3 zero(0.0f);
    return std::memcmp(&v, &zero, sizeof(Vec3)) == 0;
}

// `q` turned by `spin` (radians per second) for `step` seconds. A step turns a piece by a few
// degrees, and never by more than kMaxTurnPerStep, so the half angle's sine and cosine come from
// their series, cut where the next term lies below a float's precision: the same turn as from
// the axis and angle, without a square root or the sine and cosine functions.
Quat turned_by(Quat q, Vec3 spin, float step) {
    const float speed_sq = glm::dot(spin, spin);
    if (speed_sq < 1e-18f) return q;
    float seconds = step;
    if (speed_sq * step * step > kMaxTurnPerStep * kMaxTurnPerStep)
        seconds = kMaxTurnPerStep / std::sqrt(speed_sq);
    const Vec3 half_turn = spin * (seconds * 0.5f);
    const float x2 = glm::dot(half_turn, half_turn);
    const float sin_over_x =
        1.0f - x2 * (1.0f / 6.0f) * (1.0f - x2 * (1.0f / 20.0f) * (1.0f - x2 * (1.0f / 42.0f)));
    const float cos_x =
        1.0f - x2 * 0.5f *
                   (1.0f - x2 * (1.0f / 12.0f) *
                               (1.0f - x2 * (1.0f / 30.0f) * (1.0f - x2 * (1.0f / 56.0f))));
    const Quat turned = Quat(cos_x, half_turn * sin_over_x) * q;
    // A unit turn of a unit rotation is a unit to within rounding: one step of Newton's
    // iteration for the inverse square root takes that out, without a root or a division.
    return turned * (1.5f - 0.5f * glm::dot(turned, turned));
}

// From the centre of a box turned by `r` (half size `h`) to each corner: corner i lies on the +
// side of axis a where bit a of i is set.
std::array<Lanes, 8> box_arms(const glm::mat3& r, Vec3 h) {
    const Lanes x = lanes(r[0]) * h.x;
    const Lanes y = lanes(r[1]) * h.y;
    const Lanes z = lanes(r[2]) * h.z;
    const std::array<Lanes, 4> across{-x - y, x - y, y - x, x + y};
    std::array<Lanes, 8> arms;
    for (std::size_t i = 0; i < 4; ++i) {
        arms[i] = across[i] - z;
        arms[i + 4] = across[i] + z;
    }
    return arms;
}

// A 3 × 3 matrix by its columns.
struct LaneMatrix {
    std::array<Lanes, 3> columns;
    Lanes operator*(Lanes v) const {
        return columns[0] * v[0] + columns[1] * v[1] + columns[2] * v[2];
    }
};

// A contact as the solver works on it.
struct SolvedContact {
    Lanes arm;
    Lanes normal;
    // arm × normal, and the turn a unit impulse along the normal gives the body: the same for
    // every pass.
    Lanes arm_cross_normal;
    Lanes normal_turn;
    Lanes friction_impulse;
    // The turn friction_impulse gave the body, kept with it so that a change to it is turned
    // without another cross product and matrix.
    Lanes friction_turn;
    float normal_mass;
    float target_speed;
    float normal_impulse;
};

// What the solver does with a contact's normal: any normal, or straight up (a piece on the
// ground, the most common by far), where the products with the normal's zeros are left out.
struct AnyNormal {
    static float along(Lanes v, const SolvedContact& c) { return dot(v, c.normal); }
    static Lanes across(Lanes v, const SolvedContact& c) { return v - c.normal * along(v, c); }
    static void push(Lanes& v, const SolvedContact& c, float amount) { v += c.normal * amount; }
    static Lanes arm_cross_normal(const SolvedContact& c) { return cross(c.arm, c.normal); }
};

struct UpNormal {
    static float along(Lanes v, const SolvedContact&) { return v[1]; }
    static Lanes across(Lanes v, const SolvedContact&) {
        return __builtin_shufflevector(v, Lanes{}, 0, 5, 2, 7);
    }
    static void push(Lanes& v, const SolvedContact&, float amount) { v[1] += amount; }
    static Lanes arm_cross_normal(const SolvedContact& c) {
        return Lanes{-c.arm[2], 0.0f, c.arm[0], 0.0f};
    }
};

// Sequential impulses over a body's contacts with the static world: each pass stops the corners
// going into their surfaces (or bounces them off) and holds them against sliding within the
// friction cone.
struct ContactedBody {
    Vec3& velocity;
    Vec3& angular_velocity;
    float inverse_mass;
    Vec3 inverse_inertia;  // about the box's own axes
    glm::mat3 rotation;
    float restitution;
    float friction;
};

template <typename Normal>
void solve_contacts(const ContactedBody& b, std::span<const CornerContact> contacts) {
    const float inverse_mass = b.inverse_mass;
    const glm::mat3& r = b.rotation;
    // The box's inverse inertia in world axes, once for all the passes: R · I⁻¹ · Rᵀ.
    glm::mat3 scaled = r;
    for (int axis = 0; axis < 3; ++axis) scaled[axis] *= b.inverse_inertia[axis];
    const glm::mat3 world = scaled * glm::transpose(r);
    const LaneMatrix world_inverse_inertia{{lanes(world[0]), lanes(world[1]), lanes(world[2])}};
    Lanes v = lanes(b.velocity);
    Lanes w = lanes(b.angular_velocity);
    // Left unset beyond the contacts there are.
    std::array<SolvedContact, kMaxContacts> solved;
    const std::span<SolvedContact> all(solved.data(), contacts.size());
    for (std::size_t i = 0; i < contacts.size(); ++i) {
        SolvedContact& c = all[i];
        c.arm = contacts[i].arm;
        c.normal = contacts[i].normal;
        c.arm_cross_normal = Normal::arm_cross_normal(c);
        c.normal_turn = world_inverse_inertia * c.arm_cross_normal;
        c.normal_mass = 1.0f / (inverse_mass + dot(c.arm_cross_normal, c.normal_turn));
        const float into = Normal::along(v, c) + dot(w, c.arm_cross_normal);
        c.target_speed = into < -kBounceSpeed ? -b.restitution * into : 0.0f;
        c.normal_impulse = 0.0f;
        c.friction_impulse = Lanes{};
        c.friction_turn = Lanes{};
    }
    for (int pass = 0; pass < kSolverPasses; ++pass) {
        for (SolvedContact& c : all) {
            const float normal_speed = Normal::along(v, c) + dot(w, c.arm_cross_normal);
            const float total =
                std::max(c.normal_impulse + (c.target_speed - normal_speed) * c.normal_mass, 0.0f);
            const float added = total - c.normal_impulse;
            Normal::push(v, c, added * inverse_mass);
            w += c.normal_turn * added;
            c.normal_impulse = total;

            // Friction along the slide, as much as stops it, within the cone. Worked out from
            // the slide itself rather than its direction: k = s² / (s² / m + (r × slide)ᵀ I⁻¹
            // (r × slide)) is the impulse per metre per second of slide, with no root taken
            // unless the cone limits it.
            const Lanes speed = v + cross(w, c.arm);
            const Lanes slide = Normal::across(speed, c);
            const float slide_sq = dot(slide, slide);
            if (slide_sq < 1e-12f) continue;
            const Lanes arm_cross_slide = cross(c.arm, slide);
            const Lanes slide_turn = world_inverse_inertia * arm_cross_slide;
            const float k = slide_sq / (inverse_mass * slide_sq + dot(arm_cross_slide, slide_turn));
            Lanes impulse = c.friction_impulse - slide * k;
            Lanes turn = c.friction_turn - slide_turn * k;
            const float limit = b.friction * c.normal_impulse;
            const float amount_sq = dot(impulse, impulse);
            if (amount_sq > limit * limit) {
                const float share = limit / std::sqrt(amount_sq);
                impulse *= share;
                turn *= share;
            }
            v += (impulse - c.friction_impulse) * inverse_mass;
            w += turn - c.friction_turn;
            c.friction_impulse = impulse;
            c.friction_turn = turn;
        }
    }
    b.velocity = to_vec3(v);
    b.angular_velocity = to_vec3(w);
}

}  // namespace

DebrisField::~DebrisField() {
    for (DebrisBody* b : bodies_) b->field_ = nullptr;
}

void DebrisField::add(DebrisBody& body) {
    if (body.field_ == this) return;
    if (body.field_) body.field_->remove(body);
    body.field_ = this;
    body.joined_ = next_join_++;
    body.pose_known_ = false;
    bodies_.push_back(&body);
    swept_order_.push_back(&body);
}

void DebrisField::remove(DebrisBody& body) {
    if (body.field_ != this) return;
    body.field_ = nullptr;
    std::erase(bodies_, &body);
    std::erase(swept_order_, &body);
}

std::size_t DebrisField::awake_count() const {
    return std::size_t(std::count_if(bodies_.begin(), bodies_.end(),
                                     [](const DebrisBody* b) { return !b->sleeping(); }));
}

void DebrisField::add_explosion_force(float force, Vec3 position, float radius,
                                      float upwards_modifier, ForceMode mode) {
    for (DebrisBody* b : bodies_)
        b->add_explosion_force(force, position, radius, upwards_modifier, mode);
}

void DebrisField::step(float step_seconds, Vec3 gravity,
                       std::span<const DebrisObstacle> obstacles) {
    obstacle_boxes_.clear();
    for (const DebrisObstacle& o : obstacles)
        obstacle_boxes_.push_back({o.bounds.min(), o.bounds.max()});
    separate();
    for (DebrisBody* b : bodies_)
        if (!b->sleeping_) step_body(*b, step_seconds, gravity, obstacles);
}

const DebrisField::ParentSeen& DebrisField::see_parent(const GameObject* parent) {
    for (const ParentSeen& seen : parents_seen_)
        if (seen.parent == parent) return seen;
    const Mat4 matrix = parent->transform().local_to_world();
    bool moved = true;
    for (const ParentSeen& before : parents_seen_before_)
        if (before.parent == parent) moved = !DebrisBody::same_bits(before.matrix, matrix);
    parents_seen_.push_back({parent, matrix, moved});
    return parents_seen_.back();
}

void DebrisField::separate() {
    placed_.clear();
    std::swap(parents_seen_, parents_seen_before_);
    parents_seen_.clear();
    // Most bodies share a parent (a burst's container): it is looked at once for them.
    const GameObject* parent = nullptr;
    const ParentSeen* seen = nullptr;
    for (DebrisBody* b : swept_order_) {
        const GameObject* p = b->game_object().parent();
        if (p != parent) {
            parent = p;
            seen = p ? &see_parent(p) : nullptr;
        }
        // Every body of the field is looked at each step: a parent as it was at the last step
        // is as it was when its body was last read or written.
        if (!b->pose_known_ || p != b->written_parent_ || (seen && seen->moved) ||
            !b->object_as_written())
            b->read_pose(p, seen ? seen->matrix : Mat4(1.0f));
        const Vec3 at = b->position_;
        const float radius = b->step_radius_;
        placed_.push_back({at.x - radius, at.x + radius, at, radius, b->sleeping_, b->joined_, b});
    }
    // Sweep along x: only bodies whose spans overlap there are compared. Ties keep the joining
    // order, so the same bodies are always compared in the same order. The order of the last
    // step is nearly right (most bodies lie still or moved little), so an insertion sort from
    // it costs about one pass.
    const auto before = [](const Placed& a, const Placed& b) {
        return a.start < b.start || (!(b.start < a.start) && a.joined < b.joined);
    };
    for (std::size_t i = 1; i < placed_.size(); ++i) {
        if (!before(placed_[i], placed_[i - 1])) continue;
        const Placed moving = placed_[i];
        std::size_t j = i;
        for (; j > 0 && before(moving, placed_[j - 1]); --j) placed_[j] = placed_[j - 1];
        placed_[j] = moving;
    }
    const std::size_t n = placed_.size();
    for (std::size_t i = 0; i < n; ++i) swept_order_[i] = placed_[i].body;
    // Most pieces lie asleep in heaps, and two sleeping ones are never pushed apart: a sleeping
    // body looks only at the awake ones after it, in the same order as among all of them.
    next_awake_.resize(n + 1);
    next_awake_[n] = n;
    for (std::size_t i = n; i-- > 0;) next_awake_[i] = placed_[i].sleeping ? next_awake_[i + 1] : i;
    const auto part = [](const Placed& a, const Placed& b) {
        const Vec3 d = b.position - a.position;
        const float reach = a.radius + b.radius;
        const float distance_sq = glm::dot(d, d);
        if (distance_sq >= reach * reach) return;
        const float distance = std::sqrt(distance_sq);
        const Vec3 n = distance > 1e-6f ? d / distance : Vec3(0.0f, 1.0f, 0.0f);
        const float wa = a.sleeping ? 0.0f : 1.0f / a.body->mass_;
        const float wb = b.sleeping ? 0.0f : 1.0f / b.body->mass_;
        const float parting = glm::dot(b.body->velocity_ - a.body->velocity_, n);
        const float wanted = std::min((reach - distance) * kPartingRate, kMaxPartingSpeed);
        if (parting >= wanted) return;
        const float impulse = (wanted - parting) / (wa + wb);
        a.body->velocity_ -= n * (impulse * wa);
        b.body->velocity_ += n * (impulse * wb);
    };
    for (std::size_t i = 0; i < n; ++i) {
        const Placed& a = placed_[i];
        if (a.sleeping) {
            for (std::size_t j = next_awake_[i + 1]; j < n && placed_[j].start <= a.end;
                 j = next_awake_[j + 1])
                part(a, placed_[j]);
        } else {
            for (std::size_t j = i + 1; j < n && placed_[j].start <= a.end; ++j)
                part(a, placed_[j]);
        }
    }
}

void DebrisField::step_body(DebrisBody& b, float step, Vec3 gravity,
                            std::span<const DebrisObstacle> obstacles) {
    // As separate() took it, afresh where game code had moved the object.
    const Vec3 from = b.position_;
    const Quat from_rotation = b.rotation_;
    const Vec3 h = b.step_half_extents_;
    const float inverse_mass = 1.0f / b.mass_;
    // Only a torque or a contact needs it, and most steps have neither.
    const auto inverse_inertia = [&] {
        const Vec3 size_sq = h * h * 4.0f;
        return 12.0f / b.mass_ /
               Vec3(size_sq.y + size_sq.z, size_sq.x + size_sq.z, size_sq.x + size_sq.y);
    };

    // Forces of the step, as a rigid body takes them: drag first, then the pushes.
    b.angular_velocity_ *= 1.0f / (1.0f + kAngularDrag * step);
    if (b.use_gravity_) b.velocity_ += gravity * step;
    b.velocity_ += b.force_ * (inverse_mass * step);
    if (no_push(b.torque_)) {
        // What the turn below adds for no torque is +0 on each axis: only a -0 changes sign.
        b.angular_velocity_ += Vec3(0.0f);
    } else {
        const Vec3 local = glm::inverse(from_rotation) * b.torque_;
        b.angular_velocity_ += from_rotation * (local * inverse_inertia()) * step;
    }
    b.force_ = Vec3(0.0f);
    b.torque_ = Vec3(0.0f);

    Vec3 at = from + b.velocity_ * step;
    const Quat rotation = turned_by(from_rotation, b.angular_velocity_, step);

    // Contacts: each corner of the box against each obstacle near its path.
    const Vec3 reach(b.step_reach_);
    const Vec3 low = glm::min(from, at) - reach;
    const Vec3 high = glm::max(from, at) + reach;
    // Left unset: only the contacts found are filled in, and most steps find none.
    std::array<CornerContact, kMaxContacts> contacts;
    std::size_t count = 0;
    Vec3 push_out(0.0f);
    // The arms from the centre to the corners now, and the rotation's matrix, worked out once
    // for all the obstacles near, and only when there is one. The corners where they were are
    // the last step's arms from where the box was: worked out then, when that step had an
    // obstacle near too, which a piece bouncing or sliding on the ground always has.
    glm::mat3 r1(1.0f);
    std::array<Lanes, 8> arms;
    bool corners_known = false;
    for (std::size_t k = 0; k < obstacles.size(); ++k) {
        const ObstacleBox& box = obstacle_boxes_[k];
        if (!(low.x <= box.max.x && high.x >= box.min.x && low.y <= box.max.y &&
              high.y >= box.min.y && low.z <= box.max.z && high.z >= box.min.z))
            continue;
        if (!corners_known) {
            if (!b.arms_known_) {
                const std::array<Lanes, 8> were = box_arms(glm::mat3_cast(from_rotation), h);
                for (std::size_t i = 0; i < 8; ++i) b.arms_[i] = to_vec4(were[i]);
            }
            r1 = glm::mat3_cast(rotation);
            arms = box_arms(r1, h);
            corners_known = true;
        }
        const DebrisObstacle& o = obstacles[k];
        // Ground and walls mostly stand square to the world: their frame is the world's, moved.
        const bool square = o.rotation == identity_rotation();
        const Quat to_local = square ? identity_rotation() : glm::inverse(o.rotation);
        // Corners as offsets from the obstacle's centre, in its frame.
        const Lanes from_offset = lanes(from - o.center);
        const Lanes at_offset = lanes(at - o.center);
        const auto local = [&](Lanes offset) {
            return square ? offset : lanes(to_local * to_vec3(offset));
        };
        const Lanes half = lanes(o.half_extents);
        float deepest = 0.0f;
        Vec3 deepest_normal(0.0f);
        for (std::size_t corner = 0; corner < 8 && count < kMaxContacts; ++corner) {
            const Lanes arm = arms[corner];
            const Lanes local_from = local(from_offset + lanes(b.arms_[corner]));
            const Lanes local_now = local(at_offset + arm);
            if (stays_outside(local_from, local_now, half)) continue;
            CornerHit hit;
            if (!corner_hit(to_vec3(local_from), to_vec3(local_now), o.half_extents, hit)) continue;
            Vec3 local_normal(0.0f);
            local_normal[hit.axis] = hit.side;
            // Turning an axis by the identity gives the axis itself, bit for bit.
            const Vec3 normal = square ? local_normal : o.rotation * local_normal;
            contacts[count++] = {arm, lanes(normal)};
            if (hit.depth > deepest) {
                deepest = hit.depth;
                deepest_normal = normal;
            }
        }
        push_out += deepest_normal * std::max(deepest - kSlop, 0.0f);
    }
    b.arms_known_ = corners_known;
    if (corners_known)
        for (std::size_t i = 0; i < 8; ++i) b.arms_[i] = to_vec4(arms[i]);

    if (count > 0) {
        const ContactedBody body{b.velocity_, b.angular_velocity_, inverse_mass, inverse_inertia(),
                                 r1,          b.restitution_,      b.friction_};
        const std::span touching(contacts.data(), count);
        if (std::all_of(touching.begin(), touching.end(), [](const CornerContact& c) {
                const auto up = c.normal == Lanes{0.0f, 1.0f, 0.0f, 0.0f};
                return up[0] && up[1] && up[2];
            }))
            solve_contacts<UpNormal>(body, touching);
        else
            solve_contacts<AnyNormal>(body, touching);
        b.angular_velocity_ *= 1.0f / (1.0f + kContactSpinDrag * step);
        at += push_out;
    }

    b.write_pose(at, rotation);

    const bool resting = count >= std::size_t(kRestCorners) &&
                         glm::length(b.velocity_) < kRestSpeed &&
                         glm::length(b.angular_velocity_) < kRestSpin;
    b.rest_seconds_ = resting ? b.rest_seconds_ + step : 0.0f;
    if (b.rest_seconds_ >= kRestSeconds) b.sleep();
}

}  // namespace platform
