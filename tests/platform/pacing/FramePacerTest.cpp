#include <gtest/gtest.h>

#include <vector>

#include "platform/FramePacer.h"

using platform::FramePacer;

namespace {

// A frame loop on a simulated clock: each frame costs `work` seconds, and the sleep wakes up
// `overshoot` late, or at once when an input event arrives before its end.
struct SimulatedLoop {
    double now = 100.0;
    double work = 0.0002;
    double overshoot = 0.0003;
    int fps = 60;
    double inputEvery = 0.0;  // seconds between input events waking the sleep; 0: none
    double nextInput = 0.0;
    int sleeps = 0;
    std::vector<double> starts;

    void sleep(int milliseconds) {
        ++sleeps;
        const double end = now + milliseconds / 1000.0 + overshoot;
        if (inputEvery > 0.0 && nextInput < end) {
            now = std::max(now, nextInput);
            nextInput += inputEvery;
            return;
        }
        now = end;
    }

    void run(FramePacer& pacer, double seconds) {
        const double until = now + seconds;
        nextInput = now + inputEvery;
        while (now < until) {
            starts.push_back(now);
            pacer.frameStarted(now, fps);
            now += work;
            pacer.waitForNextFrame([this] { return now; }, [this](int ms) { sleep(ms); });
        }
    }
};

TEST(FramePacerTest, CheapFramesRunAtTheTargetRateAndNoFaster) {
    struct Case {
        int fps;
        double inputEvery;  // touches and mouse moves waking the sleep early
    };
    for (const Case c : {Case{60, 0.0}, Case{30, 0.0}, Case{60, 0.001}, Case{60, 0.004}}) {
        FramePacer pacer;
        SimulatedLoop loop;
        loop.fps = c.fps;
        loop.inputEvery = c.inputEvery;
        loop.run(pacer, 10.0);
        const double frames = static_cast<double>(loop.starts.size());
        EXPECT_LE(frames, 10.0 * c.fps + 1) << c.fps << " fps, input every " << c.inputEvery;
        EXPECT_GE(frames, 10.0 * c.fps - 1) << c.fps << " fps, input every " << c.inputEvery;
        // Sleeping, not spinning: about one sleep per frame, plus one per early wake-up.
        const double wakeUps = c.inputEvery > 0.0 ? 10.0 / c.inputEvery : 0.0;
        EXPECT_LE(loop.sleeps, frames + wakeUps + 2);
        for (std::size_t i = 1; i < loop.starts.size(); ++i) {
            // Never early against the beat, whatever woke the sleep.
            EXPECT_GE(loop.starts[i] - loop.starts[0] + 1e-9, static_cast<double>(i) / c.fps);
        }
    }
}

TEST(FramePacerTest, AnOverrunFrameIsNotMadeUpWithABurst) {
    FramePacer pacer;
    SimulatedLoop loop;
    loop.run(pacer, 0.5);
    // One frame of 50 ms, then cheap ones again.
    loop.work = 0.05;
    loop.starts.push_back(loop.now);
    pacer.frameStarted(loop.now, 60);
    loop.now += loop.work;
    loop.work = 0.0002;
    const std::size_t afterSlow = loop.starts.size();
    loop.run(pacer, 0.5);
    for (std::size_t i = afterSlow + 1; i < loop.starts.size(); ++i) {
        EXPECT_GE(loop.starts[i] - loop.starts[i - 1], 1.0 / 60.0 - 0.002) << "frame " << i;
    }
}

TEST(FramePacerTest, AChangedTargetRateTakesEffectFromTheNextFrame) {
    FramePacer pacer;
    pacer.frameStarted(10.0, 60);
    EXPECT_EQ(pacer.millisecondsToWait(10.0), 17);  // 16.7 ms, rounded up
    pacer.frameStarted(10.0 + 1.0 / 60.0, 20);
    EXPECT_EQ(pacer.millisecondsToWait(10.0 + 1.0 / 60.0), 50);
    EXPECT_EQ(pacer.millisecondsToWait(pacer.nextFrameDue()), 0);
    // No rate set counts as the default 60.
    FramePacer fresh;
    EXPECT_EQ(fresh.millisecondsToWait(5.0), 0);
    fresh.frameStarted(5.0, 0);
    EXPECT_EQ(fresh.millisecondsToWait(5.0), 17);
}

}  // namespace
