/*
 * Steps an engine by hand, a sixtieth of a second at a time, and checks when delayed actions run.
 * Tests hand lambdas with a delay to the one shared service, the lambdas note their run in a list,
 * and the list is compared after a counted number of frames.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "services/Timing.h"

using platform::Engine;
using services::Timing;

namespace {

class TimingTest : public ::testing::Test {
protected:
    // Runs after the engine member is built, so log lines from its construction are gone before
    // the test body starts.
    void SetUp() override { platform::Log::clear(); }
    void frame() { engine.step(1.0f / 60.0f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            frame();
        }
    }

    // Declared before the engine and so destroyed after it: queued lambdas hold this and append
    // here.
    std::vector<std::string> ran;
    Engine engine;
};

TEST_F(TimingTest, LivesOnASurvivingObjectMadeOnFirstUse) {
    Timing& timing = Timing::Instance();
    EXPECT_EQ(&Timing::Instance(), &timing);
    EXPECT_EQ(timing.name(), "Timing Object");
    engine.scenes().add("Next", [](Engine&) {});
    engine.loadScene("Next");
    frame();
    EXPECT_EQ(&Timing::Instance(), &timing);
}

TEST_F(TimingTest, AZeroDelayRunsAtTheNextTickNotAtOnce) {
    Timing::Instance().CallAction(0.0f, [this] { ran.push_back("a"); });
    EXPECT_TRUE(ran.empty());
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
}

TEST_F(TimingTest, ActionsRunByDueTimeThenInTheOrderScheduled) {
    Timing& t = Timing::Instance();
    t.CallAction(1.0f, [this] { ran.push_back("1.0"); });
    t.CallAction(0.5f, [this] { ran.push_back("0.5"); });
    t.CallAction(0.5f, [this] { ran.push_back("0.5 again"); });
    // The last action is due after 60 steps; the 61st leaves room for rounding in the summed float
    // time.
    frames(61);
    EXPECT_EQ(ran, (std::vector<std::string>{"0.5", "0.5 again", "1.0"}));
}

TEST_F(TimingTest, AnActionScheduledByAnotherWithNoDelayRunsInTheSameTick) {
    Timing& t = Timing::Instance();
    t.CallAction(0.0f, [this, &t] {
        // The frame number goes into the text, so equal numbers prove one tick: a nested action
        // put off to the next would read second@2.
        ran.push_back("first@" + std::to_string(engine.time().frameCount()));
        t.CallAction(0.0f, [this] {
            ran.push_back("second@" + std::to_string(engine.time().frameCount()));
        });
    });
    frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"first@1", "second@1"}));
    EXPECT_EQ(t.pendingCount(), 0u);
}

TEST_F(TimingTest, PausedGameTimeHoldsDelaysButAZeroDelayStillRuns) {
    Timing& t = Timing::Instance();
    engine.time().setTimeScale(0.0f);
    t.CallAction(0.5f, [this] { ran.push_back("later"); });
    t.CallAction(0.0f, [this] { ran.push_back("now"); });
    frames(120);
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    engine.time().setTimeScale(1.0f);
    // Nothing was counted during the pause, so the whole 0.5 s is still to wait: 30 steps, plus
    // one for rounding.
    frames(31);
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "later"}));
}

TEST_F(TimingTest, AFailingActionIsLoggedAndTheOthersStillRun) {
    Timing& t = Timing::Instance();
    platform::Log::setEcho(false);
    t.CallAction(0.0f, [] { throw std::runtime_error("no such sticker"); });
    t.CallAction(0.0f, [this] { ran.push_back("next"); });
    frame();
    // A second tick gives a failed action the chance to run again if it had been kept.
    frame();
    platform::Log::setEcho(true);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Warning,
                                        "Error Calling action with delay: no such sticker"));
    EXPECT_EQ(ran, (std::vector<std::string>{"next"}));
    EXPECT_EQ(t.pendingCount(), 0u);  // not retried
}

TEST_F(TimingTest, TheSenderFormReceivesTheService) {
    Timing& t = Timing::Instance();
    Timing* sender = nullptr;
    t.CallAction(0.0f, [&sender](Timing& s, const Timing::ActionArgs* args) {
        sender = &s;
        EXPECT_EQ(args, nullptr);
    });
    frame();
    EXPECT_EQ(sender, &t);
}

}  // namespace
