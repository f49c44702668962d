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
