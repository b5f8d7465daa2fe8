/*
 * Pins the order in which one scene step calls hooks, routines and tweens, and how that order
 * follows changes to the object tree. Behaviours write a line to a shared journal from each hook;
 * a test clears it, steps the scene and compares the whole list. The clears matter, because adding
 * or enabling a behaviour in an active object writes lines at once, before any step. The last
 * tests count physics steps and check scaled against unscaled time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_manager.h"
#include "scene_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Records the point in the frame at which routines and tweens run, beside the hooks.
class FrameProbe : public Cloneable<FrameProbe, Recorder> {
  public:
    using Cloneable::Cloneable;

  protected:
    void on_first_frame() override {
        note("first");
        // The routine runs up to its first co_await inside this call, so it notes nothing in the
        // frame that starts it.
        start_routine(watch());
        float value = 0.0f;
        // The getter keeps its own copy of value, since the local is gone once this hook returns.
        // The setter ignores the number it is given and just marks when the tween ran.
        scene().tweens().to(
            TweenTarget(this), [value] { return value; }, [this](float) { note("tween"); }, 1.0f,
            10.0f);
    }
    Routine watch() {
        for (;;) {
            co_await NextFrame{};
            note("routine");
        }
    }
};

TEST_F(SceneTest, HooksRunInFrameOrder) {
    GameObject& o = scene_.create("probe");
    o.add_component<FrameProbe>(&journal, "p");
    EXPECT_THAT(journal, ElementsAre("p:created", "p:enabled"));
    journal.clear();

    scene_.step(0.02f);  // one physics step
    EXPECT_THAT(journal, ElementsAre("p:first", "p:physics", "p:update", "p:tween", "p:after"));
    journal.clear();
    scene_.step(0.02f);
    // The first-frame hook is not repeated, and the routine, now past its first wait, resumes
    // between the update hook and the tweens.
    EXPECT_THAT(journal, ElementsAre("p:physics", "p:update", "p:routine", "p:tween", "p:after"));
}

TEST_F(SceneTest, ParentsBeforeChildrenAndBehavioursInOrderAdded) {
    GameObject& a = scene_.create("a");
    GameObject& b = scene_.create("b");
    GameObject& a_child = scene_.create("a1", &a);
    a_child.add_component<Recorder>(&journal, "a1");
    b.add_component<Recorder>(&journal, "b");
    a.add_component<Recorder>(&journal, "a-first");
    a.add_component<Recorder>(&journal, "a-second");
    journal.clear();
    // A step of zero length moves no game time, so no physics entries appear in the list below.
    scene_.step(0.0f);
    // One phase finishes for the whole scene before the next begins. Within a phase the tree
    // decides: a1 comes before b because its parent a does, although b was created earlier than
    // a1.
    EXPECT_THAT(journal, ElementsAre("a-first:first", "a-second:first", "a1:first", "b:first",
                                     "a-first:update", "a-second:update", "a1:update", "b:update",
                                     "a-first:after", "a-second:after", "a1:after", "b:after"));
}

TEST_F(SceneTest, HookOrderFollowsEachChangeToTheTreeFrameAfterFrame) {
    GameObject& a = scene_.create("a");
    GameObject& b = scene_.create("b");
    GameObject& c = scene_.create("c");
    a.add_component<Recorder>(&journal, "a");
    b.add_component<Recorder>(&journal, "b");
    scene_.create("b1", &b).add_component<Recorder>(&journal, "b1");
    const auto updates = [&] {
        // Drops the created and enabled lines written by the change just made, so that the step's
        // own lines are what gets filtered. The 7 cut off below is the length of ":update".
        journal.clear();
        scene_.step(0.0f);
        std::vector<std::string> out;
        for (const std::string& line : journal)
            if (line.ends_with(":update")) out.push_back(line.substr(0, line.size() - 7));
        return out;
    };
    EXPECT_THAT(updates(), ElementsAre("a", "b", "b1"));
    // Each change lands in one part of the tree; the parts left alone keep their places.
    scene_.create("a2", &a).add_component<Recorder>(&journal, "a2");
    EXPECT_THAT(updates(), ElementsAre("a", "a2", "b", "b1"));
    // c has been in the scene from the start, but it shows up in the order once it has a
    // behaviour.
    c.add_component<Recorder>(&journal, "c");
    EXPECT_THAT(updates(), ElementsAre("a", "a2", "b", "b1", "c"));
    // b takes b1 with it, and both now follow their new parent c instead of standing before it.
    b.set_parent(&c);
    EXPECT_THAT(updates(), ElementsAre("a", "a2", "c", "b", "b1"));
    a.set_active(false);
    EXPECT_THAT(updates(), ElementsAre("c", "b", "b1"));
    // Reactivated, a and a2 return to their old place at the front. Destroying just b's Recorder
    // takes b out of the very next step, while b1 stays because its object and behaviour are
    // untouched.
    a.set_active(true);
    scene_.destroy(*b.get_component<Recorder>());
    EXPECT_THAT(updates(), ElementsAre("a", "a2", "c", "b1"));
}

// Only updates: a behaviour that overrides one per-frame hook and none of the others.
class UpdateOnly : public Cloneable<UpdateOnly, Behaviour> {
  public:
    std::vector<std::string>* journal = nullptr;

  protected:
    void on_update() override { journal->push_back("u:update"); }
};

TEST_F(SceneTest, ABehaviourEnabledLateGetsItsFirstFrameOnceAndEveryHookInOrder) {
    GameObject& o = scene_.create("o");
    o.add_component<UpdateOnly>().journal = &journal;
    auto& late = o.add_component<Recorder>(&journal, "late");
    // Disabled before any frame has run, so its first-frame hook is still owed when it is enabled
    // later.
    late.set_enabled(false);
    auto& early = o.add_component<Recorder>(&journal, "early");
    scene_.step(0.02f);
    scene_.step(0.02f);  // a frame with nothing new: the scene's order is not built again
    journal.clear();
    late.set_enabled(true);
    scene_.step(0.02f);
    // Although enabled last, late runs before early in each phase, since its place comes from the
    // order in which the behaviours were added. UpdateOnly appears in the update phase alone.
    EXPECT_THAT(journal, ElementsAre("late:enabled", "late:first", "late:physics", "early:physics",
                                     "u:update", "late:update", "early:update", "late:after",
                                     "early:after"));
    // Disabled and enabled again: no second first frame, and its place in the order is kept.
    early.set_enabled(false);
    // This step runs with early disabled; its lines are cleared so that the list below starts at
    // the enabling.
    scene_.step(0.02f);
    journal.clear();
    early.set_enabled(true);
    scene_.step(0.02f);
    EXPECT_THAT(journal, ElementsAre("early:enabled", "late:physics", "early:physics", "u:update",
                                     "late:update", "early:update", "late:after", "early:after"));
}

// Spawns a copy of a template from its every-frame hook, once.
class Spawner : public Cloneable<Spawner, Behaviour> {
  public:
    GameObject* original = nullptr;
    bool done = false;

  protected:
    void on_update() override {
        // Without this guard each frame would spawn another copy, and the second step of the test
        // would show created and enabled lines again.
        if (done) return;
        done = true;
        scene().spawn(*original);
    }
};

TEST_F(SceneTest, SpawnedDuringFrameGetsFirstFrameAtStartOfNext) {
    GameObject& tmpl = scene_.create_template("enemy");
    tmpl.add_component<Recorder>(&journal, "copy");
    // The template has to be set before the first step, because the spawner dereferences it in its
    // first update.
    scene_.create("spawner").add_component<Spawner>().original = &tmpl;
    EXPECT_TRUE(journal.empty()) << "templates get no hooks";

    scene_.step(0.02f);
    // created and enabled before spawn() returned; nothing more in the frame it appeared in.
    EXPECT_THAT(journal, ElementsAre("copy:created", "copy:enabled"));
    journal.clear();
    scene_.step(0.02f);
    EXPECT_THAT(journal, ElementsAre("copy:first", "copy:physics", "copy:update", "copy:after"));
}

TEST_F(SceneTest, PhysicsStepsFollowAccumulatedGameTime) {
    struct Counter : Cloneable<Counter, Behaviour> {
        int steps = 0;
        float seen_dt = 0.0f;
        void on_physics_step() override {
            ++steps;
            // Read inside the hook, where delta_time() gives the length of the physics step and
            // not that of the frame.
            seen_dt = time().delta_time();
        }
    };
    auto& c = scene_.create("c").add_component<Counter>();
    // 60 frames of 1/60 s make 1 s, and 1 s / 0.02 s gives 50 steps, so some frames run no physics
    // step at all.
    frames(60, 1.0f / 60.0f);  // one second
    EXPECT_EQ(c.steps, 50);
    EXPECT_FLOAT_EQ(c.seen_dt, 0.02f);

    scene_.time().set_time_scale(0.0f);
    frames(30);
    EXPECT_EQ(c.steps, 50) << "no physics steps while the time scale is 0";

    scene_.time().set_time_scale(1.0f);
    scene_.step(5.0f);  // a stall is capped at a third of a second
    // Just the game's delta is capped; the unscaled one still reports the full 5 s.
    EXPECT_FLOAT_EQ(scene_.time().delta_time(), Time::kMaxFrameTime);
    EXPECT_FLOAT_EQ(scene_.time().unscaled_delta_time(), 5.0f);
    // A third of a second holds 16 whole steps of 0.02 s (0.32 s), with the remainder too short
    // for a seventeenth.
    EXPECT_EQ(c.steps, 50 + 16);
}

TEST_F(SceneTest, TimeScaleScalesFrameTimeButNotRealTime) {
    scene_.time().set_time_scale(0.5f);
    // Ten frames of 0.1 s are 1 s of real time and, at half speed, 0.5 s of game time.
    frames(10, 0.1f);
    EXPECT_NEAR(scene_.time().time(), 0.5, 1e-6);
    EXPECT_NEAR(scene_.time().unscaled_time(), 1.0, 1e-6);
    // A negative scale is clamped to 0, so game time can stand still but not run backwards.
    scene_.time().set_time_scale(-3.0f);
    EXPECT_EQ(scene_.time().time_scale(), 0.0f);
}

}  // namespace
}  // namespace platform::testing
