#include <gtest/gtest.h>

#include <cmath>

#include "ImageCompare.h"
#include "RenderScene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteMask.h"

using namespace platform;

namespace {

std::shared_ptr<Texture> checker() {
    // Four 32 × 32 squares: red and green on top, blue and white below.
    auto t = std::make_shared<Texture>(64, 64);
    auto& px = t->editPixels();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const Color c = y < 32 ? (x < 32 ? Color{1, 0, 0, 1} : Color{0, 1, 0, 1})
                                   : (x < 32 ? Color{0, 0, 1, 1} : Color{1, 1, 1, 1});
            const std::size_t i = static_cast<std::size_t>(y * 64 + x) * 4;
            px[i] = static_cast<std::uint8_t>(c.r * 255);
            px[i + 1] = static_cast<std::uint8_t>(c.g * 255);
            px[i + 2] = static_cast<std::uint8_t>(c.b * 255);
            px[i + 3] = 255;
        }
    }
    return t;
}

}  // namespace

TEST(ScreenshotTest, SoftwareFrameShowsTexturesBlendingMasksAndTurnedSprites) {
    RenderScene scene;  // 800 × 600, 100 pixels a unit, black background
    const auto squares = RenderScene::square(Color::white(), 2.0f, checker());
    scene.sprite("upright", {-2, 1, 0}, squares);
    scene.sprite("turned-over", {1, 1, 0}, squares).transform().setLocalEulerAngles({0, 180, 0});
    scene.sprite("half-red", {-2, -1.5f, 0}, RenderScene::square({1, 0, 0, 0.5f}, 2.0f));
    SpriteRenderer& masked = scene.sprite("masked", {1, -1.5f, 0}, squares);
    masked.setMaskInteraction(MaskInteraction::VisibleInsideMask);
    SceneObject& mask = scene.engine.createObject("mask");
    mask.transform().setPosition({1.5f, -1.5f, 0});
    mask.addComponent<SpriteMask>().setSprite(RenderScene::square(Color::white(), 1.0f));

    std::string error;
    const auto image = Screenshot::capture(scene.frame(), error);
    ASSERT_TRUE(image) << error;
    // Facts any correct frame shows, checked pixel by pixel first.
    EXPECT_EQ(image->pixel(150, 150), Color(1, 0, 0, 1));  // upright: red at its top left
    EXPECT_EQ(image->pixel(250, 250), Color(1, 1, 1, 1));  // and white at its bottom right
    EXPECT_EQ(image->pixel(450, 150), Color(0, 1, 0, 1));  // turned over: mirrored
    const Color half = image->pixel(200, 450);             // half red over black
    EXPECT_NEAR(half.r, 0.5f, 0.02f);
    EXPECT_EQ(image->pixel(460, 450), Color(0, 0, 0, 1));  // masked away
    EXPECT_EQ(image->pixel(560, 400), Color(0, 1, 0, 1));  // inside the mask
    std::string report;
    EXPECT_TRUE(ImageCompare{}.matches(
        *image, std::filesystem::path(PEMMO_EXPECTED_DIR) / "sprites-masks-turns.png", report))
        << report;
}

namespace {

// A picture bigger than the screen, as a cover-scaled video is drawn: the software renderer must
// map it straight across both of its triangles (it used to tear along the diagonal).
TEST(ScreenshotTest, ALargePictureStaysWholeAcrossItsDiagonal) {
    auto halves = std::make_shared<Texture>(1280, 720);
    auto& px = halves->editPixels();
    for (int y = 0; y < 720; ++y) {
        for (int x = 0; x < 1280; ++x) {
            const bool left = x < 640;
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * 1280 + x) * 4;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
            p[3] = 255;
        }
    }
    DrawList list;
    list.width = 1280;
    list.height = 800;
    list.begin("video", halves, 0, 0.0f);
    const Color c = Color::white();
    list.addQuad({{-71, 800}, {0, 1}, c}, {{1351, 800}, {1, 1}, c}, {{1351, 0}, {1, 0}, c},
                 {{-71, 0}, {0, 0}, c});
    std::string error;
    const auto image = Screenshot::capture(list, error);
    ASSERT_TRUE(image) << error;
    // The halves meet at x = 640 all the way down; look either side of it, in both triangles.
    for (int y : {40, 200, 400, 600, 760}) {
        EXPECT_GT(image->pixel(620, y).r, 0.9f) << y;
        EXPECT_GT(image->pixel(660, y).b, 0.9f) << y;
    }
}

}  // namespace

namespace {

// Pieces of a cut picture meeting at half pixels (a 170-pixel button) used to leave one-pixel
// cracks through which the background showed.
TEST(ScreenshotTest, TheCutPiecesOfAPictureLeaveNoCracks) {
    auto white = std::make_shared<Texture>(16, 16);
    white->clear(Color::white());
    for (const float side : {170.0f, 133.0f, 301.0f}) {
        DrawList list;
        list.width = 400;
        list.height = 400;
        list.begin("button", white, 0, 0.0f);
        const Color c = Color::white();
        const float x0 = 25.0f, y0 = 25.0f, x1 = x0 + side, y1 = y0 + side;
        list.addQuad({{x0, y1}, {0, 1}, c}, {{x1, y1}, {1, 1}, c}, {{x1, y0}, {1, 0}, c},
                     {{x0, y0}, {0, 0}, c});
        std::string error;
        const auto image = Screenshot::capture(list, error);
        ASSERT_TRUE(image) << error;
        int cracks = 0;
        for (int y = 27; y < static_cast<int>(y1) - 2; ++y) {
            for (int x = 27; x < static_cast<int>(x1) - 2; ++x) {
                cracks += image->pixel(x, y).r < 0.99f ? 1 : 0;
            }
        }
        EXPECT_EQ(cracks, 0) << "side " << side;
    }
}

// SDL refuses a textured call when any vertex it is given has coordinates outside 0..1; an
// untextured mesh's coordinates mean nothing, yet once past 1 they used to lose every textured
// draw after them.
TEST(ScreenshotTest, AnUntexturedMeshWithCoordinatesPastOneHidesNothingAfterIt) {
    auto blue = std::make_shared<Texture>(8, 8);
    blue->clear({0, 0, 1, 1});
    DrawList list;
    list.width = 200;
    list.height = 100;
    list.clearColor = {0, 1, 0, 1};
    const Color red{1, 0, 0, 0.5f};
    list.begin("ground", nullptr, 0, 0.0f);
    list.addQuad({{0, 100}, {0, 4}, red}, {{200, 100}, {9, 4}, red}, {{200, 0}, {9, 0}, red},
                 {{0, 0}, {0, 0}, red});
    list.begin("picture", blue, 0, 0.0f);
    const Color white = Color::white();
    list.addQuad({{10, 50}, {0, 1}, white}, {{50, 50}, {1, 1}, white}, {{50, 10}, {1, 0}, white},
                 {{10, 10}, {0, 0}, white});
    std::string error;
    const auto image = Screenshot::capture(list, error);
    ASSERT_TRUE(image) << error;
    EXPECT_GT(image->pixel(30, 30).b, 0.99f) << "the picture after the mesh is drawn";
    EXPECT_NEAR(image->pixel(150, 80).r, 0.5f, 0.02f) << "the mesh itself is drawn";
}

// Two pieces of a cut triangle that share an edge make a parallelogram, which SDL's software
// renderer took for a rectangle and drew as one stretched copy: a corner of a picture went
// missing. The triangles here are in the order an interface image lists them.
TEST(ScreenshotTest, EveryQuarterOfAPictureCutInFourShowsWhereItBelongs) {
    const auto quarters = checker();
    for (const float side : {80.0f, 100.0f, 120.0f}) {
        DrawList list;
        list.width = 200;
        list.height = 200;
        list.begin("picture", quarters, 0, 0.0f);
        const Color w = Color::white();
        const float x0 = 20.5f, y0 = 20.5f, x1 = x0 + side, y1 = y0 + side;
        list.addTriangle({{x1, y1}, {1, 1}, w}, {{x1, y0}, {1, 0}, w}, {{x0, y0}, {0, 0}, w});
        list.addTriangle({{x1, y1}, {1, 1}, w}, {{x0, y0}, {0, 0}, w}, {{x0, y1}, {0, 1}, w});
        std::string error;
        const auto image = Screenshot::capture(list, error);
        ASSERT_TRUE(image) << error;
        const float q = side * 0.25f;
        const auto at = [&](float fx, float fy) {
            return image->pixel(static_cast<int>(x0 + fx), static_cast<int>(y0 + fy));
        };
        EXPECT_GT(at(q * 0.5f, q * 0.5f).r, 0.9f) << "top left red, side " << side;
        EXPECT_GT(at(q * 3.5f, q * 0.5f).g, 0.9f) << "top right green, side " << side;
        EXPECT_GT(at(q * 0.5f, q * 3.5f).b, 0.9f) << "bottom left blue, side " << side;
        const Color corner = at(q * 1.5f, q * 1.5f);
        EXPECT_TRUE(corner.r > 0.9f && corner.g < 0.1f) << "near the middle, side " << side;
    }
}

}  // namespace
