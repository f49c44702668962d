// An interface image of a trimmed or mirrored sprite shows the picture where its whole frame
// would, whatever the fill.
#include <gtest/gtest.h>

#include <algorithm>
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

// A sliced panel keeps its corners at their size in any rectangle, stretching only its middle,
// also when its pixels are stored trimmed and when it is baked finer for big screens.
TEST(TrimmedImageTest, ASlicedPanelKeepsItsBorderAtEverySizeAndDensity) {
    InterfaceScene scene;
    Image& image = scene.image("panel", scene.canvas->object(), {400, 300}, {300, 200});
    image.setType(Image::Type::Sliced);
    const struct Case {
        int density;
        Vec2 size;
    } cases[] = {{1, {300, 200}}, {1, {900, 150}}, {2, {300, 200}}, {2, {600, 600}}};
    for (const Case& c : cases) {
        // A 40 × 30 frame (at density 1) with 8 pixels of border all round, stored from (1, 1).
        auto s = std::make_shared<Sprite>();
        s->texture = std::make_shared<Texture>(64 * c.density, 64 * c.density);
        s->width = 40 * c.density;
        s->height = 30 * c.density;
        s->trimX = s->trimY = c.density;
        s->trimWidth = 38 * c.density;
        s->trimHeight = 28 * c.density;
        s->pixelsPerUnit = 100.0f * static_cast<float>(c.density);
        s->border = {8 * c.density, 8 * c.density, 8 * c.density, 8 * c.density};
        image.setSprite(s);
        image.object().getComponent<RectTransform>()->setSizeDelta(c.size);
        const auto cells = image.shownPolygons();
        ASSERT_EQ(cells.size(), 9u) << c.density;
        // The bottom left cell: the corner less its clear pixel, 7 units square at any size.
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vertex& v : cells.front()) {
            minX = std::min(minX, v.position.x);
            maxX = std::max(maxX, v.position.x);
            minY = std::min(minY, v.position.y);
            maxY = std::max(maxY, v.position.y);
        }
        EXPECT_NEAR(maxX - minX, 7.0f, 1e-3f) << c.size.x;
        EXPECT_NEAR(maxY - minY, 7.0f, 1e-3f) << c.size.x;
        EXPECT_NEAR(minX, -c.size.x * 0.5f + 1.0f, 1e-3f);
        // Its texture coordinates span the corner's 7 stored pixels.
        EXPECT_NEAR((cells.front()[1].uv.x - cells.front()[0].uv.x) * 64.0f * c.density,
                    7.0f * c.density, 1e-3f);
        EXPECT_NEAR(areaOf(cells), (c.size.x - 2) * (c.size.y - 2), 0.5f);
    }
    // A sprite without a border stretches whole.
    auto plain = std::make_shared<Sprite>();
    plain->texture = std::make_shared<Texture>(8, 8);
    plain->width = plain->height = 8;
    image.setSprite(plain);
    EXPECT_EQ(image.shownPolygons().size(), 1u);
}
