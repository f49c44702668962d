#include <gtest/gtest.h>

#include "platform/FramePacer.h"
#include "platform/IdleThrottle.h"

using platform::IdleThrottle;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// A second of unchanged, untouched frames drops the rate; a change or a touch restores it.
TEST(IdleThrottleTest, AStillUntouchedScreenRunsFewFramesUntilSomethingHappens) {
    const struct {
        bool changed;
        bool touched;
    } wakers[] = {{true, false}, {false, true}};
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
        throttle.frameDone(1.0 / 15.0, waker.changed, waker.touched);
        EXPECT_EQ(throttle.framesPerSecond(60), 60);
    }
    IdleThrottle woken;
    woken.frameDone(2.0, false, false);
    woken.wake();
    EXPECT_FALSE(woken.idle());
}

// A picture that changes by itself while idle (a blink on the menu) gets the full rate for its
// frames and only a moment after; a touch keeps the full rate for a second, even through changes.
TEST(IdleThrottleTest, AMomentOfLifeCostsItsFramesAndATouchASecond) {
    const auto runStill = [](IdleThrottle& throttle, double seconds) {
        for (double t = 0.0; t < seconds; t += kFrame) {
            throttle.frameDone(kFrame, false, false);
        }
    };
    IdleThrottle throttle;
    runStill(throttle, 1.1);
    ASSERT_TRUE(throttle.idle());
    for (int i = 0; i < 20; ++i) {  // a blink
        throttle.frameDone(i == 0 ? 1.0 / 15.0 : kFrame, true, false);
        EXPECT_FALSE(throttle.idle());
    }
    runStill(throttle, 0.2);
    EXPECT_FALSE(throttle.idle());
    runStill(throttle, 0.1);
    EXPECT_TRUE(throttle.idle());

    throttle.frameDone(1.0 / 15.0, true, true);  // a tap that starts a cheer
    for (int i = 0; i < 30; ++i) {
        throttle.frameDone(kFrame, true, false);
    }
    runStill(throttle, 0.5);
    EXPECT_FALSE(throttle.idle()) << "a child is playing";
    runStill(throttle, 0.6);
    EXPECT_TRUE(throttle.idle());

    throttle.wake();  // an event during the idle wait counts as a touch
    runStill(throttle, 0.5);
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
