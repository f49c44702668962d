/*
 * Checks that the log overlay opens by a direct call and by a three-finger touch, shows a logged
 * line and closes by its button. The fixture owns an engine with one viewer object, and time
 * passes only when a test steps a frame, so the tests step after acting and before they read the
 * panel.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Text.h"
#include "services/LogViewerOverlay.h"

using platform::Engine;
using platform::PointerEvent;
using platform::PointerPhase;
using services::LogViewerOverlay;

namespace {

class LogViewerOverlayTest : public ::testing::Test {
protected:
    LogViewerOverlayTest()
        : viewer(engine.createObject("LogViewer").addComponent<LogViewerOverlay>()) {}
    platform::SceneObject& panel() { return viewer.object().child(0); }
    void frame() { engine.step(1.0f / 60.0f); }
    void threeFingers() {
        // Fingers 0, 1 and 2 land at x = 0, 100 and 200 in one frame and lift in the next, so all
        // three are down together for a whole step.
        for (int finger = 0; finger < 3; ++finger) {
            engine.input().queue({PointerPhase::Down, finger, {100.0f * finger, 100}});
        }
        frame();
        for (int finger = 0; finger < 3; ++finger) {
            engine.input().queue({PointerPhase::Up, finger, {100.0f * finger, 100}});
        }
        frame();
    }

    // Must stay declared before viewer: the constructor uses the engine to create the object that
    // the reference points into.
    Engine engine;
    LogViewerOverlay& viewer;
};

TEST_F(LogViewerOverlayTest, ShowsTheLatestLinesUntilClosed) {
    frame();
    EXPECT_FALSE(panel().activeSelf());
    platform::Log::setEcho(false);
    platform::Log::warning("the kettle is cold");
    platform::Log::setEcho(true);
    viewer.Show();
    frame();
    ASSERT_TRUE(panel().activeSelf());
    const auto* text = panel().findChild("LogViewerLines")->getComponent<platform::Text>();
    EXPECT_NE(text->text().find("warning: the kettle is cold\n"), std::string::npos);

    panel().findChild("LogViewerClose")->getComponent<platform::Button>()->onClick().invoke();
    frame();
    EXPECT_FALSE(panel().activeSelf());
}

TEST_F(LogViewerOverlayTest, ThreeFingersOpenItUnlessTheScreenSwitchedThatOff) {
    viewer.setOpeningGestureEnabled(false);
    threeFingers();
    EXPECT_FALSE(viewer.IsShown());
    viewer.setOpeningGestureEnabled(true);
    threeFingers();
    EXPECT_TRUE(viewer.IsShown());
    EXPECT_TRUE(panel().activeSelf());
}

}  // namespace
