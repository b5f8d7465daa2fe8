/*
 * Builds sequences from tweens, intervals and callbacks and plays them in 0.25 s frames, a step
 * that floats hold exactly, so times can be compared for equality. Callbacks append their name and
 * the current time to a shared list, which then shows both order and timing. Tracked values count
 * reads and writes, which tells whether a child was started or touched at all. The tests cover
 * placement on the timeline, loops, kills and completion, expired targets, pausing, and edits a
 * sequence refuses.
 */
#include "platform/tween/sequence.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/tween/tween_manager.h"
#include "tween_test_support.h"

namespace platform {
namespace {

using test::linear_to;
using test::run;
using test::Tracked;

class SequenceTest : public ::testing::Test {
  protected:
    // The sink goes in before each test and out after it, so the log counts see only lines from
    // the test that owns them.
    void SetUp() override { Log::add_sink(log_); }
    void TearDown() override { Log::remove_sink(log_); }

    // One frame of 0.25 s; `now` is the time at the end of it.
    void frame() {
        // Advanced before the update, so a callback run inside it is stamped with the end of the
        // frame: one due at 0.1 s is recorded as 0.25.
        now += 0.25f;
        tweens.update(0.25f, 0.25f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The name is copied into the callback, while `now` is read through the fixture only when the
    // callback runs.
    std::function<void()> record(std::string name) {
        return [this, name] { fired.emplace_back(name, now); };
    }

    TweenManager tweens;
    Tracked a, b, c, d;
    float now = 0.0f;
    std::vector<std::pair<std::string, float>> fired;
    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
};

using Fired = std::vector<std::pair<std::string, float>>;

TEST_F(SequenceTest, TimelineHonoursAppendJoinInsertIntervalsAndCallbacks) {
    // join places b at the start of a, so the end stays at 1. The interval moves the end to 1.5,
    // where cb1 takes no time and c follows directly. The two inserts use absolute times and lie
    // before 2.5, so they do not lengthen the sequence.
    const Sequence s = tweens.sequence()
                           .append(linear_to(tweens, a, 1.0f, 1.0f))         // 0 – 1
                           .join(linear_to(tweens, b, 2.0f, 0.5f))           // 0 – 0.5
                           .append_interval(0.5f)                            // to 1.5
                           .append_callback(record("cb1"))                   // 1.5
                           .append(linear_to(tweens, c, 4.0f, 1.0f))         // 1.5 – 2.5
                           .insert(0.25f, linear_to(tweens, d, 1.0f, 0.5f))  // 0.25 – 0.75
                           .insert_callback(2.0f, record("cb2"))
                           .on_complete(record("done"));
    EXPECT_FLOAT_EQ(s.duration(), 2.5f);
    // The four child tweens are counted as well as the sequence itself.
    EXPECT_EQ(tweens.count(), 5);

    frame();  // 0.25
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    // The frame ends exactly where d begins: its start has been read, but no time has passed in
    // it, so its value is still 0.
    EXPECT_EQ(d.reads, 1);  // reached: started
    EXPECT_EQ(d.value, 0.0f);
    EXPECT_EQ(c.reads, 0);
    frame();  // 0.5
    EXPECT_FLOAT_EQ(a.value, 0.5f);
    EXPECT_EQ(b.value, 2.0f);
    EXPECT_FLOAT_EQ(d.value, 0.5f);
    frames(2);  // 1.0
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(d.value, 1.0f);
    c.value = 10.0f;  // c has not started: its start is read when the sequence reaches it
    frames(2);        // 1.5
    EXPECT_EQ(c.reads, 1);
    EXPECT_EQ(c.value, 10.0f);
    frames(2);  // 2.0
    // Half way from the 10 read at 1.5 to the end of 4: 10 - 6 * 0.5 = 7.
    EXPECT_FLOAT_EQ(c.value, 7.0f);
    EXPECT_TRUE(s.is_active());
    frames(2);  // 2.5
    EXPECT_EQ(c.value, 4.0f);
    EXPECT_FALSE(s.is_active());
    EXPECT_EQ(tweens.count(), 0);
    // Vector equality also proves the order and that nothing fired twice.
    EXPECT_EQ(fired, (Fired{{"cb1", 1.5f}, {"cb2", 2.0f}, {"done", 2.5f}}));
}

TEST_F(SequenceTest, ChildDelaysCountInsideAndChildCompletionsRun) {
    const Sequence s =
        tweens.sequence()
            .append(linear_to(tweens, a, 1.0f, 0.5f).delay(0.25f).on_complete(record("a")))
            .append_callback(record("after"))
            .prepend_interval(0.25f)
            .delay(0.5f);
    // The prepended 0.25, the child's delay of 0.25 and its 0.5 of play make 1.0. The sequence's
    // own delay of 0.5 is not part of its duration.
    EXPECT_FLOAT_EQ(s.duration(), 1.0f);
    frames(3);  // 0.75: the sequence's delay is over, its first quarter second has passed
    EXPECT_EQ(a.reads, 0);
    frame();  // 1.0: the child's own delay is over
    // The child starts at 0.5 + 0.25 + 0.25 = 1.0 s, and its value is not read before that.
    EXPECT_EQ(a.reads, 1);
    frames(2);
    EXPECT_EQ(a.value, 1.0f);
    // Both are due at 0.5 + 1.0 = 1.5 s. The child's completion comes before the callback appended
    // behind it.
    EXPECT_EQ(fired, (Fired{{"a", 1.5f}, {"after", 1.5f}}));
    EXPECT_FALSE(s.is_active());
}

TEST_F(SequenceTest, RestartLoopsRewindChildrenAndRerunCallbacks) {
    int calls = 0;
    b.value = 5.0f;
    tweens.sequence()
        .append(linear_to(tweens, a, 1.0f, 1.0f))
        .append(linear_to(tweens, b, 6.0f, 1.0f))
        .append_callback([&] { ++calls; })
        .loops(2, LoopType::Restart)
        .on_complete(record("done"));
    frames(7);  // 1.75
    // b has the second second of the loop, so at 1.75 it is three quarters of the way from 5 to 6.
    EXPECT_FLOAT_EQ(b.value, 5.75f);
    frame();  // 2.0: the first loop ends and the second begins
    // The end of the loop falls exactly on this frame, so the callback at 2.0 runs before the
    // children are rewound.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(b.value, 5.0f);  // rewound to the start it read
    EXPECT_EQ(a.value, 0.0f);
    // Rewinding uses the stored start and does not call the getter again. A second read would have
    // taken the 6 that b had reached.
    EXPECT_EQ(b.reads, 1);
    frame();  // 2.25
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_EQ(b.value, 5.0f);
    frames(7);
    EXPECT_EQ(b.value, 6.0f);
    EXPECT_EQ(calls, 2);
    // The sequence's own completion runs once, after both 2 s loops, and not at the end of each.
    EXPECT_EQ(fired, (Fired{{"done", 4.0f}}));
}

TEST_F(SequenceTest, YoyoLoopsPlayBackwardsWithoutCallbacks) {
    int calls = 0;
    tweens.sequence()
        .append(linear_to(tweens, a, 1.0f, 1.0f))
        .append_callback([&] { ++calls; })
        .loops(2, LoopType::Yoyo)
        .on_complete(record("done"));
    frames(5);  // 1.25: a quarter of the way back
    EXPECT_FLOAT_EQ(a.value, 0.75f);
    frames(3);
    // After an even number of yoyo loops the child is back at its start.
    EXPECT_EQ(a.value, 0.0f);
    // The callback sits at the turning point: it runs on the way forward and not again on the way
    // back.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(fired, (Fired{{"done", 2.0f}}));
}

TEST_F(SequenceTest, KillStopsChildrenWithoutAnyCallback) {
    int callbacks = 0;
    const Tween first = linear_to(tweens, a, 1.0f, 1.0f).on_complete([&] { ++callbacks; });
    const Sequence s = tweens.sequence()
                           .append(first)
                           .append(linear_to(tweens, b, 1.0f, 1.0f))
                           .append_callback([&] { ++callbacks; })
                           .on_complete([&] { ++callbacks; });
    frames(2);
    s.kill();
    EXPECT_FALSE(s.is_active());
    // A handle to the child, taken before it joined the sequence, goes inactive together with the
    // sequence.
    EXPECT_FALSE(first.is_active());
    EXPECT_EQ(tweens.count(), 0);
    // Counting writes catches even one that would store the same value again.
    const int writes = a.writes;
    frames(10);
    EXPECT_EQ(a.writes, writes);
    // The kill came at 0.5 s, half way through the first child, so the second was never started.
    EXPECT_EQ(b.reads, 0);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(SequenceTest, KillWithCompleteJumpsChildrenToTheirEndsAndRunsOnlyItsOwnCompletion) {
    int inner = 0;
    const Sequence s = tweens.sequence()
                           .append(linear_to(tweens, a, 1.0f, 1.0f).on_complete([&] { ++inner; }))
                           .append(linear_to(tweens, b, 3.0f, 1.0f))
                           .append_callback([&] { ++inner; })
                           .on_complete(record("done"));
    frames(2);
    // Changed while b is still waiting. Completing must read this start once and then go to the
    // end at 3.
    b.value = 2.0f;
    s.complete();
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_EQ(b.value, 3.0f);
    EXPECT_EQ(b.reads, 1);
    EXPECT_EQ(inner, 0);
    // Stamped 0.5 because complete() runs the callback at once, outside any frame.
    EXPECT_EQ(fired, (Fired{{"done", 0.5f}}));
}

TEST_F(SequenceTest, KillTargetStopsSequencesOfThatTargetAndItsChildrenElsewhere) {
    // Only the addresses of these two matter: they are the targets that name the sequences.
    int owner;
    int other_owner;
    const Sequence owned =
        tweens.sequence().append(linear_to(tweens, a, 1.0f, 1.0f)).target(&owner);
    const Tween moved_elsewhere = linear_to(tweens, b, 1.0f, 1.0f);
    const Sequence other = tweens.sequence()
                               .append(moved_elsewhere)
                               .join(linear_to(tweens, c, 1.0f, 1.0f))
                               .target(&other_owner)
                               .on_complete(record("other done"));
    // Just the sequence counts for owner; the child inside it keeps a as its own target.
    EXPECT_EQ(tweens.active_for(&owner), 1);
    frame();
    tweens.kill_target(&owner);
    tweens.kill_target(&b);  // only the child of b, the sequence goes on
    EXPECT_FALSE(owned.is_active());
    EXPECT_FALSE(moved_elsewhere.is_active());
    EXPECT_TRUE(other.is_active());
    frames(3);
    // a and b each had one frame before the kills, so both stay at 0.25.
    EXPECT_FLOAT_EQ(a.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
    EXPECT_EQ(c.value, 1.0f);
    // The sequence keeps its full length of 1 s although one of its children was killed on the
    // way.
    EXPECT_EQ(fired, (Fired{{"other done", 1.0f}}));
}

TEST_F(SequenceTest, ExpiredTargetsAreDroppedQuietly) {
    // The two tokens separate the cases: the first belongs to a whole sequence, the second to a
    // single child. A sequence whose token expires goes with its children and skips its
    // completion, while an expired child leaves its siblings running.
    auto sequence_life = std::make_shared<int>(0);
    auto child_life = std::make_shared<int>(0);
    tweens.sequence()
        .append(linear_to(tweens, a, 1.0f, 1.0f))
        .target(TweenTarget(&a, sequence_life))
        .on_complete(record("dropped"));
    tweens.sequence()
        .append(tweens.to(TweenTarget(&b, child_life), b.getter(), b.setter(), 1.0f, 1.0f))
        .join(linear_to(tweens, c, 1.0f, 1.0f))
        .on_complete(record("kept"));
    frame();
    sequence_life.reset();
    child_life.reset();
    const int a_writes = a.writes;
    const int b_writes = b.writes;
    frames(3);
    EXPECT_EQ(a.writes, a_writes);
    EXPECT_EQ(b.writes, b_writes);
    EXPECT_EQ(c.value, 1.0f);
    EXPECT_EQ(fired, (Fired{{"kept", 1.0f}}));
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(SequenceTest, NothingLongCompletesInTheFirstUpdate) {
    tweens.sequence().on_complete(record("empty"));
    tweens.sequence()
        .append_callback(record("callback"))
        .append(linear_to(tweens, a, 3.0f, 0.0f).on_complete(record("instant")))
        .on_complete(record("short"));
    frame();
    EXPECT_EQ(a.value, 3.0f);
    // Completions still need an update to run, hence 0.25 and not 0. Inside the second sequence
    // the order is that of the timeline, with the sequence's own completion last.
    EXPECT_EQ(fired,
              (Fired{{"empty", 0.25f}, {"callback", 0.25f}, {"instant", 0.25f}, {"short", 0.25f}}));
}

TEST_F(SequenceTest, CallbackThatKillsItsSequenceStopsTheRestSafely) {
    // Declared before it is assigned, because the callback captures the handle by reference and
    // uses it later.
    Sequence s;
    s = tweens.sequence()
            .insert_callback(0.25f,
                             [&] {
                                 s.kill();
                                 // A tween created after the kill, from within the same callback,
                                 // is independent of the sequence and still runs to its end.
                                 linear_to(tweens, d, 1.0f, 0.25f);
                             })
            .insert_callback(0.25f, record("later"))
            .append(linear_to(tweens, a, 1.0f, 1.0f))
            .on_complete(record("done"));
    frames(4);
    // "later" is due at the same 0.25 s as the kill, yet it must not run.
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(d.value, 1.0f);
    EXPECT_FALSE(s.is_active());
}

TEST_F(SequenceTest, PausedAndRealTimeSequencesDriveTheirChildrenAccordingly) {
    const Sequence real = tweens.sequence().append(linear_to(tweens, a, 1.0f, 1.0f)).real_time();
    tweens.sequence().append(linear_to(tweens, b, 1.0f, 1.0f));
    const Tween child = linear_to(tweens, c, 1.0f, 1.0f);
    const Sequence held = tweens.sequence().append(child);
    held.pause();
    // A child has no play state apart from its sequence, so pausing the sequence shows through the
    // child's handle.
    EXPECT_FALSE(child.is_playing());
    for (int i = 0; i < 4; ++i) tweens.update(0.0f, 0.25f);  // game time frozen
    EXPECT_EQ(a.value, 1.0f);
    EXPECT_FALSE(real.is_active());
    EXPECT_EQ(b.value, 0.0f);
    // No writes at all: the held sequence never reached its child.
    EXPECT_EQ(c.writes, 0);
    held.play();
    EXPECT_TRUE(child.is_playing());
    frame();
    EXPECT_FLOAT_EQ(c.value, 0.25f);
    EXPECT_FLOAT_EQ(b.value, 0.25f);
}

TEST_F(SequenceTest, RefusesTweensThatAlreadyPlayedAndEditsAfterStart) {
    const Tween played = linear_to(tweens, a, 1.0f, 1.0f);
    frame();
    // The refused tween leaves the sequence with just its interval, so it lasts 1 s.
    const Sequence s = tweens.sequence().append_interval(1.0f).append(played);
    EXPECT_EQ(log_->count(LogLevel::Warning, "already played"), 1);
    frame();
    // The sequence has had one frame by now, which closes it to edits.
    s.append(linear_to(tweens, b, 1.0f, 0.5f));
    EXPECT_EQ(log_->count(LogLevel::Warning, "already started"), 1);
    frames(3);
    EXPECT_EQ(a.value, 1.0f);  // still driven on its own
    EXPECT_EQ(b.value, 1.0f);  // refused, so still a standalone tween
    EXPECT_FALSE(s.is_active());
}

}  // namespace
}  // namespace platform
