#include <gtest/gtest.h>

#include "platform/FramePacer.h"
#include "platform/IdleThrottle.h"

using platform::IdleThrottle;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A second of unchanged, untouched frames drops the rate; a touch, or something moving on its own
// (a run of changed frames), restores it.
TEST(IdleThrottleTest, AStillUntouchedScreenRunsFewFramesUntilSomethingHappens) {
    const struct {
        int changedFrames;
        bool touched;
    } wakers[] = {{IdleThrottle::kChangesInARowToWake, false}, {0, true}};
    for (const auto& waker : wakers) {
        IdleThrottle throttle;
        for (int i = 0; i < 59; ++i) {
            throttle.frameDone(kFrame, false, false);
        }
        EXPECT_EQ(throttle.framesPerSecond(60), 60) << "not yet a second";
        throttle.frameDone(kFrame * 1.01, false, false);
        EXPECT_TRUE(throttle.idle());
        EXPECT_EQ(throttle.framesPerSecond(60), IdleThrottle::kIdleFramesPerSecond);
        EXPECT_EQ(throttle.framesPerSecond(10), 10) << "never faster than the target";
        for (int i = 0; i < waker.changedFrames; ++i) {
            throttle.frameDone(1.0 / 15.0, true, false);
        }
        if (waker.touched) {
            throttle.frameDone(1.0 / 15.0, false, true);
        }
        EXPECT_EQ(throttle.framesPerSecond(60), 60);
    }
    IdleThrottle woken;
    woken.frameDone(2.0, false, false);
    woken.wake();
    EXPECT_FALSE(woken.idle());
}

// A blink or a glance on the idle menu changes a few frames apart: drawn at the idle rate. A
// thing moving on its own gets the full rate until a moment after it stops; a touch keeps it for
// a second, even when a moment follows.
TEST(IdleThrottleTest, MomentsOfLifeStayAtTheIdleRateAndATouchKeepsTheFullRateASecond) {
    constexpr double kIdleFrame = 1.0 / IdleThrottle::kIdleFramesPerSecond;
    const auto runStill = [](IdleThrottle& throttle, double seconds, double frame) {
        for (double t = 0.0; t < seconds; t += frame) {
            throttle.frameDone(frame, false, false);
        }
    };
    IdleThrottle throttle;
    runStill(throttle, 1.1, kFrame);
    ASSERT_TRUE(throttle.idle());
    // A blink: three pictures in a row, then still; a glance: changes with still frames between.
    for (const bool changed : {true, true, true, false, true, false, false, true, false}) {
        throttle.frameDone(kIdleFrame, changed, false);
        EXPECT_TRUE(throttle.idle());
    }

    // Something moves on its own: full rate from its fourth picture, idle again soon after.
    for (int i = 0; i < IdleThrottle::kChangesInARowToWake; ++i) {
        throttle.frameDone(kIdleFrame, true, false);
    }
    EXPECT_FALSE(throttle.idle());
    for (int i = 0; i < 30; ++i) {
        throttle.frameDone(kFrame, true, false);
        EXPECT_FALSE(throttle.idle());
    }
    runStill(throttle, 0.2, kFrame);
    EXPECT_FALSE(throttle.idle());
    runStill(throttle, 0.1, kFrame);
    EXPECT_TRUE(throttle.idle());

    throttle.frameDone(kIdleFrame, true, true);  // a tap that starts a cheer
    runStill(throttle, 0.5, kFrame);
    EXPECT_FALSE(throttle.idle()) << "a child is playing";
    runStill(throttle, 0.6, kFrame);
    EXPECT_TRUE(throttle.idle());

    throttle.wake();  // an event during the idle wait counts as a touch
    runStill(throttle, 0.5, kFrame);
    EXPECT_FALSE(throttle.idle());
}

// Woken early from an idle wait, the next frame starts a fresh beat at the full rate instead of
// waiting out the rest of the slow one.
TEST(IdleThrottleTest, AWakeStartsAFreshBeat) {
    platform::FramePacer pacer;
    pacer.frameStarted(10.0, IdleThrottle::kIdleFramesPerSecond);
    pacer.resync();
    pacer.frameStarted(10.01, 60);
    EXPECT_DOUBLE_EQ(pacer.nextFrameDue(), 10.01 + kFrame);
}

}  // namespace
