#include <gtest/gtest.h>

#include "PhysicsFixture.h"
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
        journal_->push_back(label_ + " " + what + " at " + std::to_string(static_cast<int>(p.x)) +
                            "," + std::to_string(static_cast<int>(p.y)));
    }
    Journal* journal_;
    std::string label_;
};

class PointerTest : public testing_support::PhysicsTest {
protected:
    // 100 pixels to the unit, y up, the window's centre at the origin (a 1280 x 800 window).
    void useSimpleCamera() {
        world().setScreenToWorld([](Vec2 px) {
            return Vec2{(px.x - 640.0f) / 100.0f, (400.0f - px.y) / 100.0f};
        });
    }
    void pointer(PointerPhase phase, Vec2 pixels) {
        engine.input().queue(PointerEvent{phase, PointerEvent::kMouseId, pixels});
    }
    void pressable(const std::string& name, platform::Vec3 at) {
        SceneObject& o = box(name, at, {2, 2});
        o.addComponent<PressJournal>(journal, name);
    }
};

TEST_F(PointerTest, PressReachesTheFrontColliderOnlyAndReleaseGoesWhereThePressWent) {
    useSimpleCamera();
    pressable("Back", {0, 0, 0});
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
    SceneObject& blocker = box("Blocker", {0, 0, -5}, {100, 100});
    pointer(PointerPhase::Down, {640, 400});
    steps(1);
    EXPECT_TRUE(journal.empty());
    blocker.setActive(false);
    pointer(PointerPhase::Up, {640, 400});
    pointer(PointerPhase::Down, {640, 400});
    steps(1);
    EXPECT_EQ(journal, (Journal{"Thing press at 640,400"}));
}

TEST_F(PointerTest, WithoutAScreenConversionNothingIsPressed) {
    pressable("Thing", {0, 0, 0});
    pointer(PointerPhase::Down, {640, 400});
    steps(1);
    EXPECT_TRUE(journal.empty());
}

}  // namespace
