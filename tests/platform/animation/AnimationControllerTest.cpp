#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Transform.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationController.h"

using platform::AnimationClip;
using platform::AnimationController;
using platform::Engine;
using platform::SceneObject;
using platform::Vec3;

namespace {

constexpr float kFrame = 1.0f / 16.0f;  // exact in binary

// A widget whose operations the clips call, noting the frame.
class Widget : public platform::Component {
public:
    std::vector<std::string> calls;
    void SetSticker() { note("SetSticker"); }
    void Disappeared() { note("Disappeared"); }

private:
    void note(const std::string& what) {
        calls.push_back(what + "@" + std::to_string(engine().time().frameCount()));
    }
};

// A progress widget: idle; "collected" plays a bounce of its icon that swaps the sticker a
// quarter second in and must finish before going back; "pressed" while the bool is on.
struct Fixture {
    Engine engine;
    SceneObject& root = engine.createObject("widget");
    SceneObject& icon = engine.createObject("Icon", &root);
    SceneObject& glow = engine.createObject("Glow", &icon);
    Widget& widget = root.addComponent<Widget>();
    AnimationController& controller = root.addComponent<AnimationController>();

    Fixture() {
        glow.setActive(false);
        auto idle = std::make_shared<AnimationClip>("idle", 1.0f, true);
        idle->localScale("Icon", {{0.0f, {1, 1, 1}}});
        auto collected = std::make_shared<AnimationClip>("collected", 0.5f);
        collected
            ->localScale("Icon", {{0.0f, {1, 1, 1}}, {0.25f, {1.5f, 1.5f, 1}}, {0.5f, {1, 1, 1}}})
            .active("Icon/Glow", {{0.0f, true}, {0.375f, false}})
            .event(0.25f, "SetSticker");
        auto pressed = std::make_shared<AnimationClip>("pressed", 0.25f);
        pressed->localEulerAngles("", {{0.0f, {0, 0, 0}}, {0.25f, {0, 0, 10}}});

        controller.addState("Idle", idle)
            .addState("Collected", collected)
            .addState("Pressed", pressed);
        controller.addTransition("Idle", "Collected").onTrigger("collected");
        controller.addTransition("Collected", "Idle").afterExitTime(1.0f);
        controller.addTransition(std::string(AnimationController::kAnyState), "Pressed")
            .whenBool("pressed", true);
        controller.addTransition("Pressed", "Idle").whenBool("pressed", false);
        controller.addOperation("SetSticker", widget, &Widget::SetSticker);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
        }
    }
};

TEST(AnimationControllerTest, TriggerExitTimeAndEventAtItsMoment) {
    Fixture f;
    f.frames(2);
    EXPECT_EQ(f.controller.currentState(), "Idle");
    EXPECT_FALSE(f.glow.activeSelf());

    f.controller.setTrigger("collected");
    f.frames(1);  // frame 3: fires at once and plays 1/16 s of the bounce
    EXPECT_EQ(f.controller.currentState(), "Collected");
    EXPECT_FALSE(f.controller.isTriggerSet("collected"));  // consumed
    EXPECT_TRUE(f.glow.activeSelf());
    EXPECT_FLOAT_EQ(f.icon.transform().localScale().x, 1.125f);

    f.frames(3);  // frame 6: 0.25 s into the clip
    EXPECT_EQ(f.widget.calls, std::vector<std::string>{"SetSticker@6"});
    EXPECT_FLOAT_EQ(f.icon.transform().localScale().x, 1.5f);
    f.frames(2);  // 0.375 s: the glow goes out
    EXPECT_FALSE(f.glow.activeSelf());
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Collected");  // the clip is not done yet
    f.frames(1);  // frame 10: 0.5 s, the clip ends and hands over
    EXPECT_EQ(f.controller.currentState(), "Idle");
    EXPECT_EQ(f.icon.transform().localScale(), (Vec3{1, 1, 1}));
    f.frames(20);
    EXPECT_EQ(f.widget.calls.size(), 1u);
}

TEST(AnimationControllerTest, ExitTimeWaitsEvenWhenItsConditionsHoldEarly) {
    Fixture f;
    f.controller.addState("Again", std::make_shared<AnimationClip>("again", 1.0f));
    f.controller.addTransition("Collected", "Again").onTrigger("again").afterExitTime(0.75f);
    f.controller.setTrigger("collected");
    f.frames(1);
    f.controller.setTrigger("again");
    f.frames(4);  // 0.3125 s into the 0.5 s clip: waiting for 0.375
    EXPECT_EQ(f.controller.currentState(), "Collected");
    EXPECT_TRUE(f.controller.isTriggerSet("again"));
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Again");
    EXPECT_FALSE(f.controller.isTriggerSet("again"));
    EXPECT_FLOAT_EQ(f.controller.stateTime(), 0.0f);  // the frame ended right at the exit point
    f.controller.setTrigger("collected");
    f.controller.addTransition("Again", "Collected").onTrigger("collected").afterExitTime(0.1f);
    f.frames(2);  // exit at 0.1 s; the 0.025 s left over plays on in the next state
    EXPECT_EQ(f.controller.currentState(), "Collected");
    EXPECT_FLOAT_EQ(f.controller.stateTime(), 0.025f);
}

TEST(AnimationControllerTest, LoopingClipsRepeatTheirEventsAndExitAtALoopsEnd) {
    Fixture f;
    auto blink = std::make_shared<AnimationClip>("blink", 0.5f, true);
    blink->event(0.25f, "SetSticker");
    f.controller.addState("Blink", blink);
    f.controller.addState("Done", std::make_shared<AnimationClip>("done", 1.0f));
    f.controller.addTransition("Blink", "Done").onTrigger("stop").afterExitTime(1.0f);
    f.controller.play("Blink");
    f.frames(10);  // 0.625 s: events at 0.25 (frame 4); the one at 0.75 is still to come
    f.controller.setTrigger("stop");
    f.frames(5);  // the first loop's end has passed, so it waits for the second's at 1.0 s
    EXPECT_EQ(f.controller.currentState(), "Blink");
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Done");
    EXPECT_EQ(f.widget.calls, (std::vector<std::string>{"SetSticker@4", "SetSticker@12"}));
}

TEST(AnimationControllerTest, BoolHoldsAStateAndAResetTriggerDoesNotFire) {
    Fixture f;
    f.controller.setBool("pressed", true);
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Pressed");
    f.frames(3);  // still pressed: the state is not restarted every frame
    EXPECT_FLOAT_EQ(f.root.transform().localEulerAngles().z, 10.0f);
    EXPECT_FLOAT_EQ(f.controller.stateTime(), 4 * kFrame);
    f.controller.setBool("pressed", false);
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Idle");

    f.controller.setTrigger("collected");
    f.controller.resetTrigger("collected");
    f.frames(4);
    EXPECT_EQ(f.controller.currentState(), "Idle");
    EXPECT_TRUE(f.widget.calls.empty());
}

TEST(AnimationControllerTest, DisabledItHoldsAndReenabledItStartsAgain) {
    Fixture f;
    f.controller.setTrigger("collected");
    f.frames(2);
    f.controller.setEnabled(false);
    const Vec3 held = f.icon.transform().localScale();
    f.frames(10);
    EXPECT_EQ(f.icon.transform().localScale(), held);
    EXPECT_TRUE(f.widget.calls.empty());  // no time passed for it

    f.controller.setTrigger("collected");  // kept while off
    f.controller.setEnabled(true);
    EXPECT_EQ(f.controller.currentState(), "Idle");
    f.frames(5);
    EXPECT_EQ(f.controller.currentState(), "Collected");
    EXPECT_EQ(f.widget.calls.size(), 1u);
}

TEST(AnimationControllerTest, RunsOnGameTime) {
    Fixture f;
    f.controller.setTrigger("collected");
    f.engine.time().setTimeScale(0.0f);
    f.frames(1);
    EXPECT_EQ(f.controller.currentState(), "Collected");  // a trigger acts even when paused
    f.frames(20);
    EXPECT_TRUE(f.widget.calls.empty());
    f.engine.time().setTimeScale(15.0f);
    f.frames(1);  // 15/16 s: the event, the end and the way back in one frame
    EXPECT_EQ(f.widget.calls.size(), 1u);
    EXPECT_EQ(f.controller.currentState(), "Idle");
}

// A picture holder: a colour and the index of the picture shown.
class Picture : public platform::Component {
public:
    platform::Color color;
    int frame = 0;
};

TEST(AnimationControllerTest, TracksBlendColoursAndStepPictures) {
    using platform::Color;
    Fixture f;
    f.icon.addComponent<Picture>();
    const auto tint = [](SceneObject& o, const Color& c) {
        if (auto* p = o.getComponent<Picture>()) {
            p->color = c;
        }
    };
    const auto show = [](SceneObject& o, const int& i) {
        if (auto* p = o.getComponent<Picture>()) {
            p->frame = i;
        }
    };
    auto clip = std::make_shared<AnimationClip>("flash", 0.5f);
    clip->key<Color>("Icon", tint, {{0.0f, Color::white()}, {0.5f, Color::white().withAlpha(0)}})
        .key<int>("Icon", show, {{0.0f, 1}, {0.25f, 2}, {0.375f, 3}});
    f.controller.addState("Flash", clip);
    f.controller.play("Flash");
    const Picture& picture = *f.icon.getComponent<Picture>();
    struct Moment {
        int frames;  // frames of 1/16 s played so far
        float alpha;
        int frame;
    };
    const Moment moments[] = {{0, 1.0f, 1},  {2, 0.75f, 1}, {4, 0.5f, 2}, {5, 0.375f, 2},
                              {6, 0.25f, 3}, {8, 0.0f, 3},  {12, 0.0f, 3}};
    int played = 0;
    for (const Moment& m : moments) {
        f.frames(m.frames - played);
        played = m.frames;
        SCOPED_TRACE(m.frames);
        EXPECT_FLOAT_EQ(picture.color.a, m.alpha);
        EXPECT_EQ(picture.color.r, 1.0f);
        EXPECT_EQ(picture.frame, m.frame);
    }
}

TEST(AnimationControllerTest, EventsOfDeadOrMissingReceiversAreSkipped) {
    platform::Log::clear();
    Fixture f;
    SceneObject& other = f.engine.createObject("other");
    Widget& helper = other.addComponent<Widget>();
    auto vanish = std::make_shared<AnimationClip>("vanish", 0.25f);
    vanish->event(0.125f, "Disappeared").event(0.125f, "NoSuchOperation");
    f.controller.addState("Vanish", vanish);
    f.controller.addOperation("Disappeared", helper, &Widget::Disappeared);
    f.engine.destroyImmediate(other);
    f.controller.play("Vanish");
    f.frames(4);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Warning, "Animation event has no receiver: NoSuchOperation on widget"));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Warning,
                                        "Animation event has no receiver: Disappeared on widget"));
}

TEST(AnimationControllerTest, AnEventThatDisablesTheControllerEndsItsFrame) {
    Fixture f;
    auto clip = std::make_shared<AnimationClip>("toBox", 0.5f);
    clip->event(0.125f, "Stop").event(0.25f, "SetSticker");
    f.controller.addState("ToBox", clip);
    f.controller.addOperation("Stop", f.widget, [&f] { f.controller.setEnabled(false); });
    f.controller.play("ToBox");
    f.engine.time().setTimeScale(8.0f);  // half a second in one frame
    f.frames(1);
    EXPECT_FALSE(f.controller.enabled());
    EXPECT_TRUE(f.widget.calls.empty());
}

}  // namespace
