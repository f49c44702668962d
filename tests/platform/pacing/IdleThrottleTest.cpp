#include <gtest/gtest.h>

#include "platform/FramePacer.h"
#include "platform/IdleThrottle.h"

using platform::IdleThrottle;

namespace {

constexpr double kActiveFrame = 1.0 / 60.0;
constexpr double kIdleFrame = 1.0 / IdleThrottle::kIdleFramesPerSecond;
constexpr double kNothing = IdleThrottle::kNothingDue;

void runStill(IdleThrottle& throttle, double seconds, double frame, double due = kNothing) {
    for (double t = 0.0; t < seconds; t += frame) {
        throttle.frameDone(frame, false, false, due);
    }
}

// Once idle, the loop waits for the next due change, watches a fresh change nobody announced at
// the idle rate (an announced one sleeps straight to the next due change), polls at the idle
// rate when the engine works every frame, and looks at least once in the longest sleep; never
// faster than the target rate.
TEST(IdleThrottleTest, AnIdleLoopWaitsForWhatIsDue) {
    enum class Change { None, Announced, Unannounced };
    const struct {
        double due;
        Change change;
        int target;
        double wait;
    } cases[] = {
        {kNothing, Change::None, 60, IdleThrottle::kLongestSleepSeconds},
        {5.0, Change::None, 60, IdleThrottle::kLongestSleepSeconds},
        {0.4, Change::None, 60, 0.4 + IdleThrottle::kDueSlackSeconds},
        {0.0, Change::None, 60, kIdleFrame},
        {0.4, Change::Announced, 60, 0.4 + IdleThrottle::kDueSlackSeconds},
        {0.4, Change::Unannounced, 60, kIdleFrame},
        {kNothing, Change::Unannounced, 60, kIdleFrame},
        {0.03, Change::Announced, 60, 0.03 + IdleThrottle::kDueSlackSeconds},
        {0.001, Change::None, 60, kActiveFrame},
        {0.0, Change::None, 10, 0.1},
    };
    for (const auto& c : cases) {
        IdleThrottle throttle;
        runStill(throttle, 1.1, kActiveFrame, c.due);
        ASSERT_TRUE(throttle.idle());
        if (c.change != Change::None) {
            // Announced: the frame was a due wake. Either way one change keeps the rate idle.
            if (c.change == Change::Announced) {
                throttle.secondsToWait(60);
            }
            throttle.frameDone(kIdleFrame, true, false, c.due);
            ASSERT_TRUE(throttle.idle());
        }
        EXPECT_DOUBLE_EQ(throttle.secondsToWait(c.target), c.wait)
            << "due " << c.due << " change " << static_cast<int>(c.change);
    }
}

// What brings the full rate back from idle: a touch (for a second), a run of unannounced changes,
// or any change while the engine works every frame (a tween); changes that come when they were
// due (an animation's next picture) do not.
TEST(IdleThrottleTest, TouchesAndThingsMovingOnTheirOwnEndIdle) {
    IdleThrottle throttle;
    runStill(throttle, 0.98, kActiveFrame);
    EXPECT_FALSE(throttle.idle()) << "not yet a second";
    runStill(throttle, 0.05, kActiveFrame);
    ASSERT_TRUE(throttle.idle());
    EXPECT_EQ(throttle.framesPerSecond(60), IdleThrottle::kIdleFramesPerSecond);
    EXPECT_EQ(throttle.framesPerSecond(10), 10) << "never faster than the target";

    // A blink: each picture is due (the animator asked), with watching frames between.
    for (int i = 0; i < 6; ++i) {
        throttle.secondsToWait(60);  // 0.08 s due, watched at the idle rate first
        throttle.frameDone(kIdleFrame, false, false, 0.013);
        throttle.secondsToWait(60);
        throttle.frameDone(0.013, true, false, 0.08);
        EXPECT_TRUE(throttle.idle()) << i;
    }
    // Unannounced changes a few apart stay idle; a run of them is something moving.
    for (const bool changed : {true, true, false, true, true, true, false}) {
        throttle.secondsToWait(60);
        throttle.frameDone(kIdleFrame, changed, false, kNothing);
        EXPECT_TRUE(throttle.idle());
    }
    for (int i = 0; i < IdleThrottle::kChangesInARowToWake; ++i) {
        EXPECT_TRUE(throttle.idle());
        throttle.secondsToWait(60);
        throttle.frameDone(kIdleFrame, true, false, kNothing);
    }
    EXPECT_FALSE(throttle.idle());
    runStill(throttle, 0.2, kActiveFrame);
    EXPECT_FALSE(throttle.idle());
    runStill(throttle, 0.1, kActiveFrame);
    EXPECT_TRUE(throttle.idle()) << "a moment after it stopped";

    throttle.frameDone(kIdleFrame, true, false, 0.0);  // a tween started by a moment
    EXPECT_FALSE(throttle.idle());
    runStill(throttle, 0.3, kActiveFrame);
    ASSERT_TRUE(throttle.idle());

    throttle.frameDone(kIdleFrame, true, true, kNothing);  // a tap that starts a cheer
    runStill(throttle, 0.5, kActiveFrame);
    EXPECT_FALSE(throttle.idle()) << "a child is playing";
    runStill(throttle, 0.6, kActiveFrame);
    EXPECT_TRUE(throttle.idle());

    throttle.wake();  // an event during the idle wait counts as a touch
    runStill(throttle, 0.5, kActiveFrame);
    EXPECT_FALSE(throttle.idle());
}

// Woken early from an idle wait, the next frame starts a fresh beat at the full rate instead of
// waiting out the rest of the slow one.
TEST(IdleThrottleTest, AWakeStartsAFreshBeat) {
    platform::FramePacer pacer;
    pacer.frameStarted(10.0, IdleThrottle::kIdleFramesPerSecond);
    pacer.resync();
    pacer.frameStarted(10.01, 60);
    EXPECT_DOUBLE_EQ(pacer.nextFrameDue(), 10.01 + kActiveFrame);
}

}  // namespace
