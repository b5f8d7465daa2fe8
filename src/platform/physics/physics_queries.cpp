// Ray casts and sphere overlaps against the world as of the last step.

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/log/log.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

namespace platform {

using detail::BodyRecord;
using detail::ColliderRecord;

namespace {

// Decides which Bullet objects a ray may test at all. A collider's own object passes unless it is
// a trigger and triggers are left out. A body's object passes only once it has built parts, since
// without them no collider could be reported for a hit.
bool wanted(const btCollisionObject* o, bool include_triggers) {
    if (o->getUserIndex() == detail::kColliderObject)
        return include_triggers ||
               !static_cast<const ColliderRecord*>(o->getUserPointer())->trigger;
    const BodyRecord* b = detail::body_record_of(o);
    return b && !b->built_parts.empty();
}

// Gathers hits during one Bullet ray test. With `all` set, each reported hit is kept and the ray
// stays at full length; otherwise each hit shortens the ray, so what lies farther can be skipped.
struct RayCollector : btCollisionWorld::RayResultCallback {
    struct Hit {
        ColliderRecord* record;
        float fraction;
        btVector3 normal;
    };
    bool include_triggers = true;
    bool all = false;
    std::vector<Hit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return wanted(static_cast<const btCollisionObject*>(proxy->m_clientObject),
                      include_triggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normal_in_world) override {
        // A compound reports which of its children was hit as the "triangle" index.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Null when the part that was hit has left its body since the last build: its entry in
        // `built_parts` is blanked until the rebuild. Such a hit is dropped and the ray goes on
        // with its length unchanged.
        ColliderRecord* record = detail::collider_record_of(r.m_collisionObject, child);
        if (!record) return m_closestHitFraction;
        const btVector3 normal =
            normal_in_world
                ? r.m_hitNormalLocal
                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({record, float(r.m_hitFraction), normal});
        m_collisionObject = r.m_collisionObject;
        // The returned fraction is where Bullet clips the rest of the test. After a hit at 0.4, a
        // nearest-only ray looks no farther than 0.4; with `all` it stays at the full 1.0.
        if (!all) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return m_closestHitFraction;
    }
};

struct AabbCollector : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*> objects;
    bool process(const btBroadphaseProxy* proxy) override {
        objects.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// A ray with a direction and some length; a zero direction is a fault of the caller's.
bool castable(Vec3 direction, float max_distance) {
    // Written as a negated greater-than so that a direction with NaN in it is refused too, as NaN
    // fails every comparison. A `max_distance` of zero, below zero or NaN gives no hits and logs
    // nothing.
    if (!(glm::length(direction) > math::normalize_epsilon)) {
        Log::error("PhysicsWorld: a ray cast needs a direction that is not zero");
        return false;
    }
    return max_distance > 0.0f;
}

}  // namespace

// Flushing comes first because a rebuilt body marks the bounding boxes stale; checked the other
// way round, the query would run against the boxes from before the rebuild.
void PhysicsWorld::prepare_queries() {
    flush();
    if (aabbs_stale_) {
        bt_->world.updateAabbs();
        aabbs_stale_ = false;
    }
}

std::vector<RaycastHit> PhysicsWorld::cast(Vec3 origin, Vec3 direction, float max_distance,
                                           bool include_triggers, bool all) {
    // Checked ahead of the flush, so a ray that cannot be cast costs no rebuild and its error is
    // logged once.
    if (!castable(direction, max_distance)) return {};
    // Colliders made or changed since the last step are brought in first, so the game's queries
    // see them at once.
    prepare_queries();
    return cast_as_is(origin, direction, max_distance, include_triggers, all);
}

// Casts against Bullet's objects as they stand, with no flush, which is what lets it be const.
// Changes still waiting in the dirty lists are not seen here.
std::vector<RaycastHit> PhysicsWorld::cast_as_is(Vec3 origin, Vec3 direction, float max_distance,
                                                 bool include_triggers, bool all) const {
    if (!castable(direction, max_distance)) return {};
    const Vec3 dir = direction / glm::length(direction);
    // Bullet needs a finite ray: stop it just past the far corner of everything in the world,
    // which keeps the hit fractions precise as well.
    btVector3 lo, hi;
    bt_->broadphase.getBroadphaseAabb(lo, hi);
    float reach = 1.0f;
    // The three bits of `corner` pick high or low per axis: 5 is binary 101, so high x, low y,
    // high z. With a world from -10 to 10 on each axis and the origin at its middle, the corners
    // are 17.32 away and `reach` becomes 18.32, so even an infinite `max_distance` gives a finite
    // ray.
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 c((corner & 1) ? hi.x() : lo.x(), (corner & 2) ? hi.y() : lo.y(),
                     (corner & 4) ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(c - origin) + 1.0f);
    }
    const float length = std::min(max_distance, reach);
    const Vec3 end = origin + dir * length;

    RayCollector collector;
    collector.include_triggers = include_triggers;
    collector.all = all;
    bt_->world.rayTest(to_bt(origin), to_bt(end), collector);

    std::vector<RaycastHit> hits;
    hits.reserve(collector.hits.size());
    for (const auto& h : collector.hits) {
        RaycastHit hit;
        hit.collider = h.record->collider;
        hit.game_object = &h.record->collider->game_object();
        // Fractions are of the shortened ray, so they scale by `length` and not by `max_distance`:
        // 0.5 on a ray cut to 18.32 is 9.16.
        hit.distance = h.fraction * length;
        hit.point = origin + dir * hit.distance;
        hit.normal = math::normalized(to_vec3(h.normal));
        hits.push_back(hit);
    }
    // Bullet reports hits in the order its tree is walked, not by distance. A nearest-only cast
    // may also have collected several, each found before a closer one, so the sort has to come
    // before the cut to one.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float max_distance,
                                                bool include_triggers) {
    std::vector<RaycastHit> hits = cast(origin, direction, max_distance, include_triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::raycast_all(Vec3 origin, Vec3 direction, float max_distance,
                                                  bool include_triggers) {
    return cast(origin, direction, max_distance, include_triggers, true);
}

std::vector<RaycastHit> PhysicsWorld::raycast_all_as_stepped(Vec3 origin, Vec3 direction,
                                                             float max_distance,
                                                             bool include_triggers) const {
    return cast_as_is(origin, direction, max_distance, include_triggers, true);
}

// Works in two passes: the broadphase gives the objects whose boxes touch the cube around the
// sphere, then each collider's closest point is measured against the radius. A radius of zero is
// allowed and finds colliders that contain or touch the point.
std::vector<Collider*> PhysicsWorld::overlap_sphere(Vec3 center, float radius,
                                                    bool include_triggers) {
    if (!(radius >= 0.0f)) {
        Log::error("PhysicsWorld: overlap_sphere needs a radius of zero or more");
        return {};
    }
    prepare_queries();
    AabbCollector candidates;
    bt_->broadphase.aabbTest(to_bt(center - Vec3(radius)), to_bt(center + Vec3(radius)),
                             candidates);

    std::vector<ColliderRecord*> found;
    auto test = [&](ColliderRecord* r) {
        // Null stands for a part that left its body after the last build.
        if (!r || (r->trigger && !include_triggers)) return;
        const Vec3 nearest = r->collider->closest_point(center);
        if (glm::length(nearest - center) <= radius) found.push_back(r);
    };
    // A body is one broadphase object for all its solid parts, so each part is measured by itself;
    // one part in reach does not bring in the others.
    for (const btCollisionObject* o : candidates.objects) {
        if (o->getUserIndex() == detail::kColliderObject)
            test(static_cast<ColliderRecord*>(o->getUserPointer()));
        else if (BodyRecord* b = detail::body_record_of(o))
            for (ColliderRecord* p : b->built_parts) test(p);
    }
    // Ordering by registration serial makes the result independent of how the broadphase tree
    // happens to be arranged.
    std::sort(found.begin(), found.end(),
              [](const ColliderRecord* a, const ColliderRecord* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    out.reserve(found.size());
    for (ColliderRecord* r : found) out.push_back(r->collider);
    return out;
}

}  // namespace platform
