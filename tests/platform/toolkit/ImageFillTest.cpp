/*
 * Checks how much of an image is shown, and where, by measuring the polygons it would draw. Each
 * test sets fill or aspect options, takes shownPolygons() and reduces them with shapeOf to a total
 * area and a centroid. The area alone could not tell a left half from a right half; the centroid
 * does.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "InterfaceScene.h"

using namespace platform;

namespace {

struct Shape {
    float area = 0.0f;
    Vec2 centroid;
};

// Cuts each polygon into a fan of triangles from its first corner, which is exact for convex
// pieces that don't overlap. The absolute value makes winding irrelevant, and pieces with fewer
// than three corners add nothing.
Shape shapeOf(const std::vector<Clipper::Polygon>& pieces) {
    Shape s;
    Vec2 weighted;
    for (const auto& p : pieces) {
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            const Vec2 a = p[0].position;
            const Vec2 b = p[i].position;
            const Vec2 c = p[i + 1].position;
            const float area =
                std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            s.area += area;
            weighted += (a + b + c) * (area / 3.0f);
        }
    }
    // An empty fill has no area to divide by, so its centroid is given as the origin, as the 0.0
    // case expects.
    s.centroid = s.area > 0.0f ? weighted / s.area : Vec2{};
    return s;
}

}  // namespace

TEST(ImageFillTest, FillAmountShowsThePartItSays) {
    InterfaceScene scene;
    // 100 × 100 units, pivot at the centre: local coordinates -50..50.
    Image& image = scene.image("fill", scene.canvas->object(), {400, 300}, {100, 100});
    struct Case {
        Image::FillMethod method;
        float amount;
        float area;
        Vec2 centroid;
    };
    // An eighth turn from the bottom gives the triangle (0, 0), (0, -50), (-50, -50): area 1250,
    // centroid (-50/3, -100/3). Three quarters lack the part centred on (25, -25), so the centroid
    // shifts to (-25/3, 25/3).
    const float third = 50.0f / 3.0f;
    const Case cases[] = {
        {Image::FillMethod::None, 0.3f, 10000, {0, 0}},
        {Image::FillMethod::Vertical, 0.25f, 2500, {0, -37.5f}},  // from the bottom up
        {Image::FillMethod::Vertical, 1.4f, 10000, {0, 0}},       // clamped
        {Image::FillMethod::Horizontal, 0.5f, 5000, {-25, 0}},
        {Image::FillMethod::Radial360, 0.0f, 0, {0, 0}},
        // Clockwise from the bottom: the first eighth is the triangle left of the bottom centre.
        {Image::FillMethod::Radial360, 0.125f, 1250, {-third, -2 * third}},
        {Image::FillMethod::Radial360, 0.25f, 2500, {-25, -25}},
        {Image::FillMethod::Radial360, 0.5f, 5000, {-25, 0}},
        {Image::FillMethod::Radial360, 0.75f, 7500, {-25.0f / 3.0f, 25.0f / 3.0f}},  // all but BR
        {Image::FillMethod::Radial360, 1.0f, 10000, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.method) << " " << c.amount);
        image.setFillMethod(c.method);
        image.setFillAmount(c.amount);
        const Shape s = shapeOf(image.shownPolygons());
        EXPECT_NEAR(s.area, c.area, 0.5f);
        EXPECT_NEAR(s.centroid.x, c.centroid.x, 0.05f);
        EXPECT_NEAR(s.centroid.y, c.centroid.y, 0.05f);
    }
    // Counter-clockwise from the top: the first quarter is the top-left quadrant.
    image.setFillMethod(Image::FillMethod::Radial360);
    image.setRadialStart(Image::RadialStart::Top);
    image.setClockwise(false);
    image.setFillAmount(0.25f);
    const Shape s = shapeOf(image.shownPolygons());
    EXPECT_NEAR(s.centroid.x, -25.0f, 0.05f);
    EXPECT_NEAR(s.centroid.y, 25.0f, 0.05f);
}

TEST(ImageFillTest, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    InterfaceScene scene;
    Image& image = scene.image("photo", scene.canvas->object(), {400, 300}, {200, 100});
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(40, 40);
    sprite->width = 40;
    sprite->height = 40;
    image.setSprite(sprite);
    image.setPreserveAspect(true);
    // The 40 × 40 sprite can grow 5 times in width but 2.5 times in height; the smaller factor
    // wins, giving 100 × 100.
    const Shape square = shapeOf(image.shownPolygons());
    EXPECT_NEAR(square.area, 100.0f * 100.0f, 0.5f);
    image.setPreserveAspect(false);
    EXPECT_NEAR(shapeOf(image.shownPolygons()).area, 200.0f * 100.0f, 0.5f);
}
