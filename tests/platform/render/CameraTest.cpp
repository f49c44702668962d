#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

void expectNear(Vec3 actual, Vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

TEST(CameraTest, ConvertsBetweenScreenViewportAndWorld) {
    // An 800 x 400 screen, camera at (10, 2, -10) showing 5 units above and below the centre:
    // the view spans x 0..20 and y -3..7.
    Engine engine(EngineConfig{800, 400, {}, {}});
    SceneObject& eye = engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({10, 2, -10});
    Camera& camera = eye.addComponent<Camera>();
    ASSERT_EQ(Camera::main(engine), &camera);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);

    struct Case {
        Vec3 screen;  // pixels from the top left, z the depth
        Vec3 viewport;
        Vec3 world;
    };
    const Case cases[] = {
        {{400, 200, 10}, {0.5f, 0.5f, 10}, {10, 2, 0}},      // centre, at z 0
        {{0, 400, 10}, {0, 0, 10}, {0, -3, 0}},              // bottom left
        {{800, 0, 10}, {1, 1, 10}, {20, 7, 0}},              // top right
        {{200, 100, 0}, {0.25f, 0.75f, 0}, {5, 4.5f, -10}},  // at the camera's own depth
        {{-80, 440, 12}, {-0.1f, -0.1f, 12}, {-2, -4, 2}},   // off screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "screen " << c.screen.x << ", " << c.screen.y);
        expectNear(camera.screenToWorldPoint(c.screen), c.world);
        expectNear(camera.worldToScreenPoint(c.world), c.screen);
        expectNear(camera.worldToViewportPoint(c.world), c.viewport);
        expectNear(camera.viewportToWorldPoint(c.viewport), c.world);
        expectNear(camera.screenToViewportPoint(c.screen), c.viewport);
    }

    // The aspect follows the screen at once; the height in world units stays.
    engine.setScreenSize(400, 400);
    expectNear(camera.viewportToWorldPoint({1, 1, 10}), {15, 7, 0});
    camera.setOrthographicSize(2.5f);
    expectNear(camera.viewportToWorldPoint({0, 0, 10}), {7.5f, -0.5f, 0});
}

TEST(CameraTest, MainCameraIsTheTaggedOne) {
    Engine engine;
    SceneObject& first = engine.createObject("Side Camera");
    Camera& side = first.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), nullptr);
    EXPECT_EQ(Camera::first(engine), &side);
    SceneObject& tagged = engine.createObject("Main Camera");
    tagged.setTag("MainCamera");
    Camera& main = tagged.addComponent<Camera>();
    EXPECT_EQ(Camera::main(engine), &main);
    tagged.setActive(false);
    EXPECT_EQ(Camera::main(engine), nullptr);
}
