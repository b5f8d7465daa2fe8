/*
 * Drives a TweenManager directly, mostly in 0.25 s frames, and checks what reaches the Tracked
 * values and how often callbacks run. The first tests follow a tween's life: when its start is
 * read, how delay, loops and ease shape it, and how it ends. Later ones stop tweens from outside
 * by handle, target, id or expired token, and then from inside callbacks while the manager is
 * updating. The last ones use handles whose tween or manager is gone, which must do nothing.
 */
#include "platform/tween/tween_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/log/log.h"
#include "tween_test_support.h"

namespace platform {
namespace {

using test::linear_to;
using test::run;
using test::Tracked;

class TweenManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { Log::add_sink(log_); }
    void TearDown() override { Log::remove_sink(log_); }

    TweenManager tweens;
    Tracked x;
    std::shared_ptr<MemorySink> log_ = std::make_shared<MemorySink>();
};

TEST_F(TweenManagerTest, FloatTweenEasesOutQuadByDefaultAndLandsExactlyOnItsEnd) {
    x.value = 1.0f;
    int completions = 0;
    const Tween t =
        tweens.to(&x, x.getter(), x.setter(), 3.7f, 1.0f).on_complete([&] { ++completions; });
    run(tweens, 2);
    // No ease was set here, so this also pins the default.
    EXPECT_NEAR(x.value, 1.0f + 2.7f * 0.75f, 1e-5f);  // OutQuad(0.5) = 0.75
    EXPECT_FLOAT_EQ(t.elapsed(), 0.5f);
    EXPECT_TRUE(t.is_active());
    run(tweens, 2);
    // Exact equality on purpose: the end value itself must be written, since 1.0 + 2.7 in floats
    // need not give 3.7.
    EXPECT_EQ(x.value, 3.7f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.is_active());
    EXPECT_EQ(tweens.count(), 0);
    // A finished tween must not touch its target again, not even to write the same end value.
    const int writes = x.writes;
    run(tweens, 4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(x.writes, writes);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheTweenStartsNotWhenItIsCreated) {
    Tracked y;
    linear_to(tweens, x, 10.0f, 1.0f).delay(0.5f);
    linear_to(tweens, y, 10.0f, 1.0f);
    y.value = 2.0f;  // changed after creation, before the first update
    run(tweens, 1);
    EXPECT_EQ(x.reads, 0);
    EXPECT_EQ(x.writes, 0);
    // y has no delay but starts in the first update, not at creation, so it goes from 2: 2 + 8 *
    // 0.25 = 4.
    EXPECT_FLOAT_EQ(y.value, 2.0f + 8.0f * 0.25f);
    x.value = 4.0f;  // changed during the delay
    run(tweens, 1);  // the delay is over: start read now, still at the start
    EXPECT_EQ(x.reads, 1);
    EXPECT_FLOAT_EQ(x.value, 4.0f);
    run(tweens, 2);
    // A further 0.5 s of play brings x to 4 + 6 * 0.5 = 7.
    EXPECT_FLOAT_EQ(x.value, 4.0f + 6.0f * 0.5f);
    run(tweens, 2);
    EXPECT_EQ(x.value, 10.0f);
    EXPECT_EQ(x.reads, 1);
}

TEST_F(TweenManagerTest, DelayLeftOverCarriesIntoTheTween) {
    linear_to(tweens, x, 1.0f, 1.0f).delay(0.1f);
    run(tweens, 1);
    // Of the 0.25 s frame, 0.1 goes to the delay and the remaining 0.15 is played in the same
    // update.
    EXPECT_NEAR(x.value, 0.15f, 1e-5f);
}

TEST_F(TweenManagerTest, RelativeEndIsAddedToTheStartReadAtStart) {
    x.value = 2.0f;
    linear_to(tweens, x, 3.0f, 1.0f).relative();
    x.value = 5.0f;
    run(tweens, 2);
    // The end is 5 + 3 = 8, from the value at the start and not the 2 at creation, so half way is
    // 6.5.
    EXPECT_FLOAT_EQ(x.value, 6.5f);
    run(tweens, 2);
    EXPECT_EQ(x.value, 8.0f);
}

// Expected values for a tween from 0 to 1 in 1 s per loop: shortly into the second loop, and after
// the last.
struct LoopCase {
    LoopType type;
    int loops;
    float at_one_and_a_quarter;
    float final_value;
};

TEST_F(TweenManagerTest, LoopsRestartYoyoAndIncrement) {
    // At 1.25 s each case is a quarter into loop two: Restart has begun again at 0.25, Yoyo is
    // coming back at 1 - 0.25, and Incremental has gone on to 1 + 0.25. An odd yoyo count ends at
    // 1, an even one at 0.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, 0.25f, 1.0f},
        {LoopType::Yoyo, 3, 0.75f, 1.0f},
        {LoopType::Yoyo, 2, 0.75f, 0.0f},
        {LoopType::Incremental, 3, 1.25f, 3.0f},
    };
    for (const LoopCase& c : cases) {
        TweenManager m;
        Tracked v;
        int completions = 0;
        linear_to(m, v, 1.0f, 1.0f).loops(c.loops, c.type).on_complete([&] { ++completions; });
        run(m, 5);  // 1.25 s
        EXPECT_FLOAT_EQ(v.value, c.at_one_and_a_quarter) << int(c.type) << " x" << c.loops;
        // The whole run is 4 * loops frames; 5 are done and 1 is held back. With 3 loops that is 6
        // more frames, reaching 11 of 12.
        run(m, 4 * c.loops - 6);  // a quarter second before the end
        EXPECT_EQ(completions, 0) << int(c.type) << " x" << c.loops;
        run(m, 1);
        EXPECT_EQ(v.value, c.final_value) << int(c.type) << " x" << c.loops;
        EXPECT_EQ(completions, 1) << int(c.type) << " x" << c.loops;
    }
}

TEST_F(TweenManagerTest, YoyoPlaysTheEaseBackwardsOnReturn) {
    tweens.to(&x, x.getter(), x.setter(), 1.0f, 1.0f).ease(Ease::InQuad).loops(2, LoopType::Yoyo);
    run(tweens, 5);  // 0.25 s into the way back: InQuad(0.75)
    // The way back retraces the curve: 0.75 squared is 0.5625. Easing the return afresh would give
    // 1 - 0.0625 = 0.9375.
    EXPECT_FLOAT_EQ(x.value, 0.5625f);
}

TEST_F(TweenManagerTest, ForeverLoopsNeverCompleteUntilKilledWithCompletion) {
    int completions = 0;
    // A loop count of -1 repeats without end.
    const Tween t = linear_to(tweens, x, 1.0f, 1.0f).loops(-1, LoopType::Yoyo).on_complete([&] {
        ++completions;
    });
    run(tweens, 101);  // 25.25 s: a quarter into a backward loop
    EXPECT_TRUE(t.is_active());
    EXPECT_EQ(completions, 0);
    // After 25 whole loops the 26th runs backwards, and a quarter into it the value is 0.75.
    EXPECT_FLOAT_EQ(x.value, 0.75f);
    t.kill(true);  // ends the loop it is in: back at the start
    EXPECT_EQ(x.value, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, CustomCurveAndOnUpdate) {
    int updates = 0;
    tweens.to(&x, x.getter(), x.setter(), 8.0f, 1.0f)
        .ease([](float t) { return t * t * t; })
        .on_update([&] { ++updates; });
    run(tweens, 2);
    // The curve gives 0.125 at half time, and 8 * 0.125 = 1.
    EXPECT_FLOAT_EQ(x.value, 1.0f);
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenManagerTest, ZeroDurationCompletesInTheFirstUpdate) {
    int completions = 0;
    // Even with no duration nothing happens at creation; the end value and the completion come
    // with the next update.
    linear_to(tweens, x, 5.0f, 0.0f).on_complete([&] { ++completions; });
    run(tweens, 1);
    EXPECT_EQ(x.value, 5.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, KillAllStopsEverythingWithoutCallbacks) {
    Tracked y;
    int completions = 0;
    linear_to(tweens, x, 1.0f, 1.0f).on_complete([&] { ++completions; });
    linear_to(tweens, y, 1.0f, 1.0f).delay(2.0f).on_complete([&] { ++completions; });
    const Sequence s = tweens.sequence().append_interval(0.5f).on_complete([&] { ++completions; });
    run(tweens, 1);
    // The tween still in its delay and the sequence count as much as the one playing.
    EXPECT_EQ(tweens.count(), 3);
    tweens.kill_all();
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_FALSE(s.is_active());
    const int writes = x.writes;
    run(tweens, 20);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(y.reads, 0);
}

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEndAndCallsBack) {
    Tracked y;
    int completions = 0;
    const Tween a = linear_to(tweens, x, 5.0f, 2.0f).on_complete([&] { ++completions; });
    const Tween b = linear_to(tweens, y, 3.0f, 1.0f).delay(5.0f).loops(2, LoopType::Incremental);
    run(tweens, 1);
    a.kill(true);
    EXPECT_EQ(x.value, 5.0f);
    EXPECT_EQ(completions, 1);
    y.value = 1.0f;
    b.complete();  // still in its delay: the start is read now
    // Each incremental loop adds the distance from start to end, 3 - 1 = 2, so two loops from 1
    // end at 5.
    EXPECT_EQ(y.value, 5.0f);
    EXPECT_EQ(tweens.count(), 0);
    a.kill(true);  // already gone: nothing more
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, KillAllWithCompleteFinishesTweensAndSequences) {
    Tracked y;
    int completions = 0;
    int inner = 0;
    linear_to(tweens, x, 2.0f, 1.0f).on_complete([&] { ++completions; });
    tweens.sequence()
        .append_interval(1.0f)
        .append(linear_to(tweens, y, 3.0f, 1.0f).on_complete([&] { ++inner; }))
        .append_callback([&] { ++inner; })
        .on_complete([&] { ++completions; });
    run(tweens, 1);
    tweens.kill_all(true);
    EXPECT_EQ(x.value, 2.0f);
    // y sat behind a 1 s interval and had not started, but completing the sequence still takes it
    // to its end.
    EXPECT_EQ(y.value, 3.0f);
    // One from the tween on x and one from the sequence.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(inner, 0);  // a sequence's completion skips the callbacks inside it
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenManagerTest, KillTargetStopsOnlyThatTargetsTweens) {
    Tracked y;
    int completions = 0;
    linear_to(tweens, x, 1.0f, 1.0f).on_complete([&] { ++completions; });
    // Two tweens may share a target; starting the second does not replace the first.
    linear_to(tweens, x, 1.0f, 2.0f).on_complete([&] { ++completions; });
    const Tween other = linear_to(tweens, y, 1.0f, 1.0f).on_complete([&] { ++completions; });
    EXPECT_EQ(tweens.active_for(&x), 2);
    EXPECT_EQ(tweens.active_for(&y), 1);
    run(tweens, 1);
    tweens.kill_target(&x);
    EXPECT_EQ(tweens.active_for(&x), 0);
    EXPECT_TRUE(other.is_active());
    const int writes = x.writes;
    run(tweens, 4);
    EXPECT_EQ(x.writes, writes);
    EXPECT_EQ(y.value, 1.0f);
    EXPECT_EQ(completions, 1);  // only y's
}

TEST_F(TweenManagerTest, KillTargetWithCompleteFinishesThem) {
    int completions = 0;
    linear_to(tweens, x, 7.0f, 1.0f).on_complete([&] { ++completions; });
    run(tweens, 1);
    tweens.kill_target(&x, true);
    EXPECT_EQ(x.value, 7.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenManagerTest, KillIdStopsTweensOfThatName) {
    Tracked y;
    linear_to(tweens, x, 1.0f, 1.0f).id("fade");
    const Tween kept = linear_to(tweens, y, 1.0f, 1.0f).id("move");
    tweens.kill_id("fade");
    // Killing takes effect at once, with no update needed before the tween stops counting.
    EXPECT_EQ(tweens.active_for(&x), 0);
    EXPECT_TRUE(kept.is_active());
}

TEST_F(TweenManagerTest, ExpiredLivenessTokenDropsTheTweenQuietly) {
    // The token stands for the life of the target. When its last owner lets go, the tweens holding
    // it must end without calling the getter, setter or completion. One of them is playing by
    // then, the other still waiting in its delay.
    auto owner = std::make_shared<int>(0);
    Tracked waiting;
    int completions = 0;
    tweens.to(TweenTarget(&x, owner), x.getter(), x.setter(), 10.0f, 1.0f).on_complete([&] {
        ++completions;
    });
    tweens.to(TweenTarget(&waiting, owner), waiting.getter(), waiting.setter(), 10.0f, 1.0f)
        .delay(0.5f)
        .on_complete([&] { ++completions; });
    run(tweens, 1);
    EXPECT_EQ(x.writes, 1);
    owner.reset();
    run(tweens, 10);
    EXPECT_EQ(x.writes, 1);
    EXPECT_EQ(waiting.reads, 0);  // never started, so never read
    EXPECT_EQ(waiting.writes, 0);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.count(), 0);
    EXPECT_EQ(log_->lines().size(), 0u);  // quietly
}

TEST_F(TweenManagerTest, RealTimeTweenRunsWhileGameTimeIsFrozen) {
    Tracked y;
    x.value = 1.0f;
    y.value = 1.0f;
    const Tween game = linear_to(tweens, x, 2.0f, 1.0f);
    const Tween real = linear_to(tweens, y, 2.0f, 1.0f).real_time();
    // The first argument is game time and the second real time, so this is a second of real time
    // with the game stopped.
    for (int i = 0; i < 4; ++i) tweens.update(0.0f, 0.25f);
    EXPECT_EQ(y.value, 2.0f);
    EXPECT_FALSE(real.is_active());
    EXPECT_EQ(x.value, 1.0f);
    EXPECT_FLOAT_EQ(game.elapsed(), 0.0f);
    for (int i = 0; i < 2; ++i) tweens.update(0.25f, 0.25f);
    // Only the two later frames count for the game tween: half of its 1 s, so half way from 1 to
    // 2.
    EXPECT_FLOAT_EQ(x.value, 1.5f);
}

TEST_F(TweenManagerTest, PausedTweenHoldsUntilPlayed) {
    const Tween t = linear_to(tweens, x, 1.0f, 1.0f);
    run(tweens, 1);
    t.pause();
    EXPECT_FALSE(t.is_playing());
    EXPECT_TRUE(t.is_active());
    run(tweens, 4);
    EXPECT_FLOAT_EQ(x.value, 0.25f);
    t.play();
    run(tweens, 1);
    // The four paused frames are not caught up: the tween goes on from 0.25 by a single frame.
    EXPECT_FLOAT_EQ(x.value, 0.5f);
}

TEST_F(TweenManagerTest, CompletionThatKillsAllAndStartsANewTweenIsSafe) {
    Tracked before, after, fresh;
    int stray_completions = 0;
    int fresh_completions = 0;
    linear_to(tweens, before, 1.0f, 2.0f).on_complete([&] { ++stray_completions; });
    // Created between two others, so its completion kills tweens on both sides of it while the
    // update is still running.
    linear_to(tweens, x, 1.0f, 0.25f).on_complete([&] {
        tweens.kill_all();
        linear_to(tweens, fresh, 1.0f, 0.5f).on_complete([&] { ++fresh_completions; });
    });
    linear_to(tweens, after, 1.0f, 2.0f).on_complete([&] { ++stray_completions; });
    run(tweens, 1);
    EXPECT_EQ(tweens.count(), 1);
    EXPECT_EQ(fresh.writes, 0);  // created during the update: starts in the next one
    const int after_writes = after.writes;
    run(tweens, 2);
    EXPECT_EQ(fresh.value, 1.0f);
    EXPECT_EQ(fresh_completions, 1);
    // The killed neighbour gets no further writes, whether or not it had its turn in the first
    // update.
    EXPECT_EQ(after.writes, after_writes);
    EXPECT_EQ(stray_completions, 0);
}

TEST_F(TweenManagerTest, CallbacksMayKillThemselvesAndReplaceTheirOwnCallbacks) {
    // Declared first so that the setter can capture the handle, which is assigned only once to()
    // returns.
    Tween self;
    self = tweens.to(
        &x, x.getter(),
        [&](float v) {
            x.value = v;
            ++x.writes;
            self.kill();  // from inside its own setter
        },
        1.0f, 1.0f);
    Tracked y;
    int replaced_runs = 0;
    Tween other;
    other = linear_to(tweens, y, 1.0f, 1.0f).on_update([&] {
        // Replaces the very callback that is running.
        other.on_update([&] { ++replaced_runs; });
    });
    run(tweens, 3);
    EXPECT_EQ(x.writes, 1);
    EXPECT_FALSE(self.is_active());
    // The first frame runs the original callback, which swaps itself out; the replacement runs in
    // frames two and three.
    EXPECT_EQ(replaced_runs, 2);
}

TEST_F(TweenManagerTest, ManyTweensCreatedDuringAnUpdateAreAllDriven) {
    // Enough to grow the pool several times over while the update walks it.
    std::vector<Tracked> values(1500);
    linear_to(tweens, x, 1.0f, 0.0f).on_complete([&] {
        // The vector was given its full size beforehand. The getters and setters keep the
        // addresses of its elements, so it must not grow while the tweens live.
        for (Tracked& v : values) linear_to(tweens, v, 2.0f, 0.5f);
    });
    // The first frame only creates the tweens; the next two give them their 0.5 s.
    run(tweens, 3);
    // ASSERT stops at the first wrong value instead of reporting up to 1500 of them.
    for (const Tracked& v : values) ASSERT_EQ(v.value, 2.0f);
    EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenManagerTest, HandleOfAFinishedTweenIsInertEvenAfterItsSlotIsReused) {
    int completions = 0;
    const Tween old = linear_to(tweens, x, 1.0f, 0.25f).on_complete([&] { ++completions; });
    run(tweens, 1);
    EXPECT_FALSE(old.is_active());
    Tracked y;
    // Created right after the first tween ended, so that it can take over the freed slot. The old
    // handle must not reach it.
    const Tween reused = linear_to(tweens, y, 1.0f, 1.0f);
    old.kill();
    old.pause();
    old.delay(3.0f).loops(5).on_complete([&] { ++completions; });
    EXPECT_TRUE(reused.is_active());
    EXPECT_TRUE(reused.is_playing());
    run(tweens, 4);
    // A 3 s delay leaking through the old handle would have left y at 0 here.
    EXPECT_EQ(y.value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(old.elapsed(), 0.0f);
    EXPECT_EQ(old.target(), nullptr);

    // A default-made handle refers to no tween and accepts the same calls.
    const Tween none;
    none.kill(true);
    EXPECT_FALSE(none.is_active());
}

TEST_F(TweenManagerTest, HandleThatOutlivesItsManagerIsInert) {
    Tween t;
    {
        // The manager dies at the end of this block while t lives on, so the handle must notice
        // that by itself.
        TweenManager scene_tweens;
        t = linear_to(scene_tweens, x, 1.0f, 1.0f);
        EXPECT_TRUE(t.is_active());
    }
    EXPECT_FALSE(t.is_active());
    t.kill(true);
    t.ease(Ease::InQuad);
    // Not even kill(true) may write an end value once the manager is gone.
    EXPECT_EQ(x.writes, 0);
}

TEST_F(TweenManagerTest, BadInputIsRefusedWithOneLine) {
    // An empty getter leaves nothing to read the start from, so no tween is made and the returned
    // handle is inactive.
    const Tween none = tweens.to(&x, TweenGetter<float>{}, x.setter(), 1.0f, 1.0f);
    EXPECT_FALSE(none.is_active());
    EXPECT_EQ(log_->count(LogLevel::Error, "getter and a setter"), 1);

    int completions = 0;
    // A negative duration is warned about but not rejected: the tween acts like one of zero length
    // and completes in the first update.
    linear_to(tweens, x, 4.0f, -1.0f).on_complete([&] { ++completions; });
    EXPECT_EQ(log_->count(LogLevel::Warning, "duration"), 1);
    run(tweens, 1);
    EXPECT_EQ(x.value, 4.0f);
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace platform
