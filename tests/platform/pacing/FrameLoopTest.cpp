#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/Wait.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

using namespace platform;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kOnTime = 0.002;  // a wake may come this late

// A window on a simulated clock: a frame takes no time, waits move the clock to their deadline
// or to the next tap, whichever is first. It presents like the window does, only changed lists.
class SimulatedWindow : public FrameLoop::Io {
public:
    explicit SimulatedWindow(Engine& engine) : engine_(&engine) {}

    std::deque<double> taps;       // times of taps to come
    std::vector<double> frames;    // when each frame ran
    std::vector<double> presents;  // when each changed frame was shown

    double now() override { return clock_; }
    bool pump(bool& touched, bool& /*exposed*/) override {
        frames.push_back(clock_);
        while (!taps.empty() && taps.front() <= clock_ + 1e-9) {
            taps.pop_front();
            engine_->input().queue({PointerPhase::Down, 0, {5, 5}});
            engine_->input().queue({PointerPhase::Up, 0, {5, 5}});
            touched = true;
        }
        return true;
    }
    bool present(bool /*exposed*/) override {
        const DrawList& list = Renderer::of(*engine_).drawList();
        if (shown_ && list == last_) {
            return false;
        }
        last_ = list;
        shown_ = true;
        presents.push_back(clock_);
        return true;
    }
    bool waitForEvent(double deadline) override {
        if (!taps.empty() && taps.front() <= deadline) {
            clock_ = std::max(clock_, taps.front());
            return true;
        }
        clock_ = std::max(clock_, deadline);
        return false;
    }
    void sleepUntil(double deadline) override { clock_ = std::max(clock_, deadline); }

    void runUntil(FrameLoop& loop, double seconds) {
        while (clock_ < seconds) {
            loop.runFrame();
        }
    }
    std::size_t framesBetween(double from, double to) const {
        return static_cast<std::size_t>(std::count_if(
            frames.begin(), frames.end(), [&](double t) { return t >= from && t < to; }));
    }
    // The first change shown at or after `t`, or infinity.
    double firstPresentFrom(double t) const {
        for (const double p : presents) {
            if (p >= t) {
                return p;
            }
        }
        return INFINITY;
    }
    // The longest gap between frames that ran in [from, to).
    double longestGap(double from, double to) const {
        double gap = 0.0;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i - 1] >= from && frames[i] < to) {
                gap = std::max(gap, frames[i] - frames[i - 1]);
            }
        }
        return gap;
    }

private:
    Engine* engine_;
    double clock_ = 0.0;
    DrawList last_;
    bool shown_ = false;
};

// The menu hero's moments in small: a blink at 3 s (0.1 s long), then nothing; or, with `tween`,
// a slide over half a second.
class Moments : public Component {
public:
    bool tween = false;

protected:
    void onStart() override { startRoutine(play()); }

private:
    Routine play() {
        co_await WaitSeconds{3.0f};
        auto* renderer = object().getComponent<SpriteRenderer>();
        if (tween) {
            Tweens::move(object(), {2, 0, 0}, 0.5f);
            co_return;
        }
        renderer->setColor({0.2f, 0.2f, 0.2f, 1});
        co_await WaitSeconds{0.1f};
        renderer->setColor({1, 1, 1, 1});
    }
};

// Something moving on its own from 2.5 s, counting time in its own tick (nobody announces it).
class Drifter : public Component {
protected:
    void onTick() override {
        if (engine().time().time() >= 2.5) {
            Transform& t = object().transform();
            t.setPosition(t.position() + Vec3{0.01f, 0, 0});
        }
    }
};

struct Scene {
    Engine engine{EngineConfig{64, 64, {}, {}}};
    SimulatedWindow window{engine};
    FrameLoop loop{engine, window};
    SceneObject* thing = nullptr;

    Scene() {
        SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        eye.addComponent<Camera>().setOrthographicSize(3.0f);
        Renderer::of(engine);
        thing = &engine.createObject("thing");
        auto page = std::make_shared<Texture>(4, 4);
        page->clear(Color::white());
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = 4;
        sprite->pixelsPerUnit = 4;
        sprite->texture = page;
        thing->addComponent<SpriteRenderer>().setSprite(sprite);
    }
};

}  // namespace

// Still and untouched, the loop runs no frames (so no list is built and nothing is presented)
// until the moment is due; the moment's changes are shown when due and game time kept up.
TEST(FrameLoopTest, AStillScreenSleepsUntilItsNextMomentIsDue) {
    Scene scene;
    scene.thing->addComponent<Moments>();
    scene.window.runUntil(scene.loop, 1.2);
    ASSERT_TRUE(scene.loop.throttle().idle());

    const std::size_t presentsBefore = scene.window.presents.size();
    const std::uint64_t stepsBefore = scene.engine.time().frameCount();
    scene.window.runUntil(scene.loop, 2.99);
    // Only the look for changes nobody announced, once a second at most.
    EXPECT_LE(scene.engine.time().frameCount() - stepsBefore, 2u);
    EXPECT_EQ(scene.window.presents.size(), presentsBefore);

    scene.window.runUntil(scene.loop, 4.0);
    const double blink = scene.window.firstPresentFrom(2.99);
    EXPECT_GE(blink, 3.0);
    EXPECT_LT(blink, 3.0 + kOnTime);
    const double back = scene.window.firstPresentFrom(blink + 1e-9);
    EXPECT_GE(back, 3.1);
    EXPECT_LT(back, 3.1 + kOnTime);
    EXPECT_NEAR(scene.engine.time().time(), scene.window.frames.back(), 1e-3)
        << "sleeps count as game time";
    // The moment is watched a little at the idle rate, then the loop sleeps again.
    EXPECT_LE(scene.window.framesBetween(3.0, 4.0), 12u);
    EXPECT_EQ(scene.window.framesBetween(3.5, 4.0), 0u);
}

// A tap ends the sleep at once and brings the full rate for a second; a tween started by a moment
// and a thing moving on its own get the full rate while they move.
TEST(FrameLoopTest, TouchesAndMovementGetTheFullRate) {
    {
        Scene scene;
        scene.window.taps = {2.0};
        scene.window.runUntil(scene.loop, 3.5);
        EXPECT_EQ(scene.window.framesBetween(2.0, 2.0 + 1e-9), 1u) << "the tap's frame";
        EXPECT_LT(scene.window.longestGap(2.0, 2.9), kFrame + 1e-6);
        EXPECT_LE(scene.window.framesBetween(3.2, 3.5), 1u) << "idle again";
    }
    {
        Scene scene;
        scene.thing->addComponent<Moments>().tween = true;
        scene.window.runUntil(scene.loop, 4.0);
        EXPECT_LT(scene.window.longestGap(3.0, 3.5), kFrame + 1e-6);
        EXPECT_LT(scene.window.firstPresentFrom(2.9), 3.0 + kOnTime);
        EXPECT_LE(scene.window.framesBetween(3.8, 4.0), 1u);
        EXPECT_NEAR(scene.thing->transform().position().x, 2.0f, 1e-4f);
    }
    {
        Scene scene;
        scene.thing->addComponent<Drifter>();
        scene.window.runUntil(scene.loop, 5.0);
        // Seen within the longest sleep, then at the full rate after a few idle-rate frames.
        EXPECT_LT(scene.window.firstPresentFrom(2.5),
                  2.5 + IdleThrottle::kLongestSleepSeconds + kOnTime);
        EXPECT_LT(scene.window.longestGap(4.0, 5.0), kFrame + 1e-6);
    }
}

// What the engine knows is due, from the end of a frame, in real seconds.
TEST(FrameLoopTest, TheEngineKnowsWhenItsNextChangeIsDue) {
    class Waiter : public Component {
    public:
        int kind = 0;
        float scale = 1.0f;

    protected:
        void onStart() override {
            engine().time().setTimeScale(scale);
            startRoutine(wait());
        }

    private:
        Routine wait() {
            switch (kind) {
                case 0:
                    co_await WaitSeconds{2.0f};
                    break;
                case 1:
                    co_await WaitRealSeconds{2.0f};
                    break;
                case 2:
                    co_await NextFrame{};
                    break;
                case 3:
                    co_await WaitUntil{[] { return false; }};
                    break;
                default:
                    break;
            }
        }
    };
    const struct {
        int kind;
        float scale;
        double due;
    } cases[] = {
        {0, 1.0f, 2.0}, {0, 0.5f, 4.0}, {0, 0.0f, INFINITY}, {1, 0.0f, 2.0},
        {2, 1.0f, 0.0}, {3, 1.0f, 0.0}, {4, 1.0f, INFINITY},
    };
    for (const auto& c : cases) {
        Engine engine;
        auto& waiter = engine.createObject("waiter").addComponent<Waiter>();
        waiter.kind = c.kind;
        waiter.scale = c.scale;
        EXPECT_EQ(engine.secondsUntilDue(), 0.0) << "a component yet to start";
        engine.step(0.0f);
        if (std::isinf(c.due)) {
            EXPECT_TRUE(std::isinf(engine.secondsUntilDue())) << c.kind << " " << c.scale;
        } else {
            EXPECT_NEAR(engine.secondsUntilDue(), c.due, 1e-6) << c.kind << " " << c.scale;
        }
    }

    Engine engine;
    SceneObject& thing = engine.createObject("thing");
    engine.step(0.0f);
    engine.destroy(thing, 1.5f);
    engine.wakeWithin(0.25);
    EXPECT_NEAR(engine.secondsUntilDue(), 0.25, 1e-6);
    engine.step(0.1f);
    EXPECT_NEAR(engine.secondsUntilDue(), 1.4, 1e-6) << "a wake is asked for again each frame";
    Tweens::move(thing, {1, 0, 0}, 1.0f);
    engine.step(0.1f);
    EXPECT_EQ(engine.secondsUntilDue(), 0.0) << "a tween runs";
}
