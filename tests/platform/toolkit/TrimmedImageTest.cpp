// An interface image of a trimmed or mirrored sprite shows the picture where its whole frame
// would, whatever the fill.
#include <gtest/gtest.h>

#include <cmath>

#include "InterfaceScene.h"

using namespace platform;

namespace {

// A 12 × 10 frame whose pixels are stored from (2, 1) of the frame at (16, 0) of a 32 × 16 page.
std::shared_ptr<Sprite> stored(bool mirrored) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::make_shared<Texture>(32, 16);
    s->x = 16;
    s->width = 12;
    s->height = 10;
    s->trimX = mirrored ? 1 : 2;  // as far from the right edge as the twin from the left
    s->trimY = 1;
    s->trimWidth = 9;
    s->trimHeight = 8;
    s->mirrored = mirrored;
    return s;
}

// The frame point (pixels from its top left) a corner's texture coordinates show.
Vec2 frameOfUv(Vec2 uv, bool mirrored) {
    const float fromLeft = uv.x * 32.0f - 16.0f;
    return {mirrored ? 1.0f + (9.0f - fromLeft) : 2.0f + fromLeft, uv.y * 16.0f + 1.0f};
}

float areaOf(const std::vector<Clipper::Polygon>& pieces) {
    float area = 0.0f;
    for (const auto& p : pieces) {
        for (std::size_t i = 1; i + 1 < p.size(); ++i) {
            const Vec2 a = p[0].position, b = p[i].position, c = p[i + 1].position;
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
    }
    return area;
}

}  // namespace

TEST(TrimmedImageTest, TheStoredPartIsShownWhereTheWholeFrameWouldShowIt) {
    InterfaceScene scene;
    // 120 × 100 units about the centre: the frame's pixels are 10 units square.
    Image& image = scene.image("picture", scene.canvas->object(), {400, 300}, {120, 100});
    struct Case {
        Image::FillMethod method;
        float amount;
    };
    const Case cases[] = {{Image::FillMethod::None, 1.0f},
                          {Image::FillMethod::Vertical, 0.6f},
                          {Image::FillMethod::Horizontal, 0.3f},
                          {Image::FillMethod::Radial360, 0.4f},
                          {Image::FillMethod::Radial360, 0.8f}};
    // The stored part of the frame in local units: x from -40 (-60 + 2 pixels), y down from 40.
    const ScreenRect part{-40, -40, 50, 40};
    const ScreenRect mirroredPart{-50, -40, 40, 40};
    for (const bool mirrored : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "mirrored " << mirrored << ", fill method "
                                            << static_cast<int>(c.method) << " " << c.amount);
            image.setFillMethod(c.method);
            image.setFillAmount(c.amount);
            image.setSprite(nullptr);
            const auto whole = image.shownPolygons();
            image.setSprite(stored(mirrored));
            const auto pieces = image.shownPolygons();
            ASSERT_FALSE(pieces.empty());
            for (const auto& piece : pieces) {
                for (const Vertex& v : piece) {
                    // Position and texture coordinates name the same point of the frame.
                    const Vec2 f = frameOfUv(v.uv, mirrored);
                    EXPECT_NEAR(v.position.x, -60.0f + f.x * 10.0f, 1e-3f);
                    EXPECT_NEAR(v.position.y, 50.0f - f.y * 10.0f, 1e-3f);
                }
            }
            // Exactly the filled shape's share of the stored part is drawn.
            std::vector<Clipper::Polygon> expected;
            for (const auto& piece : whole) {
                expected.push_back(Clipper::inside(piece, mirrored ? mirroredPart : part));
            }
            EXPECT_NEAR(areaOf(pieces), areaOf(expected), 0.5f);
        }
    }
}
