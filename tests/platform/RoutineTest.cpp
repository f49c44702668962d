/*
 * Checks how coroutine routines are started, suspended, resumed and stopped by the engine.
 * Stepper's routines note each point they reach together with the frame number, so an expected
 * list such as "b@110" fixes both order and timing. Frames advance only through runFrames;
 * whatever a routine does before its first wait happens inside startRoutine, under the current
 * frame number.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Recorder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Wait.h"

using platform::Engine;
using platform::Routine;
using testing_support::runFrames;

namespace {

// A component whose routines write what they reach, with the frame it happened in.
class Stepper : public platform::Component {
public:
    std::vector<std::string> steps;
    bool flag = false;
    // A handle kept outside the engine, so that a test can stop the routine and start it again.
    Routine stored;

    Routine countFrames(int n) {
        for (int i = 0; i < n; ++i) {
            note("frame" + std::to_string(i));
            co_await platform::NextFrame{};
        }
        note("done");
    }
    Routine gameSeconds(float s) {
        co_await platform::WaitSeconds{s};
        note("game");
    }
    Routine realSeconds(float s) {
        co_await platform::WaitRealSeconds{s};
        note("real");
    }
    Routine twoWaits() {
        note("a");
        co_await platform::WaitSeconds{1.0f};
        note("b");
        co_await platform::NextFrame{};
        note("c");
    }
    Routine untilFlag() {
        // The condition reads the flag through this, so the component has to live as long as the
        // wait.
        co_await platform::WaitUntil{[this] { return flag; }};
        note("flag");
    }
    Routine endOfFrame() {
        co_await platform::EndOfFrame{};
        note("end");
    }
    Routine child() {
        note("child-in");
        co_await platform::NextFrame{};
        note("child-out");
    }
    Routine parent() {
        co_await child();
        note("parent");
    }
    Routine failing() {
        // Waiting first makes the exception surface while the engine runs a frame, not inside
        // startRoutine.
        co_await platform::NextFrame{};
        throw std::runtime_error("oops");
    }

    void note(const std::string& what) {
        // The frame count is read at the moment of the call. It is 0 until the first frame runs,
        // hence entries such as "a@0".
        steps.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }

protected:
    void onLateTick() override { note("late"); }
};

class RoutineTest : public ::testing::Test {
protected:
    // Uses engine, which is safe to do only because engine is declared before stepper and is
    // therefore built first.
    RoutineTest() : stepper(&engine.createObject("S").addComponent<Stepper>()) {}

    std::vector<std::string> stepsWithout(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : stepper->steps) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. It drops the "late" entry that onLateTick adds in each frame.
            if (s.rfind(prefix, 0) != 0) {
                out.push_back(s);
            }
        }
        return out;
    }

    Engine engine;
    Stepper* stepper;
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceAndThenOneStepPerFrame) {
    runFrames(engine, 1);
    // One frame has already run, so the part before the first wait is noted at frame 1. The third
    // frame below adds nothing, as the routine is done by frame 3.
    stepper->startRoutine(stepper->countFrames(2));
    runFrames(engine, 3);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"frame0@1", "frame1@2", "done@3"}));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
    engine.time().setTimeScale(0.0f);
    stepper->startRoutine(stepper->gameSeconds(0.5f));
    stepper->startRoutine(stepper->realSeconds(0.5f));
    // Half a second is 30 frames, so the real-time wait ends at frame 30 while game time stands
    // still. After the scale returns to 1, the other wait needs 30 more frames and ends at 90.
    runFrames(engine, 60);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"real@30"}));
    EXPECT_DOUBLE_EQ(engine.time().time(), 0.0);

    engine.time().setTimeScale(1.0f);
    runFrames(engine, 30);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"real@30", "game@90"}));
}

TEST_F(RoutineTest, ALargerTimeScaleHurriesGameTimeWaits) {
    engine.time().setTimeScale(15.0f);
    stepper->startRoutine(stepper->gameSeconds(1.0f));
    // Each frame adds a quarter of a second of game time.
    runFrames(engine, 4);  // 4 frames x 1/60 s x 15 = 1 s of game time
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"game@4"}));
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabled) {
    stepper->startRoutine(stepper->countFrames(5));
    runFrames(engine, 1);
    stepper->setEnabled(false);
    runFrames(engine, 3);
    // Enabling the component again does not revive the routine: disabling ended it, so no step
    // follows frame 1.
    stepper->setEnabled(true);
    runFrames(engine, 3);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"frame0@0", "frame1@1"}));
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, StopsWhenItsObjectIsDeactivatedOrDestroyed) {
    stepper->startRoutine(stepper->countFrames(5));
    stepper->object().setActive(false);
    // Checked without running a frame, as deactivation stops routines at once.
    EXPECT_EQ(engine.routines().runningCount(), 0u);
    stepper->object().setActive(true);

    stepper->startRoutine(stepper->countFrames(5));
    // The stepper pointer is dangling after this, so the rest of the test asks only the engine.
    engine.destroyImmediate(stepper->object());
    runFrames(engine, 3);
    EXPECT_EQ(engine.routines().runningCount(), 0u);
}

TEST_F(RoutineTest, AStoredRoutineStartedAgainGoesOnAfterTheWaitItWasIn) {
    stepper->stored = stepper->twoWaits();
    stepper->startRoutine(stepper->stored);
    runFrames(engine, 10);
    // Stopped after 10 of the 60 frames the wait needs. The routine keeps its place, so starting
    // it at frame 110 notes "b" immediately, and the next-frame wait then brings "c" at 111.
    stepper->stopRoutine(stepper->stored);
    EXPECT_FALSE(stepper->stored.running());
    runFrames(engine, 100);  // far past the 1 s wait: nothing happens while stopped

    stepper->startRoutine(stepper->stored);  // the abandoned wait is skipped
    runFrames(engine, 1);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"a@0", "b@110", "c@111"}));
    EXPECT_TRUE(stepper->stored.finished());
}

TEST_F(RoutineTest, EndOfFrameWaitGoesOnAfterTheLateTicks) {
    runFrames(engine, 1);
    // Clears the "late" of frame 1 so that the unfiltered list shows the order within frame 2
    // alone.
    stepper->steps.clear();
    stepper->startRoutine(stepper->endOfFrame());
    runFrames(engine, 1);
    EXPECT_EQ(stepper->steps, (std::vector<std::string>{"late@2", "end@2"}));
}

TEST_F(RoutineTest, ConditionWaitChecksOncePerFrame) {
    stepper->startRoutine(stepper->untilFlag());
    runFrames(engine, 3);
    // Set between frames, the flag has no effect until the check in frame 4.
    stepper->flag = true;
    runFrames(engine, 1);
    EXPECT_EQ(stepsWithout("late"), (std::vector<std::string>{"flag@4"}));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAStep) {
    stepper->startRoutine(stepper->parent());
    runFrames(engine, 2);
    // The parent goes on in the same frame in which its child finishes; awaiting a routine costs
    // no extra frame.
    EXPECT_EQ(stepsWithout("late"),
              (std::vector<std::string>{"child-in@0", "child-out@1", "parent@1"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnds) {
    // The log is shared by all tests, so older entries are removed before looking for this one.
    platform::Log::clear();
    platform::Log::setEcho(false);
    Routine r = stepper->startRoutine(stepper->failing());
    runFrames(engine, 2);
    platform::Log::setEcho(true);
    EXPECT_TRUE(r.finished());
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Error, "Routine of \"S\" failed: oops"));
}

// Starts its routine from its creation handler, before its onEnable has run.
class EagerStarter : public platform::Component {
public:
    int steps = 0;
    Routine count() {
        ++steps;
        co_await platform::NextFrame{};
        ++steps;
    }

protected:
    void onCreate() override { startRoutine(count()); }
};

TEST_F(RoutineTest, ACreationHandlerMayStartARoutine) {
    EagerStarter& eager = engine.createObject("Eager").addComponent<EagerStarter>();
    runFrames(engine, 1);
    // One step before the wait and one after it: the routine was accepted during creation and was
    // not stopped by the enabling that follows.
    EXPECT_EQ(eager.steps, 2);
}

TEST_F(RoutineTest, DoesNotStartOnAnInactiveComponent) {
    stepper->setEnabled(false);
    platform::Log::setEcho(false);
    Routine r = stepper->startRoutine(stepper->countFrames(1));
    platform::Log::setEcho(true);
    EXPECT_FALSE(r.running());
    // Calling countFrames only creates the routine. Its body would have noted "frame0" had it run,
    // so the refused start leaves the list empty.
    EXPECT_TRUE(stepper->steps.empty());
}

}  // namespace
