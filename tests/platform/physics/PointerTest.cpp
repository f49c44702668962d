/*
 * Checks how pointer events, queued in window pixels, become presses and releases on listeners
 * beside colliders. A press is turned into a world point, by an explicit conversion or else by a
 * view in the scene, and goes to the front collider there. The tests rest on one rule: a release
 * goes to whoever took the press, wherever the pointer or the view is by then. Listeners write to
 * the fixture's journal, which is compared as text.
 */
#include <gtest/gtest.h>

#include "PhysicsFixture.h"
#include "platform/WorldView.h"
#include "platform/physics/PointerListener.h"

using platform::PointerEvent;
using platform::PointerPhase;
using platform::SceneObject;
using platform::Vec2;
using Journal = std::vector<std::string>;

namespace {

class PressJournal : public platform::Component, public platform::PointerListener {
public:
    PressJournal(Journal& journal, std::string label)
        : journal_(&journal), label_(std::move(label)) {}
    void onPointerPress(Vec2 p) override { note("press", p); }
    void onPointerRelease(Vec2 p) override { note("release", p); }

private:
    void note(const char* what, Vec2 p) {
        // The positions arrive in window pixels, not world units; the casts cut off fractions so
        // that the text stays short and exact.
        journal_->push_back(label_ + " " + what + " at " + std::to_string(static_cast<int>(p.x)) +
                            "," + std::to_string(static_cast<int>(p.y)));
    }
    Journal* journal_;
    std::string label_;
};

// Shows the world as a camera of a 1280 x 800 window would: 100 pixels to the unit, y up, the
// window's centre on its object.
class FlatView : public platform::Component, public platform::WorldView {
public:
    platform::Vec3 screenToWorldPoint(platform::Vec3 screen) const override {
        const platform::Vec3 eye = transform().position();
        // Window y grows downwards, so it is subtracted from 400 to point up. With the object at x
        // = -10, pixel (640, 400) gives x = -10 and pixel (740, 400) gives x = -9.
        return {eye.x + (screen.x - 640.0f) / 100.0f, eye.y + (400.0f - screen.y) / 100.0f,
                eye.z + screen.z};
    }
};

class PointerTest : public testing_support::PhysicsTest {
protected:
    // 100 pixels to the unit, y up, the window's centre at the origin (a 1280 x 800 window).
    void useSimpleCamera() {
        // Pixel (1200, 100), used below as a far point, becomes (5.6, 3).
        world().setScreenToWorld([](Vec2 px) {
            return Vec2{(px.x - 640.0f) / 100.0f, (400.0f - px.y) / 100.0f};
        });
    }
    void pointer(PointerPhase phase, Vec2 pixels) {
        // This only queues the event; the tests follow it with a step to have it handled.
        engine.input().queue(PointerEvent{phase, PointerEvent::kMouseId, pixels});
    }
    void finger(PointerPhase phase, std::int64_t id, Vec2 pixels) {
        engine.input().queue(PointerEvent{phase, id, pixels});
    }
    void pressable(const std::string& name, platform::Vec3 at) {
        // The box reaches 1 unit to each side of its centre.
        SceneObject& o = box(name, at, {2, 2});
        o.addComponent<PressJournal>(journal, name);
    }
};

TEST_F(PointerTest, PressReachesTheFrontColliderOnlyAndReleaseGoesWhereThePressWent) {
    useSimpleCamera();
    pressable("Back", {0, 0, 0});
    // The lower z is nearer to the viewer. This box spans x from -0.5 to 1.5 and the back one from
    // -1 to 1, so they overlap at 0.5 but only the back one holds -0.8.
    pressable("Front", {0.5f, 0, -1});
    steps(1);

    pointer(PointerPhase::Down, {690, 400});  // world (0.5, 0): both boxes
    steps(1);
    pointer(PointerPhase::Move, {1200, 100});
    pointer(PointerPhase::Up, {1200, 100});  // far from both
    steps(1);
    pointer(PointerPhase::Down, {560, 400});  // world (-0.8, 0): the back box only
    pointer(PointerPhase::Up, {560, 400});    // a tap within one frame
    steps(1);
    EXPECT_EQ(journal, (Journal{"Front press at 690,400", "Front release at 1200,100",
                                "Back press at 560,400", "Back release at 560,400"}));
}

TEST_F(PointerTest, ABlockerInFrontWithoutListenerTakesThePress) {
    useSimpleCamera();
    pressable("Thing", {0, 0, 0});
    // Covers Thing and lies nearer, but has no press listener: the press must stop here and not
    // fall through.
    SceneObject& blocker = box("Blocker", {0, 0, -5}, {100, 100});
    pointer(PointerPhase::Down, {640, 400});
    steps(1);
    EXPECT_TRUE(journal.empty());
    blocker.setActive(false);
    // This lift belongs to the press the blocker took, so it writes nothing; only the next press
    // reaches Thing.
    pointer(PointerPhase::Up, {640, 400});
    pointer(PointerPhase::Down, {640, 400});
    steps(1);
    EXPECT_EQ(journal, (Journal{"Thing press at 640,400"}));
}

TEST_F(PointerTest, PressesGoThroughTheMainViewUnlessAConversionIsSet) {
    // Boxes at x = -10, 0 and 10; views centred on one of them, so the middle of the window
    // presses the box the chosen view looks at.
    pressable("Left", {-10, 0, 0});
    pressable("Middle", {0, 0, 0});
    pressable("Right", {10, 0, 0});
    std::vector<platform::Ref<SceneObject>> views;
    auto view = [&](const char* name, float x, bool tagged) -> SceneObject& {
        SceneObject& o = engine.createObject(name);
        views.emplace_back(o);
        // A view's x decides what the middle of the window falls on: -10 is Left, 0 is Middle, 10
        // is Right.
        o.transform().setPosition({x, 0, -10});
        if (tagged) {
            o.setTag("MainCamera");
        }
        o.addComponent<FlatView>();
        return o;
    };
    struct Case {
        const char* what;
        std::function<void()> setUp;
        const char* pressed;  // empty: none
    };
    // The cases share the three boxes and run in order, each building its own views in setUp. With
    // neither a view nor a conversion, the press is expected to reach nothing.
    const Case cases[] = {
        {"no view", [] {}, ""},
        {"the only view, untagged", [&] { view("Plain", -10, false); }, "Left"},
        {"the tagged view over the first",
         [&] {
             view("Plain", -10, false);
             view("Main", 10, true);
         },
         "Right"},
        {"a disabled tagged view",
         [&] {
             view("Plain", -10, false);
             // Would give Right if it still counted; the choice falls back to the untagged view,
             // so Left.
             view("Main", 10, true).getComponent<FlatView>()->setEnabled(false);
         },
         "Left"},
        {"an inactive tagged view and an inactive first view",
         [&] {
             // Were this view used, Middle would be pressed, and the tagged one would give Right.
             // Left shows that both are passed over.
             view("Hidden", 0, false).setActive(false);
             view("Main", 10, true).setActive(false);
             view("Plain", -10, false);
         },
         "Left"},
        {"an explicit conversion over the view",
         [&] {
             view("Main", 10, true);
             // This conversion puts the middle of the window at the origin, where Middle stands,
             // while the tagged view would give Right.
             useSimpleCamera();
         },
         "Middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        journal.clear();
        c.setUp();
        pointer(PointerPhase::Down, {640, 400});
        steps(1);
        // A view moved after the press changes nothing: the release goes where the press went.
        for (SceneObject* o : engine.findAllWithTag("MainCamera")) {
            // The view now looks at Middle. Where Right was pressed, a release that searched again
            // by position would go to Middle instead.
            o->transform().setPosition({0, 0, -10});
        }
        pointer(PointerPhase::Up, {640, 400});
        steps(1);
        const std::string pressed = c.pressed;
        const Journal expected = pressed.empty() ? Journal{}
                                                 : Journal{pressed + " press at 640,400",
                                                           pressed + " release at 640,400"};
        EXPECT_EQ(journal, expected);
        for (const auto& v : views) {
            if (SceneObject* o = v.get()) {
                // Destroyed at once so that the next case does not find this case's view. The
                // reference may already be empty, hence the check.
                engine.destroyImmediate(*o);
            }
        }
        views.clear();
        // An empty function takes the conversion away, so that views count again.
        world().setScreenToWorld(nullptr);
    }
}

TEST_F(PointerTest, APressLostWithoutItsLiftIsReleasedOnceBeforeTheNextPress) {
    useSimpleCamera();
    pressable("Thing", {0, 0, 0});
    struct Way {
        const char* what;
        std::function<void()> lose;
    };
    // Each way ends the hold of finger 3 without an Up, and each must lead to a single release
    // that carries the position of the press.
    const Way ways[] = {
        {"the input forgets its pointers", [&] { engine.input().reset(); }},
        {"the window loses the focus",
         [&] {
             engine.notifyApplicationPause(true);
             steps(1);
             engine.notifyApplicationPause(false);
         }},
        {"the system cancels the touch",
         [&] {
             finger(PointerPhase::Cancel, 3, {640, 400});
         }},
        {"the finger touches again, its lift lost",
         [&] {
             // A second Down for an id that is still held. It lands at (5.6, 3), outside Thing, so
             // it causes the release of the old press but no new press, and the release still
             // reads 640,400.
             finger(PointerPhase::Down, 3, {1200, 100});
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.what);
        journal.clear();
        finger(PointerPhase::Down, 3, {640, 400});
        steps(1);
        way.lose();
        steps(2);
        EXPECT_EQ(journal, (Journal{"Thing press at 640,400", "Thing release at 640,400"}));
        finger(PointerPhase::Up, 3, {640, 400});  // a late lift, if any, is not a second one
        steps(1);
        // A different pixel, still on Thing at x = 0.1, tells this press from the first one in the
        // journal.
        finger(PointerPhase::Down, 3, {650, 400});
        finger(PointerPhase::Up, 3, {650, 400});
        steps(1);
        EXPECT_EQ(journal, (Journal{"Thing press at 640,400", "Thing release at 640,400",
                                    "Thing press at 650,400", "Thing release at 650,400"}));
    }
}

}  // namespace
