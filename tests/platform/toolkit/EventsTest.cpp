/*
 * Checks which element a screen point finds and which handlers hear a press, lift, drag or click
 * there. The tests place rectangles in an InterfaceScene, then either ask InterfaceEvents for a
 * hit or queue touches, which are handled when a frame is stepped. PressRecorder and EventJournal
 * append what they hear to a vector owned by the test, so their log pointer must be set before the
 * first touch. Screen y runs down and canvas y up: on this 600-pixel screen, canvas y 500 is
 * screen y 100.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "InterfaceScene.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/DragHandler.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/PointerClickHandler.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"
#include "platform/toolkit/Text.h"
#include "platform/toolkit/Toggle.h"

using namespace platform;

namespace {

// Records presses; optionally hands them on to the parent's handler.
class PressRecorder : public Component, public PointerDownHandler {
public:
    std::vector<std::string>* log = nullptr;
    bool forward = false;
    // Logs before passing on, so a forwarded press reads child first, then the ancestor that took
    // it.
    void onPointerDown(PointerData& data) override {
        log->push_back(object().name());
        if (forward) {
            InterfaceEvents::passToParent(*this, data, &PointerDownHandler::onPointerDown);
        }
    }
};

// Writes down every pointer event its element hears.
class EventJournal : public Component,
                     public PointerDownHandler,
                     public PointerUpHandler,
                     public PointerClickHandler,
                     public DragHandler {
public:
    std::vector<std::string>* log = nullptr;
    void onPointerDown(PointerData&) override { log->push_back("down"); }
    void onPointerUp(PointerData&) override { log->push_back("up"); }
    void onPointerClick(PointerData&) override { log->push_back("click"); }
    void onBeginDrag(PointerData&) override { log->push_back("begin drag"); }
    void onDrag(PointerData&) override {}
    void onEndDrag(PointerData&) override { log->push_back("end drag"); }
};

// Lets a miss be compared like a hit, without dereferencing the null that hitTest returns for it.
std::string hitName(InterfaceScene& scene, Vec2 screen) {
    SceneObject* hit = InterfaceEvents::of(scene.engine).hitTest(screen);
    return hit != nullptr ? hit->name() : "";
}

}  // namespace

TEST(InterfaceEventsTest, HitTestFindsTheTopmostCatchingElement) {
    InterfaceScene scene;
    SceneObject& root = scene.canvas->object();
    scene.image("background", root, {400, 300}, {800, 600});
    scene.image("button", root, {200, 500}, {200, 100});  // screen 100..300 × 50..150
    // The label covers its plate exactly (centre 100, 50 in a 200 × 100 parent), so the plate can
    // only be found if the label really steps aside.
    RectTransform& label =
        scene.element("label", scene.image("plate", root, {600, 100}, {200, 100}).object(),
                      {100, 50}, {200, 100});
    label.object().addComponent<Text>().setRaycastTarget(false);  // lets touches through
    // Covers screen 500..700 × 50..150. The flag sits on the group but must also reach the image
    // inside it, so (600, 100) falls through to the background.
    SceneObject& faded = scene.element("faded-group", root, {600, 500}, {200, 100}).object();
    faded.addComponent<CanvasGroup>().blocksRaycasts = false;
    scene.image("in-faded-group", faded, {100, 50}, {200, 100});
    scene.image("hidden", root, {400, 300}, {50, 50}).object().setActive(false);
    Canvas& popup = scene.makeCanvas("Popup", 10);
    scene.image("popup-panel", popup.object(), {700, 300}, {100, 100});  // screen 650..750

    struct Case {
        Vec2 screen;
        const char* expected;
    };
    // (99, 100) lies one pixel left of the button's edge at 100. (400, 300) is under the inactive
    // "hidden" image, which must not answer. At (700, 300) the background matches too, but the
    // popup's canvas has the higher order, 10 against 0. (-5, 300) is left of everything.
    const Case cases[] = {
        {{200, 100}, "button"},
        {{99, 100}, "background"},
        {{600, 500}, "plate"},
        {{600, 100}, "background"},
        {{400, 300}, "background"},
        {{700, 300}, "popup-panel"},
        {{-5, 300}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << ", " << c.screen.y);
        EXPECT_EQ(hitName(scene, c.screen), c.expected);
    }
    // A single canvas answers for itself: the popup does not cover the button.
    EXPECT_FALSE(scene.canvas->raycast({700, 300}).empty());
    EXPECT_TRUE(popup.raycast({200, 100}).empty());
}

TEST(InterfaceEventsTest, ButtonClicksOnTapWhenInteractableAndTellsWhichWasPressed) {
    InterfaceScene scene;
    SceneObject& root = scene.canvas->object();
    Image& face = scene.image("play", root, {200, 300}, {100, 100});
    Button& play = face.object().addComponent<Button>();
    Image& otherFace = scene.image("stop", root, {600, 300}, {100, 100});
    Button& stop = otherFace.object().addComponent<Button>();
    int playClicks = 0;
    int stopClicks = 0;
    play.onClick().addListener([&] { ++playClicks; });
    stop.onClick().addListener([&] { ++stopClicks; });

    scene.tap({200, 300});
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(InterfaceEvents::of(scene.engine).selected(), &play.object());
    // press and release each step a frame of their own, so a hold of 0 leaves out just the extra
    // frame between them.
    scene.tap({600, 300}, 0);  // down and up in one frame
    EXPECT_EQ(stopClicks, 1);
    EXPECT_EQ(InterfaceEvents::of(scene.engine).selected(), &stop.object());

    // Pressed on one, let go on the other: neither clicks. While held it shows pressed.
    play.setTargetGraphic(&face);
    face.setColor({1, 0.5f, 0.5f, 1});
    scene.press({200, 300});
    // The pressed look tints the graphic's own colour: red starts at 1 and has to drop below 0.9
    // while held. Letting go must bring back the exact colour set above, even with the finger over
    // another button.
    EXPECT_LT(face.color().r, 0.9f);
    scene.release({600, 300});
    EXPECT_EQ(face.color(), Color(1, 0.5f, 0.5f, 1));
    EXPECT_EQ(playClicks, 1);
    EXPECT_EQ(stopClicks, 1);

    play.setInteractable(false);
    scene.tap({200, 300});
    EXPECT_EQ(playClicks, 1);
    play.setInteractable(true);
    // A group on an ancestor switches the button off although the button's own flag is true again,
    // so both have to allow a click.
    root.addComponent<CanvasGroup>().interactable = false;
    scene.tap({200, 300});
    EXPECT_EQ(playClicks, 1);
    root.getComponent<CanvasGroup>()->interactable = true;
    scene.tap({200, 300});
    EXPECT_EQ(playClicks, 2);
}

TEST(InterfaceEventsTest, PressGoesToTheNearestHandlerAndCanBePassedToTheParent) {
    InterfaceScene scene;
    std::vector<std::string> log;
    SceneObject& root = scene.canvas->object();
    // Children are placed from this rectangle's bottom left, canvas (200, 100). So "plain" at (50,
    // 50) is centred on canvas (250, 150), which is screen (250, 450), and "inner" at (300, 300)
    // on canvas (500, 400), which is screen (500, 200).
    Image& outer = scene.image("outer", root, {400, 300}, {400, 400});
    outer.object().addComponent<PressRecorder>().log = &log;
    // An element without a handler of its own: the press goes up to "outer".
    scene.image("plain", outer.object(), {50, 50}, {50, 50});
    Image& inner = scene.image("inner", outer.object(), {300, 300}, {50, 50});
    PressRecorder& forwarder = inner.object().addComponent<PressRecorder>();
    forwarder.log = &log;

    scene.tap({250, 450});  // on "plain"
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
    log.clear();
    scene.tap({500, 200});  // on "inner", which keeps it
    EXPECT_EQ(log, (std::vector<std::string>{"inner"}));
    log.clear();
    forwarder.forward = true;
    scene.tap({500, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
}

TEST(InterfaceEventsTest, EveryPressHandlerOnThePressedElementHearsThePress) {
    InterfaceScene scene;
    std::vector<std::string> log;
    Image& face = scene.image("play", scene.canvas->object(), {200, 300}, {100, 100});
    Button& button = face.object().addComponent<Button>();
    // Added after the button on the same object, the recorder must still be told of the press.
    auto& feedback = face.object().addComponent<PressRecorder>();
    feedback.log = &log;
    int clicks = 0;
    button.onClick().addListener([&] { ++clicks; });

    scene.tap({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"play"}));  // the press feedback beside the button
    EXPECT_EQ(clicks, 1);                                // and the button itself
}

TEST(InterfaceEventsTest, ToggleReportsEveryChangeIncludingThoseMadeByCode) {
    InterfaceScene scene;
    Image& box = scene.image("sound", scene.canvas->object(), {400, 300}, {100, 100});
    Toggle& toggle = box.object().addComponent<Toggle>();
    Image& check = scene.image("check", box.object(), {50, 50}, {60, 60});
    check.setRaycastTarget(false);
    toggle.setGraphic(&check);
    std::vector<bool> changes;
    toggle.onValueChanged().addListener([&](bool on) { changes.push_back(on); });

    // This counts as a change, so a new toggle starts on. The recorded values come from this call
    // (false), the tap that flips it off again (false) and the last setIsOn (true); the repeated
    // call and the one without notice add none.
    toggle.setIsOn(false);
    toggle.setIsOn(false);  // no change, no event
    EXPECT_FALSE(check.enabled());
    toggle.setIsOnWithoutNotify(true);
    EXPECT_TRUE(check.enabled());
    scene.tap({400, 300});
    toggle.setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{false, false, true}));
    EXPECT_TRUE(toggle.isOn());
}

TEST(InterfaceEventsTest, APressLostWithoutItsLiftEndsOnceWithoutAClick) {
    struct Way {
        const char* what;
        std::function<void(InterfaceScene&)> lose;
    };
    const Way ways[] = {
        {"the input forgets its pointers", [](InterfaceScene& s) { s.engine.input().reset(); }},
        {"the window loses the focus",
         [](InterfaceScene& s) {
             s.engine.notifyApplicationPause(true);
             s.frame();
             s.engine.notifyApplicationPause(false);
         }},
        {"the system cancels the touch",
         [](InterfaceScene& s) {
             // Only queued here; the frame stepped after lose() delivers it.
             s.engine.input().queue({PointerPhase::Cancel, 0, {450, 300}});
         }},
        {"the finger touches again, its lift lost",
         [](InterfaceScene& s) {
             // The same pointer id goes down again, but outside the panel (screen 300..500 ×
             // 200..400), so the new press writes nothing into the panel's journal and the old one
             // must still be ended.
             s.engine.input().queue({PointerPhase::Down, 0, {700, 50}});
         }},
    };
    for (const bool dragging : {false, true}) {
        for (const Way& way : ways) {
            SCOPED_TRACE(testing::Message() << way.what << (dragging ? ", dragging" : ""));
            InterfaceScene scene;
            std::vector<std::string> log;
            Image& panel = scene.image("panel", scene.canvas->object(), {400, 300}, {200, 200});
            panel.object().addComponent<EventJournal>().log = &log;

            scene.press({400, 300});
            if (dragging) {
                scene.moveTo({450, 300});
            }
            way.lose(scene);
            scene.frame();
            scene.release({400, 300});  // a late lift, if any, is not a second one
            scene.frame();
            // The lift is heard before the end of the drag, and there is no click. Each appears
            // once, though release() sends another Up after the press was already lost.
            const std::vector<std::string> expected =
                dragging ? std::vector<std::string>{"down", "begin drag", "up", "end drag"}
                         : std::vector<std::string>{"down", "up"};
            EXPECT_EQ(log, expected);

            log.clear();
            scene.tap({400, 300});  // the next press is whole again
            EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "click"}));
        }
    }
}

// The interface decides at once which element a press lands on (and so whether it claims it):
// a tick moving the element away in that frame does not send the press elsewhere.
TEST(InterfaceEventsTest, APressLandsOnWhatWasThereWhenItArrived) {
    class RunAway : public Component {
    protected:
        void onTick() override {
            // Moves the panel in the frame the press arrives, from screen (200, 300) to (700,
            // 100). The journal still has to hear "down", which it would not if the press were
            // matched against the new place.
            if (engine().input().pointerDown()) {
                object().getComponent<RectTransform>()->setAnchoredPosition({700, 500});
            }
        }
    };
    InterfaceScene scene;
    std::vector<std::string> log;
    Image& panel = scene.image("panel", scene.canvas->object(), {200, 300}, {100, 100});
    panel.object().addComponent<EventJournal>().log = &log;
    panel.object().addComponent<RunAway>();
    scene.frame();

    scene.press({200, 300});
    EXPECT_EQ(log, (std::vector<std::string>{"down"}));
    // The finger has not been lifted, so there is still a primary pointer; the assertion stops the
    // test before a null one is dereferenced below.
    ASSERT_NE(scene.engine.input().primary(), nullptr);
    EXPECT_TRUE(scene.engine.input().primary()->claimed);
    EXPECT_EQ(hitName(scene, {200, 300}), "");  // it has gone by now
}

// A point that is no number made every cross product NaN, and so lay "inside" every element: a
// NaN touch pressed whatever button came first. A rectangle shrunk to a point (a popup scaled to
// nothing before it grows) lies under nothing either.
TEST(InterfaceEventsTest, NoElementLiesUnderAPointThatIsNoNumberNorUnderOneShrunkToAPoint) {
    InterfaceScene scene;
    SceneObject& root = scene.canvas->object();
    scene.image("button", root, {200, 500}, {200, 100});
    Image& popup = scene.image("popup", root, {600, 300}, {300, 300});
    // At full size the popup would cover screen 450..750 × 150..450. Scaled to zero, all its
    // corners fall on its centre, the very point tested at the end.
    popup.object().transform().setLocalScale({0, 0, 0});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Two of the points have one good coordinate, 100 or 200, that lies within the button's range,
    // so a single valid axis must not be enough for a hit.
    for (const Vec2 point : {Vec2{nan, nan}, Vec2{nan, 100}, Vec2{200, inf}, Vec2{-inf, -inf}}) {
        SCOPED_TRACE(testing::Message() << point.x << ", " << point.y);
        EXPECT_EQ(hitName(scene, point), "");
        EXPECT_TRUE(scene.canvas->raycast(point).empty());
    }
    EXPECT_EQ(hitName(scene, {600, 300}), "");  // where the shrunk popup sits
    // An ordinary point still finds the button, so the misses above are not due to a scene that
    // answers nothing.
    EXPECT_EQ(hitName(scene, {200, 100}), "button");
}
