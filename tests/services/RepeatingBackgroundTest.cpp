#include <gtest/gtest.h>

#include "TestAtlases.h"
#include "platform/Engine.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "services/RepeatingBackground.h"
#include "services/SpriteBounds.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A 1280 x 800 screen through an orthographic camera of size 5 at the origin: the view's left
// edge is at x = -8. The piece is the "blob" sprite: a 1-unit frame whose visible pixels are
// 3/8 of a unit wide, in its left half (x from -0.375 to 0 about the pivot).
class RepeatingBackgroundTest : public ::testing::Test {
protected:
    RepeatingBackgroundTest() : engine(config()) {
        platform::SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<platform::Camera>();
    }
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = testing_support::writeTestAtlases();
        return c;
    }
    platform::SceneObject& piece(platform::Vec3 at) {
        platform::SceneObject& o = engine.createObject("piece");
        o.transform().setPosition(at);
        o.addComponent<platform::SpriteRenderer>().setSprite(
            platform::Atlases::of(engine).sprite("blob", "blob_1"));
        return o;
    }
    services::RepeatingBackground& repeater(platform::SceneObject& p, bool round = false) {
        platform::SceneObject& holder = engine.createObject("repeater");
        holder.setActive(false);
        auto& r = holder.addComponent<services::RepeatingBackground>();
        r.cameraComponent = *camera;
        r.repeatableObjects.emplace_back(p);
        r.additionalMovementSpeed = {-6, 0, 0};
        r.repeatDistance = 20;
        r.roundToIntegers = round;
        r.roundingDivider = 4;
        holder.setActive(true);
        return r;
    }
    // Frames until the piece jumps forward; its x just before the jump.
    float xBeforeWrap(platform::SceneObject& p) {
        for (int i = 0; i < 600; ++i) {
            const float before = p.transform().position().x;
            engine.step(kFrame);
            if (p.transform().position().x > before) {
                return before;
            }
        }
        ADD_FAILURE() << "never wrapped";
        return 0;
    }

    platform::Engine engine;
    platform::Camera* camera = nullptr;
};

TEST_F(RepeatingBackgroundTest, APieceWrapsOnceThreeQuartersOfItsVisiblePixelsHaveLeftTheView) {
    platform::SceneObject& p = piece({-7, 0.3f, 2});
    repeater(p);
    // Wraps in the frame that moves x + 0.75 * 0.375 left of -8 (x < -8.28); measured on the
    // whole 1-unit frame it would wait for x < -8.75.
    const float before = xBeforeWrap(p);
    EXPECT_GT(before, -8.28125f);
    EXPECT_LT(before - 0.1f, -8.28125f);
    EXPECT_NEAR(p.transform().position().x, before - 0.1f + 20, 1e-3f);
    EXPECT_FLOAT_EQ(p.transform().position().y, 0.3f);
    EXPECT_FLOAT_EQ(p.transform().position().z, 2);
}

TEST_F(RepeatingBackgroundTest, AColliderOnThePieceIsWhatIsMeasured) {
    platform::SceneObject& p = piece({-7, 0, 0});
    p.addComponent<platform::BoxCollider2D>().setSize({4, 1});
    EXPECT_FLOAT_EQ(services::RepeatingBackground::widthOf(p), 4);
    EXPECT_FLOAT_EQ(services::RepeatingBackground::widthOf(piece({0, 0, 0})), 0.375f);
    p.transform().setLocalScale({2, 1, 1});
    EXPECT_FLOAT_EQ(services::RepeatingBackground::widthOf(p), 8);
}

TEST_F(RepeatingBackgroundTest, RoundedWrapsSnapResetRestoresAndDisabledStandsStill) {
    platform::SceneObject& p = piece({-7, 0.4f, 0});
    services::RepeatingBackground& r = repeater(p, /*round=*/true);
    xBeforeWrap(p);
    // round((x + 20) / 4) * 4 from x just past -8.28: 12; y rounded to 0.
    EXPECT_FLOAT_EQ(p.transform().position().x, 12);
    EXPECT_FLOAT_EQ(p.transform().position().y, 0);

    r.Reset();
    EXPECT_FLOAT_EQ(p.transform().position().x, -7);
    EXPECT_FLOAT_EQ(p.transform().position().y, 0.4f);
    r.setEnabled(false);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(p.transform().position().x, -7);
}

TEST_F(RepeatingBackgroundTest, ABoxFittedToASpriteCoversItsVisiblePixels) {
    platform::SceneObject& p = piece({0, 0, 0});
    auto& box = p.addComponent<platform::BoxCollider2D>();
    services::SpriteBounds::fitBox(box, *p.getComponent<platform::SpriteRenderer>()->sprite());
    EXPECT_FLOAT_EQ(box.size().x, 0.375f);
    EXPECT_FLOAT_EQ(box.size().y, 0.375f);
    EXPECT_FLOAT_EQ(box.bounds().min.x, -0.375f);
    EXPECT_FLOAT_EQ(box.bounds().max.y, 0.5f);
}

}  // namespace
