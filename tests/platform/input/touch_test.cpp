/*
 * Checks the life of a touch in Input, from queued or scripted events to what a behaviour sees in
 * its update hook. Events wait in a queue, a frame samples them before the hooks run, and the
 * probe stores a view of the pointer and the touch list. A touch is listed as Began first, then
 * Stationary or Moved, then for one frame as Ended or Canceled, and then it is gone. The pointer
 * values are derived from the touches that are not claimed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "input_fixture.h"

namespace platform::testing {
namespace {

using ::testing::ElementsAre;

// Keeps the order of the touch list, so ElementsAre checks the number of touches and their order
// as well as the phases.
std::vector<TouchPhase> phases(const PointerView& v) {
    std::vector<TouchPhase> out;
    for (const Touch& t : v.touches) out.push_back(t.phase);
    return out;
}

TEST_F(InputTest, ScriptTapBeginsInOneFrameAndEndsInTheNext) {
    // Queues both the press and the release. The release would cancel the press within one frame,
    // so it is held over to the second.
    ASSERT_TRUE(input_.script_tap({0.8f, 0.5f}));

    // Copied, not referenced: later frames append to the probe's vector and may move its elements,
    // and this view is compared with the second one below.
    const PointerView first = frame();
    ASSERT_EQ(first.touches.size(), 1u);
    EXPECT_EQ(first.touches[0].phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(first.touches[0].position.x, 0.8f * 1080.0f);
    EXPECT_FLOAT_EQ(first.touches[0].position.y, 0.5f * 1920.0f);
    EXPECT_TRUE(first.pressed);
    EXPECT_TRUE(first.held);
    EXPECT_FALSE(first.released);

    const PointerView second = frame();
    ASSERT_EQ(second.touches.size(), 1u);
    EXPECT_EQ(second.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(second.touches[0].id, first.touches[0].id);
    EXPECT_FALSE(second.pressed);
    // On the frame of the release the touch is still listed, but it no longer counts as held.
    EXPECT_FALSE(second.held);
    EXPECT_TRUE(second.released);

    EXPECT_TRUE(frame().touches.empty());
    EXPECT_FALSE(probe_.seen.back().pressed);
}

TEST_F(InputTest, ScriptFractionsCountYFromTheTopOfTheScreen) {
    ASSERT_TRUE(input_.set_screen_size(720, 1280));
    // X is 0.25 * 720 = 180. Y is flipped from the top to the bottom origin: (1 - 0.1) * 1280 =
    // 1152.
    ASSERT_TRUE(input_.script_tap({0.25f, 0.1f}));
    const PointerView v = frame();
    ASSERT_EQ(v.touches.size(), 1u);
    EXPECT_FLOAT_EQ(v.touches[0].position.x, 180.0f);
    EXPECT_FLOAT_EQ(v.touches[0].position.y, 1152.0f);  // near the top: high in pixels
    EXPECT_EQ(v.position, v.touches[0].position);
}

TEST_F(InputTest, TouchGoesThroughBeganStationaryMovedEndedThenIsGone) {
    input_.queue_touch_down(7, {100.0f, 200.0f});
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Began));
    const PointerView still = frame();
    EXPECT_THAT(phases(still), ElementsAre(TouchPhase::Stationary));
    EXPECT_EQ(still.touches[0].delta, Vec2(0.0f));
    EXPECT_TRUE(still.held);
    EXPECT_FALSE(still.pressed);

    input_.queue_touch_move(7, {110.0f, 190.0f});
    // Delta runs from the position of the last frame, not from the last event: (130 - 100, 180 -
    // 200) = (30, -20).
    input_.queue_touch_move(7, {130.0f, 180.0f});
    const PointerView moved = frame();
    EXPECT_THAT(phases(moved), ElementsAre(TouchPhase::Moved));
    EXPECT_EQ(moved.touches[0].delta, Vec2(30.0f, -20.0f)) << "moves within a frame add up";
    EXPECT_EQ(moved.touches[0].position, Vec2(130.0f, 180.0f));

    // No event arrived, so the touch falls back to Stationary without being told to.
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Stationary));
    input_.queue_touch_up(7, {130.0f, 180.0f});
    const PointerView ended = frame();
    EXPECT_THAT(phases(ended), ElementsAre(TouchPhase::Ended));
    EXPECT_TRUE(ended.released);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputTest, CancelledTouchIsReportedOnceThenRemoved) {
    input_.queue_touch_down(1, {5.0f, 5.0f});
    frame();
    input_.queue_touch_cancel(1);
    const PointerView v = frame();
    EXPECT_THAT(phases(v), ElementsAre(TouchPhase::Canceled));
    // A cancelled touch counts as not held at once, although it is listed for this one frame.
    EXPECT_FALSE(v.held);
    EXPECT_TRUE(frame().touches.empty());
}

TEST_F(InputTest, EventsThatWouldUndoThisFramesChangeWaitForTheNextFrame) {
    // A mouse click faster than a frame, then a second one: each press still gets its frame.
    input_.queue_touch_down(0, {10.0f, 10.0f});
    input_.queue_touch_move(0, {12.0f, 10.0f});
    input_.queue_touch_up(0, {14.0f, 10.0f});
    input_.queue_touch_down(0, {50.0f, 50.0f});
    input_.queue_touch_up(0, {50.0f, 50.0f});

    // Five events spread over four frames. The first takes the down and the move, and stops at the
    // up. The second takes that up, and stops at the new down, which would bring the ended touch
    // back to life. The third takes the down at (50, 50), and the fourth its up.
    const PointerView a = frame();
    ASSERT_THAT(phases(a), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(a.touches[0].position, Vec2(12.0f, 10.0f)) << "a move before the end joins the press";
    const PointerView b = frame();
    ASSERT_THAT(phases(b), ElementsAre(TouchPhase::Ended));
    EXPECT_EQ(b.touches[0].position, Vec2(14.0f, 10.0f));
    const PointerView c = frame();
    ASSERT_THAT(phases(c), ElementsAre(TouchPhase::Began));
    EXPECT_EQ(c.touches[0].position, Vec2(50.0f, 50.0f));
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Ended));
    EXPECT_TRUE(frame().touches.empty());
}

// Queues a touch from its every-frame hook, as a feeder running mid-frame would.
class MidFrameFeeder : public Cloneable<MidFrameFeeder, Behaviour> {
  protected:
    void on_update() override {
        // Queues one touch in the whole test; without the flag it would send another down for id 4
        // in each update.
        if (done_) return;
        done_ = true;
        Input::of(scene())->queue_touch_down(4, {1.0f, 1.0f});
    }
    bool done_ = false;
};

TEST_F(InputTest, EventsQueuedDuringAFrameShowInTheNextOne) {
    frame();
    scene_.create("feeder").add_component<MidFrameFeeder>();
    EXPECT_TRUE(frame().touches.empty()) << "the probe runs before the feeder in scene order";
    // Read after the step, when the event has been queued: it must still wait for the next
    // sampling, so that all hooks of one frame see the same input.
    EXPECT_EQ(input_.touch_count(), 0) << "and nothing changes after sampling";
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Began));
}

TEST_F(InputTest, TwoFingersAndThePointer) {
    input_.queue_touch_down(1, {100.0f, 100.0f});
    frame();
    // Finger 1 has no new event, so it reads Stationary next to the new Began, and stays ahead of
    // it in the list.
    input_.queue_touch_down(2, {900.0f, 300.0f});
    const PointerView both = frame();
    EXPECT_THAT(phases(both), ElementsAre(TouchPhase::Stationary, TouchPhase::Began));
    EXPECT_TRUE(both.pressed) << "a second finger going down is a press too";
    EXPECT_EQ(both.position, Vec2(900.0f, 300.0f)) << "the pointer follows the newest finger";

    input_.queue_touch_up(2, {900.0f, 300.0f});
    // A release and a hold can be true in the same frame, because they may come from different
    // fingers.
    const PointerView one_up = frame();
    EXPECT_TRUE(one_up.released);
    EXPECT_TRUE(one_up.held) << "finger 1 is still down";
    // The last finger lifts away from where it went down, so the final check can tell its end
    // position, X 120, from its start, X 100.
    input_.queue_touch_up(1, {120.0f, 100.0f});
    frame();
    const PointerView none = frame();
    EXPECT_TRUE(none.touches.empty());
    EXPECT_FALSE(none.held);
    EXPECT_EQ(none.position, Vec2(120.0f, 100.0f)) << "with no touch, where the last one was";
}

TEST_F(InputTest, ClaimedTouchIsHiddenFromThePointerButStillListed) {
    input_.queue_touch_down(3, {10.0f, 10.0f});
    EXPECT_TRUE(frame().pressed);
    // Takes effect at once, in the frame that is already sampled: the press seen by the probe
    // above now reads as false.
    input_.claim_touch(3);
    EXPECT_FALSE(input_.pointer_pressed_this_frame());
    const PointerView v = frame();
    ASSERT_EQ(v.touches.size(), 1u);
    EXPECT_TRUE(v.touches[0].claimed) << "a claim lasts for the touch's life";
    EXPECT_FALSE(v.held);
    input_.queue_touch_up(3, {10.0f, 10.0f});
    // The claim hides the release as well, so the pointer doesn't report the end of a press that
    // was taken from it.
    EXPECT_FALSE(frame().released);
}

TEST_F(InputTest, TouchIndexOutOfRangeReadsAsNoTouchAndLogs) {
    frame();
    // Index 2 is past the end of an empty list. The call still returns a Touch that can be read,
    // with id -1 and phase Canceled, so a caller need not check for null.
    const Touch& t = input_.touch(2);
    EXPECT_EQ(t.id, -1);
    EXPECT_EQ(t.phase, TouchPhase::Canceled);
    EXPECT_EQ(errors("touch 2"), 1);
}

TEST_F(InputTest, BadScriptInputIsRefusedWithTheReason) {
    // X is past 1, the right edge. The error repeats both coordinates, so a script's author can
    // find the bad step.
    const Status off = input_.script_tap({1.2f, 0.5f});
    ASSERT_FALSE(off);
    EXPECT_THAT(off.error(), ::testing::HasSubstr("[1.2, 0.5]"));
    const Status action = input_.script_touch("drag", {0.5f, 0.5f});
    ASSERT_FALSE(action);
    EXPECT_THAT(action.error(), ::testing::HasSubstr("\"drag\""));
    // A refused size leaves the old one in force; later fractions are still scaled by 1080.
    EXPECT_FALSE(input_.set_screen_size(0, 100));
    EXPECT_EQ(input_.screen_width(), 1080);
    // Shows that neither refused call left anything in the queue.
    frame();
    EXPECT_TRUE(probe_.seen.back().touches.empty());
}

TEST_F(InputTest, ScriptFingerDownMoveUp) {
    ASSERT_TRUE(input_.script_touch("down", {0.2f, 0.3f}));
    const PointerView down = frame();
    ASSERT_EQ(down.touches.size(), 1u);
    // 0.2 * 1080 = 216 and (1 - 0.3) * 1920 = 1344.
    EXPECT_EQ(down.touches[0].position, Vec2(216.0f, 1344.0f));
    // The action may be given as a name or as the enum. No id is passed, so down, move and up all
    // act on the same scripted finger.
    ASSERT_TRUE(input_.script_touch(TouchAction::Move, {0.3f, 0.3f}));
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Moved));
    ASSERT_TRUE(input_.script_touch("up", {0.3f, 0.3f}));
    EXPECT_THAT(phases(frame()), ElementsAre(TouchPhase::Ended));
}

}  // namespace
}  // namespace platform::testing
