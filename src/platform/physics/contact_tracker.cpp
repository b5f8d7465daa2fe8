/*
 * Turns Bullet's contact manifolds into enter, stay and exit hooks on behaviours. collect()
 * compares the touching collider pairs with those in pairs_ and sorts out new touches, trigger
 * stays and exits; deliver() then runs the hooks and must come before the next collect(), which
 * clears those lists. collider_left(), collider_destroyed() and forget() take pairs out in between
 * or from within a hook, so deliver() looks each enter or stay up again in pairs_ before
 * announcing it. Only triggers get stays and exits; solid pairs report their enter alone.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>

#include "platform/core/behaviour.h"
#include "platform/core/contact_hooks.h"
#include "platform/core/game_object.h"
#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_records.h"
#include "platform/physics/rigid_body.h"

namespace platform::detail {

namespace {
// The smaller id takes the high 32 bits, so both orders give one key: ids 7 and 3 become 3 << 32 |
// 7 either way.
std::uint64_t pair_key(std::uint32_t a, std::uint32_t b) {
    return (std::uint64_t(std::min(a, b)) << 32) | std::max(a, b);
}

Vec3 velocity_of(const ColliderRecord& r) {
    return r.body ? r.body->velocity_at_step : Vec3(0.0f);
}

Collision seen_from_b(const Collision& from_a, Collider& a) {
    Collision c;
    c.collider = &a;
    c.game_object = &a.game_object();
    c.body = a.attached_body();
    c.relative_velocity = -from_a.relative_velocity;
    c.impulse = -from_a.impulse;
    c.contacts = from_a.contacts;
    for (ContactPoint& p : c.contacts) {
        p.normal = -p.normal;
        std::swap(p.this_collider, p.other_collider);
    }
    return c;
}
}  // namespace

ContactTracker::Side ContactTracker::side_of(const ColliderRecord& r) {
    Side s;
    s.collider = r.collider;
    s.id = r.id;
    if (r.body) {
        GameObject& body_object = r.body->body->game_object();
        // Left empty when the body sits on the collider's own object, or for_each_target() would
        // gather that object's behaviours twice.
        if (&body_object != &r.collider->game_object()) s.body_object = &body_object;
    }
    return s;
}

// The id must match as well, because a collider that left and joined again may have another
// record, and an old touch must not be reported for it.
bool ContactTracker::reporting(const Side& s) {
    return s.collider->record_ && s.collider->record_->id == s.id &&
           !s.collider->game_object().destroy_pending();
}

bool ContactTracker::heard(const Side& s, std::uint8_t hooks) {
    if (s.collider->game_object().contact_listeners() & hooks) return true;
    const GameObject* body_object = s.body_object.get();
    return body_object && (body_object->contact_listeners() & hooks);
}

template <typename F>
void ContactTracker::for_each_target(const Side& s, std::uint8_t hooks, F&& hook) {
    // A side with no behaviour overriding these hooks has nothing to run.
    if (!heard(s, hooks)) return;
    // Gathered first: a hook may add components to these objects. A hook may also end contacts,
    // whose exits come back here, so each depth has a list of its own, kept for its storage.
    if (target_depth_ == target_lists_.size()) target_lists_.emplace_back();
    std::vector<Behaviour*>& targets = target_lists_[target_depth_];
    targets.clear();
    auto gather = [&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* b = detail::component_cast<Behaviour>(c.get())) targets.push_back(b);
    };
    gather(s.collider->game_object());
    if (GameObject* body_object = s.body_object.get()) gather(*body_object);
    // Raises the depth while the hooks run and lowers it on every way out, exceptions included, so
    // a nested call takes the next list instead of clearing the one being walked.
    struct Depth {
        std::size_t& depth;
        explicit Depth(std::size_t& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    } const depth(target_depth_);
    for (Behaviour* b : targets) hook(*b);
}

ContactTracker::Pair* ContactTracker::find_pair(std::uint64_t key, int manifold) {
    const auto slot = static_cast<std::size_t>(manifold);
    if (slot < by_manifold_.size()) {
        // A manifold index can serve another pair later, hence the key test; the erasures_ stamp
        // must match too, so that a pointer remembered before an erasure is looked up afresh.
        const ManifoldPair& known = by_manifold_[slot];
        if (known.pair && known.key == key && known.erasures == erasures_) return known.pair;
    }
    auto it = pairs_.find(key);
    if (it == pairs_.end()) return nullptr;
    if (slot >= by_manifold_.size()) by_manifold_.resize(slot + 1);
    by_manifold_[slot] = {key, &it->second, erasures_};
    return &it->second;
}

// Calls fn(first, end) for each stretch of neighbouring points with equal child indices, since one
// manifold may hold points of several child shapes. Index pairs (0,0), (0,0), (0,1) give the runs
// [0, 2) and [2, 3); an empty manifold gives none.
template <typename F>
void ContactTracker::for_each_run(const btPersistentManifold& m, F&& fn) {
    const int n = m.getNumContacts();
    for (int first = 0; first < n;) {
        const int index0 = m.getContactPoint(first).m_index0;
        const int index1 = m.getContactPoint(first).m_index1;
        int end = first + 1;
        while (end < n && m.getContactPoint(end).m_index0 == index0 &&
               m.getContactPoint(end).m_index1 == index1)
            ++end;
        fn(first, end);
        first = end;
    }
}

bool ContactTracker::run_colliders(const btPersistentManifold& m, int first, ColliderRecord*& r0,
                                   ColliderRecord*& r1) {
    const btManifoldPoint& head = m.getContactPoint(first);
    r0 = collider_record_of(m.getBody0(), head.m_index0);
    r1 = collider_record_of(m.getBody1(), head.m_index1);
    return r0 && r1 && r0 != r1 && (r0->body || r1->body);
}

bool ContactTracker::run_touches(const btPersistentManifold& m, int first, int end, bool trigger) {
    // Triggers need a real overlap; solid shapes count within the contact offset.
    const float limit = trigger ? 0.0f : kContactOffset;
    for (int j = first; j < end; ++j)
        if (m.getContactPoint(j).getDistance() <= limit) return true;
    return false;
}

void ContactTracker::collect_run(const btPersistentManifold& m, int manifold, int first, int end) {
    ColliderRecord* r0 = nullptr;
    ColliderRecord* r1 = nullptr;
    if (!run_colliders(m, first, r0, r1)) return;
    const bool trigger = r0->trigger || r1->trigger;
    if (!run_touches(m, first, end, trigger)) return;
    const float limit = trigger ? 0.0f : kContactOffset;

    const std::uint64_t key = pair_key(r0->id, r1->id);
    if (Pair* known = find_pair(key, manifold)) {
        // A pair may come up in several runs. Counting it twice would break collect()'s comparison
        // with pairs_.size() and repeat its stay.
        if (known->seen != step_) {
            known->seen = step_;
            ++touched_again_;
            if (trigger) stays_.push_back(key);
        }
        return;
    }
    const bool zero_is_a = r0->id < r1->id;
    ColliderRecord& ra = zero_is_a ? *r0 : *r1;
    ColliderRecord& rb = zero_is_a ? *r1 : *r0;
    // The index holds a position, not a pointer, because new_touches_ can move its storage as it
    // grows. Later runs of the same pair add their points to the same entry.
    auto [slot, inserted] = new_index_.try_emplace(key, new_touches_.size());
    if (inserted) {
        NewTouch t;
        t.key = key;
        t.a = side_of(ra);
        t.b = side_of(rb);
        t.trigger = trigger;
        t.velocity_a = velocity_of(ra);
        t.velocity_b = velocity_of(rb);
        new_touches_.push_back(std::move(t));
    }
    if (trigger) return;
    NewTouch& t = new_touches_[slot->second];
    for (int j = first; j < end; ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        if (pt.getDistance() > limit) continue;
        // Bullet's normal points from body 1 towards body 0.
        const Vec3 normal_to_a = to_vec3(pt.m_normalWorldOnB) * (zero_is_a ? 1.0f : -1.0f);
        ContactPoint p;
        p.point = to_vec3((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        p.normal = normal_to_a;
        p.separation = pt.getDistance();
        p.this_collider = ra.collider;
        p.other_collider = rb.collider;
        t.points.push_back(p);
        // Sums the normal impulses only; Bullet keeps friction impulses separately in the point.
        t.impulse_on_a += normal_to_a * pt.getAppliedImpulse();
    }
}

void ContactTracker::collect(btDispatcher& dispatcher) {
    ++step_;
    touched_again_ = 0;
    new_touches_.clear();
    new_index_.clear();
    stays_.clear();
    exits_.clear();

    const int manifolds = dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
        for_each_run(m, [&](int first, int end) { collect_run(m, i, first, end); });
    }

    // Key order makes delivery independent of Bullet's manifold order. The positions in new_index_
    // no longer hold after this, so no run may be collected until it is cleared.
    std::sort(new_touches_.begin(), new_touches_.end(),
              [](const NewTouch& x, const NewTouch& y) { return x.key < y.key; });
    for (const NewTouch& t : new_touches_) {
        Pair& p = pairs_[t.key];
        p.a = t.a;
        p.b = t.b;
        p.trigger = t.trigger;
        p.seen = step_;
    }
    // Resting piles keep every pair from one step to the next: then nothing has ended.
    if (touched_again_ + new_touches_.size() == pairs_.size()) return;
    // With 10 old pairs, 8 touched again and 1 new, 9 stands against 11 stored pairs, so two have
    // ended and the walk is needed.
    std::vector<std::uint64_t> ended;
    for (auto& [key, p] : pairs_)
        if (p.seen != step_) ended.push_back(key);
    std::sort(ended.begin(), ended.end());
    for (std::uint64_t key : ended) {
        auto it = pairs_.find(key);
        // An unannounced trigger pair had no enter, so it gets no exit; solid pairs end silently.
        if (it->second.trigger && it->second.announced)
            exits_.push_back({it->second.a, it->second.b});
        pairs_.erase(it);
        pairs_erased();
    }
}

// Records touches already present in a manifold as announced, so they get no enter, while triggers
// among them can still report stays and exits.
void ContactTracker::seed(const btPersistentManifold& m) {
    for_each_run(m, [&](int first, int end) {
        ColliderRecord* r0 = nullptr;
        ColliderRecord* r1 = nullptr;
        if (!run_colliders(m, first, r0, r1)) return;
        // A collider that joined in this step or later is left for collect() to find as a new
        // touch, with its enter.
        if (r0->joined_step >= step_ || r1->joined_step >= step_) return;
        const bool trigger = r0->trigger || r1->trigger;
        if (!run_touches(m, first, end, trigger)) return;
        const std::uint64_t key = pair_key(r0->id, r1->id);
        if (pairs_.count(key)) return;
        const bool zero_is_a = r0->id < r1->id;
        Pair& p = pairs_[key];
        p.a = side_of(zero_is_a ? *r0 : *r1);
        p.b = side_of(zero_is_a ? *r1 : *r0);
        p.trigger = trigger;
        p.announced = true;
        p.seen = step_;
    });
}

// Makes no reporting() check, so a collider that was switched off still gets and causes its exits.
// Both colliders must be alive.
void ContactTracker::deliver_exit(const Side& a, const Side& b) {
    constexpr std::uint8_t kTrigger = Behaviour::kTriggerHooks;
    for_each_target(a, kTrigger, [&](Behaviour& h) { ContactHooks::trigger_exit(h, *b.collider); });
    for_each_target(b, kTrigger, [&](Behaviour& h) { ContactHooks::trigger_exit(h, *a.collider); });
}

void ContactTracker::deliver_enter(const NewTouch& t) {
    if (t.trigger) {
        constexpr std::uint8_t kTrigger = Behaviour::kTriggerHooks;
        for_each_target(t.a, kTrigger,
                        [&](Behaviour& h) { ContactHooks::trigger_enter(h, *t.b.collider); });
        for_each_target(t.b, kTrigger,
                        [&](Behaviour& h) { ContactHooks::trigger_enter(h, *t.a.collider); });
        return;
    }
    constexpr std::uint8_t kCollision = Behaviour::kCollisionHooks;
    if (!heard(t.a, kCollision) && !heard(t.b, kCollision)) return;
    Collision for_a;
    for_a.collider = t.b.collider;
    for_a.game_object = &t.b.collider->game_object();
    for_a.body = t.b.collider->attached_body();
    for_a.contacts = t.points;
    // If a moves at 3 along x and b is static, a is told -3 and b, through seen_from_b(), +3.
    for_a.relative_velocity = t.velocity_b - t.velocity_a;
    for_a.impulse = t.impulse_on_a;
    // Built before any hook runs, since a hook on side a may change or remove what it reads.
    const Collision for_b = seen_from_b(for_a, *t.a.collider);
    for_each_target(t.a, kCollision,
                    [&](Behaviour& h) { ContactHooks::collision_enter(h, for_a); });
    if (reporting(t.b) && reporting(t.a))
        for_each_target(t.b, kCollision,
                        [&](Behaviour& h) { ContactHooks::collision_enter(h, for_b); });
}

void ContactTracker::deliver() {
    // Exits first: a collider switched off and on again between two steps leaves, then enters.
    const std::vector<Exit> pending = std::move(pending_exits_);
    // The loop walks a local list because collider_left(), if called from a hook, appends to
    // pending_exits_; such exits wait for the next deliver().
    pending_exits_.clear();
    for (const Exit& e : pending) deliver_exit(e.a, e.b);
    for (const Exit& e : exits_) deliver_exit(e.a, e.b);
    exits_.clear();

    for (const NewTouch& t : new_touches_) {
        auto it = pairs_.find(t.key);
        if (it == pairs_.end() || !reporting(t.a) || !reporting(t.b)) continue;
        // Set before the hooks so that a trigger pair ended by its own enter hook still gets its
        // exit.
        it->second.announced = true;
        deliver_enter(t);
    }
    for (std::uint64_t key : stays_) {
        auto it = pairs_.find(key);
        if (it == pairs_.end() || !it->second.announced) continue;
        // Copied because a hook may erase the pair and leave the iterator dangling.
        const Side a = it->second.a, b = it->second.b;
        if (!reporting(a) || !reporting(b)) continue;
        constexpr std::uint8_t kTrigger = Behaviour::kTriggerHooks;
        for_each_target(a, kTrigger,
                        [&](Behaviour& h) { ContactHooks::trigger_stay(h, *b.collider); });
        if (reporting(a) && reporting(b))
            for_each_target(b, kTrigger,
                            [&](Behaviour& h) { ContactHooks::trigger_stay(h, *a.collider); });
    }
    new_touches_.clear();
    stays_.clear();
}

// Ends the pairs of one registration of a collider. Trigger exits are queued for deliver(), so no
// hook runs during the removal; matching the id too spares pairs made under another registration.
void ContactTracker::collider_left(const ColliderRecord& record) {
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        const bool mine = (p.a.collider == record.collider && p.a.id == record.id) ||
                          (p.b.collider == record.collider && p.b.id == record.id);
        if (!mine) {
            ++it;
            continue;
        }
        if (p.trigger && p.announced) pending_exits_.push_back({p.a, p.b});
        it = pairs_.erase(it);
        pairs_erased();
    }
}

// Unlike collider_left(), runs the exits at once, including those still pending, because the
// collider will not be there for the next deliver().
void ContactTracker::collider_destroyed(const Collider& collider) {
    auto involves = [&](const Side& a, const Side& b) {
        return a.collider == &collider || b.collider == &collider;
    };
    // Gathered first and delivered last: hooks may change pairs_ and pending_exits_, which would
    // upset the loops below.
    std::vector<Exit> now;
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        if (involves(it->second.a, it->second.b)) {
            if (it->second.trigger && it->second.announced)
                now.push_back({it->second.a, it->second.b});
            it = pairs_.erase(it);
            pairs_erased();
        } else {
            ++it;
        }
    }
    for (auto it = pending_exits_.begin(); it != pending_exits_.end();) {
        if (involves(it->a, it->b)) {
            now.push_back(*it);
            it = pending_exits_.erase(it);
        } else {
            ++it;
        }
    }
    // Entries are marked, not erased, so a deliver() loop going through this list keeps its place.
    for (auto& t : new_touches_)
        if (involves(t.a, t.b)) t.a.id = t.b.id = 0;  // never delivered
    // The destroyed side's own behaviours are going too; the hooks skip them.
    for (const Exit& e : now) deliver_exit(e.a, e.b);
}

// Drops the collider's pairs and queued exits without running a hook, so the other side hears
// nothing.
void ContactTracker::forget(const Collider& collider) {
    auto involves = [&](const Side& a, const Side& b) {
        return a.collider == &collider || b.collider == &collider;
    };
    if (std::erase_if(pairs_, [&](const auto& kv) { return involves(kv.second.a, kv.second.b); }))
        pairs_erased();
    std::erase_if(pending_exits_, [&](const Exit& e) { return involves(e.a, e.b); });
    std::erase_if(exits_, [&](const Exit& e) { return involves(e.a, e.b); });
    for (auto& t : new_touches_)
        if (involves(t.a, t.b)) t.a.id = t.b.id = 0;
}

}  // namespace platform::detail
