/*
 * Exercises the tween engine from start to finish: values reached, easing, loops, callbacks, time
 * scale, killing and the loss of a target. A call on `Tweens` starts a tween and returns a handle;
 * options and callbacks are set through the handle, and stepping the engine moves the value.
 * Frames last 1/16 s, so a 0.5 s tween is exactly half done after 4 frames and complete after 8.
 * Many checks rely on that and compare end values exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/tween/Tweens.h"

using platform::Ease;
using platform::Engine;
using platform::SceneObject;
using platform::Tween;
using platform::TweenEngine;
using platform::TweenHandle;
using platform::Tweens;
using platform::Vec3;
using testing_support::Dial;
using testing_support::runSixteenths;
using testing_support::Swatch;

namespace {

// One row of the table: `start` begins a 0.5 s tween on the object, and `read` fetches the value
// it drives. `end` is the whole vector expected, so the "local x" row also holds the untouched 2
// and 3 of the child's start position.
struct TransformCase {
    const char* name;
    std::function<TweenHandle<Tween>(SceneObject&)> start;
    std::function<Vec3(SceneObject&)> read;
    Vec3 end;
};

// Odd end values, so an end reached by adding up steps would miss by a rounding error.
const TransformCase kTransformCases[] = {
    {"world position",
     [](SceneObject& o) {
         return Tweens::move(o, {0.1f, -0.7f, 1.3f}, 0.5f);
     },
     [](SceneObject& o) { return o.transform().position(); },
     {0.1f, -0.7f, 1.3f}},
    {"local position",
     [](SceneObject& o) {
         return Tweens::localMove(o, {0.1f, -0.7f, 1.3f}, 0.5f);
     },
     [](SceneObject& o) { return o.transform().localPosition(); },
     {0.1f, -0.7f, 1.3f}},
    {"local x",
     [](SceneObject& o) { return Tweens::localMoveX(o, 0.7f, 0.5f); },
     [](SceneObject& o) { return o.transform().localPosition(); },
     {0.7f, 2.0f, 3.0f}},
    {"jump",
     [](SceneObject& o) {
         return Tweens::localJump(o, {0.7f, 0.3f, 0}, 4.0f, 1, 0.5f);
     },
     [](SceneObject& o) { return o.transform().localPosition(); },
     {0.7f, 0.3f, 0}},
    {"scale",
     [](SceneObject& o) {
         return Tweens::scale(o, {1.3f, 0.1f, 1}, 0.5f);
     },
     [](SceneObject& o) { return o.transform().localScale(); },
     {1.3f, 0.1f, 1}},
    {"local rotation",
     [](SceneObject& o) {
         return Tweens::localRotate(o, {0, 180.3f, -3.1f}, 0.5f);
     },
     [](SceneObject& o) { return o.transform().localEulerAngles(); },
     {0, 180.3f, -3.1f}},
    {"world rotation",
     [](SceneObject& o) {
         return Tweens::rotate(o, {0, 0, 60.7f}, 0.5f);
     },
     [](SceneObject& o) { return o.transform().eulerAngles(); },
     {0, 0, 60.7f}},
};

// Each case gets its own engine, so no tween or frame count carries over. The completion must come
// in frame 8, not in frame 7, and must not come again in the 4 frames after it.
TEST(TweenTest, TransformTweensLandExactlyOnTheirEndAtTheirTime) {
    for (const TransformCase& c : kTransformCases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        SceneObject& parent = engine.createObject("parent");
        // The offset parent sets world and local values apart: a world x of 0.1 means a local x of
        // -4.9, so a tween that mixed up the two spaces would miss its end.
        parent.transform().setPosition({5, 0, 0});
        SceneObject& child = engine.createObject("child", &parent);
        child.transform().setLocalPosition({0.25f, 2.0f, 3.0f});
        int completions = 0;
        c.start(child)->onComplete([&completions] { ++completions; });

        runSixteenths(engine, 4);  // halfway: moved, not yet there
        EXPECT_NE(c.read(child), c.end);
        EXPECT_EQ(completions, 0);
        runSixteenths(engine, 3);
        EXPECT_EQ(completions, 0);
        runSixteenths(engine, 1);  // 8 frames of 1/16 s: 0.5 s
        EXPECT_EQ(completions, 1);
        const Vec3 reached = c.read(child);
        if (std::string(c.name) == "world position" || std::string(c.name) == "world rotation") {
            // Through the parent and back: the world value is computed, not stored.
            EXPECT_NEAR(reached.x, c.end.x, 1e-3f);
            EXPECT_NEAR(reached.y, c.end.y, 1e-3f);
            EXPECT_NEAR(reached.z, c.end.z, 1e-3f);
        } else {
            // Local values are read back as they were written, so the last step has to write the
            // end value itself. This holds for angles too: 180.3 and -3.1 must not come back
            // wrapped into another range.
            EXPECT_EQ(reached, c.end);
        }
        runSixteenths(engine, 4);
        EXPECT_EQ(completions, 1);
        // A finished tween also has to leave the engine's count of running ones.
        EXPECT_EQ(TweenEngine::of(engine).runningCount(), 0u);
    }
}

TEST(TweenTest, ComponentValuesThroughGettersAndSetters) {
    using platform::Color;
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto& dial = o.addComponent<Dial>();
    auto& tint = o.addComponent<Swatch>();
    auto& fade = o.addComponent<Swatch>();
    // The getter supplies the start value and the setter receives each new one, so a component
    // needs no knowledge of tweens.
    Tweens::valueOf(dial, &Dial::value, &Dial::setValue, 0.7f, 0.5f)->setEase(Ease::Linear);
    Tweens::valueOf(tint, &Swatch::color, &Swatch::setColor, Color{1, 0.1f, 0, 0.3f}, 0.5f)
        ->setEase(Ease::Linear);
    Tweens::alphaOf(fade, &Swatch::color, &Swatch::setColor, 0.0f, 0.5f)->setEase(Ease::Linear);

    runSixteenths(engine, 4);
    // Halfway at linear pace: the dial is at half of 0.7, red goes from 0.2 to 1 through 0.6, and
    // the tint's alpha from 1 to 0.3 through 0.65.
    EXPECT_FLOAT_EQ(dial.value(), 0.35f);
    EXPECT_FLOAT_EQ(tint.color().r, 0.6f);
    EXPECT_FLOAT_EQ(tint.color().a, 0.65f);
    EXPECT_FLOAT_EQ(fade.color().a, 0.5f);
    runSixteenths(engine, 4);
    EXPECT_EQ(dial.value(), 0.7f);
    EXPECT_EQ(tint.color(), (Color{1, 0.1f, 0, 0.3f}));
    EXPECT_EQ(fade.color(), (Color{0.2f, 0.4f, 0.6f, 0.0f}));  // only the alpha moved
}

TEST(TweenTest, DefaultEasingAndEasedMidpoint) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    // No ease is set here, so this tween shows the default, which at half time gives 1 - (1 -
    // 0.5)² = 0.75. The linear one below goes from scale 1 to 2 and stands at 1.5.
    Tweens::localMoveX(o, 1.0f, 0.5f);
    auto linear = Tweens::scale(o, {2, 2, 2}, 0.5f);
    linear->setEase(Ease::Linear);
    runSixteenths(engine, 4);
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 0.75f);  // out-quad at half time
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.5f);
}

TEST(TweenTest, JumpArcsThroughItsHopsAndLands) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    // Two hops in 16 frames make 8 frames per hop. Frame 4 is the top of the first, at height 2
    // and a quarter of the way along x; frame 8 is the landing between them.
    Tweens::localJump(o, {4, 0, 0}, 2.0f, 2, 1.0f)->setEase(Ease::Linear);
    runSixteenths(engine, 4);  // middle of the first hop
    EXPECT_FLOAT_EQ(o.transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(o.transform().localPosition().y, 2.0f);
    runSixteenths(engine, 4);  // between the hops: on the ground
    EXPECT_NEAR(o.transform().localPosition().y, 0.0f, 1e-5f);
    runSixteenths(engine, 8);
    EXPECT_EQ(o.transform().localPosition(), (Vec3{4, 0, 0}));
}

TEST(TweenTest, WorldRotationTurnsTheShortWayRound) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    o.transform().setEulerAngles({0, 0, 10});
    // From 10 to 350 the short way is 20 degrees back through 0, so half time is at 0. The long
    // way would be at 180 then.
    Tweens::rotate(o, {0, 0, 350}, 0.5f)->setEase(Ease::Linear);
    runSixteenths(engine, 4);
    // The same orientation may read as 0 or 360 after rounding, so both are accepted.
    const float z = o.transform().eulerAngles().z;
    EXPECT_TRUE(std::fabs(z) < 1e-3f || std::fabs(z - 360.0f) < 1e-3f) << z;
}

TEST(TweenTest, RunsOnGameTimeUnlessIndependent) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    auto game = Tweens::localMoveX(o, 1.0f, 1.0f);
    SceneObject& other = engine.createObject("other");
    auto real = Tweens::localMoveX(other, 1.0f, 1.0f);
    real->setIndependentOfTimeScale();

    engine.time().setTimeScale(0.0f);
    // Half a second of real time passes with game time stopped: only the independent tween may
    // move.
    runSixteenths(engine, 8);
    EXPECT_EQ(o.transform().localPosition().x, 0.0f);
    EXPECT_GT(other.transform().localPosition().x, 0.0f);

    // One such frame brings the game tween to 0.9375 of its 1 s, so it still runs. The second goes
    // well past the end, and the value must stop at exactly 1.
    engine.time().setTimeScale(15.0f);  // 15/16 s of game time per frame
    runSixteenths(engine, 1);
    EXPECT_TRUE(game.isRunning());
    runSixteenths(engine, 1);
    EXPECT_FALSE(game.isRunning());
    EXPECT_EQ(o.transform().localPosition().x, 1.0f);
    EXPECT_TRUE(real.isRunning());  // 10/16 s of real time so far
}

TEST(TweenTest, ATweenWhoseTargetIsDestroyedDiesWithoutACall) {
    Engine engine;
    SceneObject& o = engine.createObject("dial");
    Dial& dial = o.addComponent<Dial>();
    std::vector<std::string> calls;
    auto tween = Tweens::valueOf(dial, &Dial::value, &Dial::setValue, 1.0f, 1.0f);
    tween->onUpdate([&calls] { calls.push_back("update"); })
        .onComplete([&calls] { calls.push_back("complete"); })
        .onEnd([&calls](bool done) { calls.push_back(done ? "end" : "cut"); });
    runSixteenths(engine, 2);
    // Two frames have run: the getter is read once and its value kept, while the setter is called
    // once per frame.
    EXPECT_EQ(dial.reads, 1);  // the start value, once
    EXPECT_EQ(dial.writes, 2);

    engine.destroyImmediate(o);
    // Drops the updates of the first two frames, so the list shows just what the later frames and
    // the late `kill` add.
    calls.clear();
    runSixteenths(engine, 20);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(tween.isRunning());
    EXPECT_EQ(TweenEngine::of(engine).runningCount(), 0u);
    tween.kill(true);  // harmless on a dead tween
    EXPECT_TRUE(calls.empty());
}

TEST(TweenTest, KillWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedX;
        std::vector<std::string> expectedCalls;
    };
    // After 4 of 16 linear frames x is 0.25. A plain kill leaves it there and reports an
    // unfinished end; a completing kill moves it to 1 and calls `onComplete` before `onEnd`.
    const Case cases[] = {
        {false, 0.25f, {"end:false"}},
        {true, 1.0f, {"complete", "end:true"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.complete);
        Engine engine;
        SceneObject& o = engine.createObject("o");
        std::vector<std::string> calls;
        auto tween = Tweens::localMoveX(o, 1.0f, 1.0f);
        tween->setEase(Ease::Linear)
            .onComplete([&calls] { calls.push_back("complete"); })
            .onEnd([&calls](bool done) { calls.push_back(done ? "end:true" : "end:false"); });
        runSixteenths(engine, 4);
        tween.kill(c.complete);
        // Longer than the 12 frames the tween had left, so one that was still playing would change
        // x or add calls.
        runSixteenths(engine, 20);
        EXPECT_EQ(o.transform().localPosition().x, c.expectedX);
        EXPECT_EQ(calls, c.expectedCalls);
        EXPECT_FALSE(tween.isRunning());
    }
}

TEST(TweenTest, InfiniteLoopsKilledWithCompletingStopAtTheEndOfTheLoop) {
    Engine engine;
    SceneObject& o = engine.createObject("o");
    int loops = 0;
    auto rock = Tweens::localRotate(o, {0, 0, 3}, 0.5f);
    rock->setLoops(Tween::kInfinite, platform::LoopType::Yoyo).onLoopComplete([&loops] {
        ++loops;
    });
    // 42 frames are five loops of 8 and 2 frames of the sixth.
    runSixteenths(engine, 8 * 5 + 2);  // five loops and a bit, swinging back and forth
    EXPECT_EQ(loops, 5);
    EXPECT_TRUE(rock.isRunning());
    // An endless tween has no last loop to jump to, so completing finishes the current one and
    // counts it. Odd loops swing to 3 degrees and even ones back, so the sixth ends at 0.
    rock.kill(true);  // the sixth loop swings back to the start
    EXPECT_EQ(loops, 6);
    EXPECT_EQ(o.transform().localEulerAngles(), (Vec3{0, 0, 0}));
}

TEST(TweenTest, AFailingCallbackIsLoggedAndPlayGoesOn) {
    // The log is reached through static calls, not through an engine, so entries of earlier tests
    // are removed first.
    platform::Log::clear();
    Engine engine;
    SceneObject& o = engine.createObject("o");
    int completions = 0;
    Tweens::localMoveX(o, 1.0f, 0.125f)
        ->onUpdate([] { throw std::runtime_error("boom"); })
        .onComplete([&completions] { ++completions; });
    // The update callback throws during these 2 frames, the whole length of the tween; the
    // exception must not reach `step` or keep `onComplete` from running.
    runSixteenths(engine, 2);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Error, "A tween callback failed: boom"));
}

}  // namespace
