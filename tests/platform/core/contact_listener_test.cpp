// Which contact hooks an object's behaviours listen for, as the physics reads it to leave out
// contacts that nobody hears.

#include <gtest/gtest.h>

#include <cstdint>

#include "scene_fixture.h"

namespace platform::testing {
namespace {

class Quiet : public Cloneable<Quiet, Behaviour> {
  protected:
    void on_update() override {}
};

class HearsExits : public Cloneable<HearsExits, Behaviour> {
  protected:
    void on_trigger_exit(Collider&) override {}
};

class HearsHits : public Cloneable<HearsHits, Behaviour> {
  private:
    void on_collision_enter(const Collision&) override {}
};

// Listens through the class it derives from.
class HearsHitsToo : public Cloneable<HearsHitsToo, HearsHits> {};

// Made without Cloneable of its own: the engine cannot tell what it overrides.
class Opaque : public Quiet {
  public:
    std::unique_ptr<Component> clone() const override { return std::make_unique<Opaque>(*this); }
};

struct ListenerCase {
    const char* name;
    std::uint8_t (*add)(GameObject&);
    std::uint8_t expected;
};

template <typename T>
std::uint8_t add_one(GameObject& o) {
    return o.add_component<T>().contact_hooks();
}

TEST_F(SceneTest, AnObjectListensForTheContactHooksItsBehavioursOverride) {
    const ListenerCase cases[] = {
        {"quiet", add_one<Quiet>, 0},
        {"exits", add_one<HearsExits>, Behaviour::kTriggerHooks},
        {"hits", add_one<HearsHits>, Behaviour::kCollisionHooks},
        {"hits too", add_one<HearsHitsToo>, Behaviour::kCollisionHooks},
        {"opaque", add_one<Opaque>, Behaviour::kAllContactHooks},
    };
    for (const ListenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& o = scene_.create(c.name);
        EXPECT_EQ(c.add(o), c.expected);
        EXPECT_EQ(o.contact_listeners(), c.expected);
        // A copy listens as its template does.
        EXPECT_EQ(scene_.spawn(o).contact_listeners(), c.expected);
    }
}

TEST_F(SceneTest, AnObjectStopsListeningWhenItsListenerIsRemovedAtTheFrameEnd) {
    GameObject& o = scene_.create("o");
    o.add_component<Quiet>();
    HearsExits& exits = o.add_component<HearsExits>();
    o.add_component<HearsHits>();
    const std::uint64_t version = scene_.contact_listener_version();
    scene_.destroy(exits);
    EXPECT_EQ(o.contact_listeners(), Behaviour::kAllContactHooks) << "until the frame ends";
    frames(1);
    EXPECT_EQ(o.contact_listeners(), Behaviour::kCollisionHooks);
    EXPECT_NE(scene_.contact_listener_version(), version);
}

}  // namespace
}  // namespace platform::testing
