/*
 * Tests how routines start, wait, stop and fail. Each routine adds a word to the runner's steps as
 * it passes a point, and the tests compare those words, or the number of live routines, after a
 * set number of frames. Starting a routine runs it at once up to its first co_await; later parts
 * run from the scene's frames.
 */
#include <gtest/gtest.h>

#include "scene_fixture.h"

namespace platform::testing {
namespace {

class Runner : public Cloneable<Runner, Behaviour> {
  public:
    std::vector<std::string> steps;
    // No frame has this number, so a routine that never resumed cannot pass for one that did.
    int64_t resumed_frame = -1;

    Routine game_wait(float s) {
        steps.push_back("begin");
        co_await WaitForSeconds{s};
        resumed_frame = time().frame_count();
        steps.push_back("end");
    }
    Routine real_wait(float s) {
        co_await WaitForSecondsRealtime{s};
        steps.push_back("real");
    }
    Routine ticker() {
        for (;;) {
            co_await NextFrame{};
            steps.push_back("tick");
        }
    }
    Routine parent() {
        steps.push_back("parent");
        co_await game_wait(0.1f);
        steps.push_back("parent-after");
    }
    Routine faulty() {
        co_await NextFrame{};
        Ref<GameObject> nothing;
        // Using the unset reference raises an error, so the line after it is not reached and the
        // routine ends.
        nothing->set_active(false);
        steps.push_back("unreachable");
    }
};

class RoutineTest : public SceneTest {
  protected:
    // Must stay above r_, whose initialiser uses it, because members are built in the order they
    // are declared.
    GameObject& obj_ = scene_.create("runner");
    Runner& r_ = obj_.add_component<Runner>();
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndWaitCountsFrames) {
    r_.start_routine(r_.game_wait(1.0f));
    EXPECT_EQ(r_.steps, std::vector<std::string>{"begin"});
    frames(59);
    EXPECT_EQ(r_.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(r_.resumed_frame, 60) << "resumes in the first frame at which 1 s has passed";
}

TEST_F(RoutineTest, WaitOfZeroResumesNextFrame) {
    frames(3);
    // Started after frame 3, so even a wait of zero gives up its turn and resumes in frame 4.
    r_.start_routine(r_.game_wait(0.0f));
    EXPECT_EQ(r_.steps.size(), 1u);
    frames(1);
    EXPECT_EQ(r_.resumed_frame, 4);
}

TEST_F(RoutineTest, GameWaitStandsStillAtTimeScaleZeroRealWaitDoesNot) {
    scene_.time().set_time_scale(0.0f);
    r_.start_routine(r_.game_wait(0.5f));
    r_.start_routine(r_.real_wait(0.5f));
    // These frames add up to 1 s of real time but no game time, so just the real wait ends.
    frames(60);
    EXPECT_EQ(r_.steps, (std::vector<std::string>{"begin", "real"}));
    scene_.time().set_time_scale(1.0f);
    frames(31);
    EXPECT_EQ(r_.steps.back(), "end");
}

TEST_F(RoutineTest, DeactivationAndDestroyStopDisablingDoesNot) {
    // ticker waits before its first word, so two frames give two ticks and starting gives none.
    r_.start_routine(r_.ticker());
    frames(2);
    EXPECT_EQ(r_.steps.size(), 2u);
    r_.set_enabled(false);
    frames(2);
    EXPECT_EQ(r_.steps.size(), 4u) << "disabling alone does not stop routines";
    r_.set_enabled(true);
    // Deactivating the object ends the routine for good, unlike disabling the behaviour above.
    obj_.set_active(false);
    frames(2);
    EXPECT_EQ(r_.steps.size(), 4u);
    obj_.set_active(true);
    EXPECT_EQ(scene_.routines().count(), 0u) << "reactivation does not restart them";

    r_.start_routine(r_.ticker());
    scene_.destroy(obj_);
    frames(1);
    EXPECT_EQ(scene_.routines().count(), 0u);
}

TEST_F(RoutineTest, StopByHandleByNameAndAll) {
    RoutineHandle a = r_.start_routine(r_.ticker(), "a");
    r_.start_routine(r_.ticker(), "b");
    r_.start_routine(r_.ticker(), "b");
    r_.start_routine(r_.ticker());
    EXPECT_EQ(scene_.routines().count(), 4u);
    r_.stop_routine(a);
    r_.stop_routine(a);  // twice is harmless
    EXPECT_EQ(scene_.routines().count(), 3u);
    // Stops both routines named "b" and leaves the unnamed one.
    r_.stop_routine("b");
    EXPECT_EQ(scene_.routines().count(), 1u);
    r_.stop_all_routines();
    EXPECT_EQ(scene_.routines().count(), 0u);
    frames(2);
    // None of the four got past its first wait, so a stopped routine leaves no late tick behind.
    EXPECT_TRUE(r_.steps.empty());
}

TEST_F(RoutineTest, AwaitingAChildRoutineWaitsForItsEnd) {
    r_.start_routine(r_.parent());
    EXPECT_EQ(r_.steps, (std::vector<std::string>{"parent", "begin"}));
    // Six frames cover the child's 0.1 s. The parent is not resumed in the frame in which the
    // child ends but in the one after.
    frames(6);
    EXPECT_EQ(r_.steps, (std::vector<std::string>{"parent", "begin", "end"}));
    frames(1);
    EXPECT_EQ(r_.steps.back(), "parent-after");
}

TEST_F(RoutineTest, ErrorInRoutineIsLoggedAndEndsOnlyThatRoutine) {
    r_.start_routine(r_.faulty(), "faulty");
    r_.start_routine(r_.ticker());
    // faulty fails in the first of these frames, and the ticker still ticks in both.
    frames(2);
    EXPECT_EQ(errors("Runner: routine 'faulty' stopped"), 1);
    EXPECT_EQ(scene_.routines().count(), 1u);
    EXPECT_EQ(std::count(r_.steps.begin(), r_.steps.end(), "tick"), 2);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
    obj_.set_active(false);
    // A refused start returns a handle that tests false, and logs an error instead of throwing.
    EXPECT_FALSE(r_.start_routine(r_.ticker()));
    EXPECT_EQ(errors("inactive"), 1);
}

}  // namespace
}  // namespace platform::testing
