/*
 * Plays tween sequences on a real engine in steps of a sixteenth of a second and checks what has
 * moved and which callbacks have run after a known number of frames. The tweens are made first,
 * handed to a sequence as steps before any frame runs, and from then on driven by it. Durations
 * that are whole sixteenths can be compared exactly; the 0.1 s steps are there to leave time over
 * within a frame. The last tests cover a kill, a dead target and a step that is refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/Engine.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

using platform::Ease;
using platform::Engine;
using platform::SceneObject;
using platform::Tweens;
using testing_support::kFrame;
using testing_support::runSixteenths;

namespace {

// Game time of each frame, so callbacks can note when they ran.
struct Clock {
    Engine& engine;
    std::vector<std::string>& journal;
    void note(const std::string& what) const {
        journal.push_back(what + "@" + std::to_string(engine.time().time()));
    }
};

// Builds the text that note writes, from a frame count. Sixteenths are exact in binary and fit in
// the six decimals of to_string, so the strings can be compared whole.
std::string at(const std::string& what, int frames) {
    return what + "@" + std::to_string(static_cast<double>(frames * kFrame));
}

TEST(SequenceTest, IntervalCallbackAndThreeLoopsInOrderOnTime) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    std::vector<std::string> journal;
    const Clock clock{engine, journal};

    // One loop: out 0.25 s, callback, wait 0.25 s, back 0.25 s: 0.75 s (12 frames).
    auto out = Tweens::localMoveX(o, 1.0f, 0.25f);
    out->setEase(Ease::Linear);
    auto back = Tweens::localMoveX(o, 0.0f, 0.25f);
    back->setEase(Ease::Linear);
    auto sequence = Tweens::sequence(engine);
    sequence->append(out)
        .appendCallback([&clock] { clock.note("callback"); })
        .appendInterval(0.25f)
        .append(back);
    // A pass takes 12 frames, with the callback on frame 4, where out ends. Later passes add 12
    // each: callbacks on 16 and 28, loops on 24 and 36, and complete follows the last loop in the
    // same frame.
    sequence->setLoops(3)
        .onStart([&clock] { clock.note("start"); })
        .onLoopComplete([&clock] { clock.note("loop"); })
        .onComplete([&clock] { clock.note("complete"); });

    runSixteenths(engine, 6);  // 0.375 s: in the interval, out at its end
    EXPECT_EQ(o.transform().localPosition().x, 1.0f);
    runSixteenths(engine, 6);  // 0.75 s: first loop done, back at 0
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    runSixteenths(engine, 1);  // the second loop starts again from the first step
    EXPECT_EQ(o.transform().localPosition().x, 0.25f);
    // 43 frames in all, 7 more than the loops need, so a callback fired after completion would
    // show in the journal.
    runSixteenths(engine, 30);

    const std::vector<std::string> expected = {
        at("start", 1), at("callback", 4),  at("loop", 12), at("callback", 16),
        at("loop", 24), at("callback", 28), at("loop", 36), at("complete", 36),
    };
    EXPECT_EQ(journal, expected);
    EXPECT_FALSE(sequence.isRunning());
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
}

TEST(SequenceTest, AStepsOwnDelayAndUpdatesReplayEveryLoop) {
    Engine engine;
    SceneObject& hand = engine.createObject("hand");
    std::vector<float> drawn;  // the hand's x at every update of the move, as a road would
    // The delay is part of the step: 2 frames of waiting, 2 of scaling and 2 of moving make a loop
    // of 6.
    auto press = Tweens::scale(hand, {0.5f, 0.5f, 1}, 0.125f);
    press->setEase(Ease::Linear).setDelay(0.125f);
    auto move = Tweens::localMoveX(hand, 1.0f, 0.125f);
    move->setEase(Ease::Linear).onUpdate([&drawn, &hand] {
        drawn.push_back(hand.transform().localPosition().x);
    });
    int cleared = 0;
    auto sequence = Tweens::sequence(engine);
    sequence->append(press).append(move);
    sequence->setLoops(2).onLoopComplete([&cleared, &drawn] {
        ++cleared;
        drawn.clear();
    });

    runSixteenths(engine, 2);  // the step's delay
    EXPECT_EQ(hand.transform().localScale().x, 1.0f);
    runSixteenths(engine, 2);
    EXPECT_EQ(hand.transform().localScale().x, 0.5f);
    runSixteenths(engine, 2);  // 0.375 s: the first loop is over
    EXPECT_EQ(cleared, 1);
    runSixteenths(engine, 1);  // the second loop waits out the delay again, back at the start
    EXPECT_EQ(hand.transform().localScale().x, 1.0f);
    // The rewind does not wait for a step's turn: the move is not due yet, but its x is already
    // back.
    EXPECT_EQ(hand.transform().localPosition().x, 0.0f);
    runSixteenths(engine, 4);
    // Frame 10 ends the press exactly and the move starts with no time left over, giving 0.0;
    // frame 11 is half of its 0.125 s, giving 0.5.
    EXPECT_EQ(drawn, (std::vector<float>{0.0f, 0.5f}));  // from its start, in this loop only
    runSixteenths(engine, 1);
    EXPECT_EQ(cleared, 2);
    EXPECT_FALSE(sequence.isRunning());
}

TEST(SequenceTest, LeftoverTimeOfAStepGoesOnIntoTheNext) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto first = Tweens::localMoveX(o, 1.0f, 0.1f);
    first->setEase(Ease::Linear);
    auto second = Tweens::scale(o, {2, 2, 2}, 0.1f);
    second->setEase(Ease::Linear);
    std::vector<std::string> order;
    // The scale read here shows the order within one frame: it is still 1, because the second step
    // gets the leftover only after this callback.
    first->onComplete([&order, &o] {
        order.push_back("first done, scale " + std::to_string(o.transform().localScale().x));
    });
    second->onStart([&order] { order.push_back("second started"); });
    Tweens::sequence(engine)->append(first).append(second);

    runSixteenths(engine, 1);  // 0.0625 s
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.625f);
    runSixteenths(engine, 1);  // 0.125 s: the first ended 0.025 s ago; the second used it
    EXPECT_EQ(o.transform().localPosition().x, 1.0f);
    // 0.125 - 0.1 leaves 0.025 s, a quarter of the second step, so the scale is 1 + 0.25.
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"first done, scale 1.000000", "second started"}));
}

TEST(SequenceTest, JoinInsertAndStartDelay) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto move = Tweens::localMoveX(o, 1.0f, 0.25f);
    auto grow = Tweens::scale(o, {2, 2, 2}, 0.25f);
    auto turn = Tweens::localRotate(o, {0, 0, 90}, 0.125f);
    move->setEase(Ease::Linear);
    grow->setEase(Ease::Linear);
    turn->setEase(Ease::Linear);
    auto sequence = Tweens::sequence(engine);
    // join starts grow together with move; insert places turn by time, from 0.125 to 0.25, so it
    // ends with the others and the sequence lasts 0.25 s.
    sequence->append(move).join(grow).insert(0.125f, turn);
    sequence->setDelay(0.5f);

    runSixteenths(engine, 8);  // the delay
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    runSixteenths(engine, 2);  // 0.125 s in: move and grow halfway, turn not begun
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
    EXPECT_EQ(o.transform().localEulerAngles().z, 0.0f);
    runSixteenths(engine, 1);
    EXPECT_FLOAT_EQ(o.transform().localEulerAngles().z, 45.0f);
    runSixteenths(engine, 1);
    EXPECT_EQ(o.transform().localEulerAngles().z, 90.0f);
    EXPECT_FALSE(sequence.isRunning());
}

TEST(SequenceTest, KilledFromItsOwnCallbackStopsAtOnce) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto sequence = Tweens::sequence(engine);
    std::vector<bool> ends;
    auto move = Tweens::localMoveX(o, 1.0f, 0.25f);
    // This runs before the move is due, and the kill has to hold back the steps behind it as well.
    sequence->appendCallback([&sequence] { sequence.kill(); }).append(move);
    sequence->onEnd([&ends](bool completed) { ends.push_back(completed); });
    runSixteenths(engine, 8);
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    EXPECT_EQ(ends, std::vector<bool>{false});
}

TEST(SequenceTest, AStepWhoseTargetDiesTakesTheSequenceWithIt) {
    Engine engine;
    SceneObject& hand = engine.createObject("hand");
    int callbacks = 0;
    auto sequence = Tweens::sequence(engine);
    sequence->append(Tweens::scale(hand, {0.9f, 0.9f, 1}, 0.25f))
        .appendCallback([&callbacks] { ++callbacks; })
        .append(Tweens::localMove(hand, {3, 3, 0}, 0.25f));
    // Looping without end, the sequence cannot finish by itself, so it stops running below only
    // because its target died.
    sequence->setLoops(platform::Tween::kInfinite).onComplete([&callbacks] { ++callbacks; });
    runSixteenths(engine, 2);
    // Halfway through the first step. The reference is dead from here on; the 20 frames that
    // follow would cover more than two loops of 8.
    engine.destroyImmediate(hand);
    runSixteenths(engine, 20);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(sequence.isRunning());
}

TEST(SequenceTest, OnlyFreshTweensBecomeSteps) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto playing = Tweens::localMoveX(o, 1.0f, 1.0f);
    // One frame sets the tween playing, which bars it as a step; accepted, it would have made the
    // loop 1 s long.
    runSixteenths(engine, 1);
    auto sequence = Tweens::sequence(engine);
    const auto steps = sequence.lock();
    ASSERT_NE(steps, nullptr);
    steps->append(playing);
    EXPECT_EQ(steps->loopDuration(), 0.0f);
    runSixteenths(engine, 15);
    EXPECT_EQ(o.transform().localPosition().x, 1.0f);  // it played on by itself
}

}  // namespace
