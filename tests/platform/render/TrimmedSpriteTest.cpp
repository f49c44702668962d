// Frames stored trimmed to their visible pixels, or as the mirror image of a twin, must draw and
// outline exactly as the whole frame they stand for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "ImageCompare.h"
#include "RenderScene.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteOutline.h"

using namespace platform;

namespace {

constexpr int kFrameW = 12;
constexpr int kFrameH = 10;
// The visible part of the picture, in frame pixels: columns 3..9, rows 2..7.
constexpr PixelRect kVisible{3, 2, 7, 6};

// One picture twice on a 32 × 16 page: whole at (0, 0), and trimmed (its visible part with one
// transparent pixel round it) at (16, 0). Every visible pixel has its own colour, and the shape
// is lopsided (a notch at the top right), so any misplaced or mirrored pixel shows.
std::shared_ptr<Texture> page() {
    auto t = std::make_shared<Texture>(32, 16);
    auto& px = t->editPixels();
    const auto put = [&px](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        const std::size_t i = static_cast<std::size_t>(y * 32 + x) * 4;
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = 255;
    };
    for (int y = kVisible.y; y < kVisible.y + kVisible.height; ++y) {
        for (int x = kVisible.x; x < kVisible.x + kVisible.width; ++x) {
            if (y < kVisible.y + 2 && x > kVisible.x + 4) {
                continue;  // the notch
            }
            const auto r = static_cast<std::uint8_t>(40 + x * 18);
            const auto g = static_cast<std::uint8_t>(30 + y * 25);
            const auto b = static_cast<std::uint8_t>((x * 7 + y * 13) % 256);
            put(x, y, r, g, b);
            put(16 + 1 + (x - kVisible.x), 1 + (y - kVisible.y), r, g, b);
        }
    }
    return t;
}

// The manifest the baker writes for that page, with a mirrored twin of the trimmed frame.
std::filesystem::path manifest() {
    const auto dir = std::filesystem::path(::testing::TempDir()) /
                     ("trimmed-sprite-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "pics.json";
    std::ofstream(path) << R"({
      "name": "pics", "texture": "pics.png", "pixelsPerUnit": 100,
      "sprites": [
        {"name": "whole", "x": 0, "y": 0, "w": 12, "h": 10, "pivotX": 0.25, "pivotY": 0.7},
        {"name": "trimmed", "x": 16, "y": 0, "w": 9, "h": 8, "frameW": 12, "frameH": 10,
         "trimX": 2, "trimY": 1, "pivotX": 0.25, "pivotY": 0.7},
        {"name": "mirrored", "mirrorOf": "trimmed"},
        {"name": "baked", "x": 16, "y": 0, "w": 9, "h": 8, "frameW": 12, "frameH": 10,
         "trimX": 2, "trimY": 1, "visible": [3, 2, 7, 6], "hull": [3, 8, 10, 8, 10, 4, 8, 2, 3, 2]},
        {"name": "baked-mirrored", "mirrorOf": "baked"}
      ]})";
    return path;
}

std::shared_ptr<SpriteAtlas> atlas() {
    std::string error;
    const std::shared_ptr<Texture> pixels = page();
    auto loaded =
        SpriteAtlas::load(manifest(), error, [pixels](const std::filesystem::path&, std::string&) {
            return std::shared_ptr<const Texture>(pixels);
        });
    EXPECT_TRUE(loaded) << error;
    return loaded;
}

struct Pose {
    const char* name;
    Vec3 position;
    Vec3 euler;
    Vec3 scale;
};

const Pose kPoses[] = {
    {"upright", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {"turned and stretched", {-0.3f, 0.4f, 0}, {0, 0, 33}, {1.7f, 0.8f, 1}},
    {"turned over", {0.2f, -0.1f, 0}, {0, 180, 0}, {1, 1, 1}},
};

// Where a drawn corner's texture coordinates fall in the picture, in pixels of the whole frame
// as drawn upright: the whole frame lies at (0, 0) of the page; the trimmed part (which its
// mirror image shares) at (16, 0), holding the frame from (2, 1).
Vec2 framePoint(const std::string& stored, Vec2 uv) {
    const float px = uv.x * 32.0f, py = uv.y * 16.0f;
    if (stored == "whole") {
        return {px, py};
    }
    return {px - 16.0f + 2.0f, py + 1.0f};
}

struct Corner {
    Vec2 screen;
    Vec2 frame;
};

std::vector<Corner> corners(const DrawList& list, const std::string& stored) {
    std::vector<Corner> out;
    for (const DrawItem& item : list.items()) {
        for (std::uint32_t i = 0; i < item.indexCount; ++i) {
            const Vertex& v = list.vertices()[list.indices()[item.firstIndex + i]];
            out.push_back({v.position, framePoint(stored, v.uv)});
        }
    }
    return out;
}

// Frame pixels to the screen as the whole frame's quad maps them (affine: three corners).
struct FrameToScreen {
    Vec2 origin, alongX, alongY;
    explicit FrameToScreen(const std::vector<Corner>& whole) {
        // Corners of the first triangle: solve screen = origin + fx * alongX + fy * alongY.
        const Corner& a = whole[0];
        const Corner& b = whole[1];
        const Corner& c = whole[2];
        const float d = (b.frame.x - a.frame.x) * (c.frame.y - a.frame.y) -
                        (c.frame.x - a.frame.x) * (b.frame.y - a.frame.y);
        const auto solve = [&](float sa, float sb, float sc) {
            const float kx =
                ((sb - sa) * (c.frame.y - a.frame.y) - (sc - sa) * (b.frame.y - a.frame.y)) / d;
            const float ky =
                ((sc - sa) * (b.frame.x - a.frame.x) - (sb - sa) * (c.frame.x - a.frame.x)) / d;
            return std::pair{kx, ky};
        };
        const auto [xx, xy] = solve(a.screen.x, b.screen.x, c.screen.x);
        const auto [yx, yy] = solve(a.screen.y, b.screen.y, c.screen.y);
        alongX = {xx, yx};
        alongY = {xy, yy};
        origin = {a.screen.x - xx * a.frame.x - xy * a.frame.y,
                  a.screen.y - yx * a.frame.x - yy * a.frame.y};
    }
    Vec2 operator()(Vec2 f) const {
        return {origin.x + alongX.x * f.x + alongY.x * f.y,
                origin.y + alongX.y * f.x + alongY.y * f.y};
    }
};

// Every corner drawn for `stored` lies where the whole frame's drawing puts that frame point.
void expectDrawnWhereTheWholeFrameIs(const DrawList& wholeList, const DrawList& storedList,
                                     const std::string& stored) {
    const std::vector<Corner> whole = corners(wholeList, "whole");
    const std::vector<Corner> part = corners(storedList, stored);
    ASSERT_GE(whole.size(), 3u);
    ASSERT_GE(part.size(), 3u);
    const FrameToScreen map(whole);
    for (const Corner& c : part) {
        const Vec2 expected = map(c.frame);
        EXPECT_NEAR(c.screen.x, expected.x, 1e-3f) << c.frame.x << ", " << c.frame.y;
        EXPECT_NEAR(c.screen.y, expected.y, 1e-3f) << c.frame.x << ", " << c.frame.y;
    }
}

DrawList drawn(const std::shared_ptr<const Sprite>& sprite, const Pose& pose, bool flipX = false) {
    RenderScene scene;
    SpriteRenderer& r = scene.sprite("picture", pose.position, sprite);
    r.setFlipX(flipX);
    r.transform().setLocalEulerAngles(pose.euler);
    r.transform().setLocalScale(pose.scale);
    return scene.frame();
}

}  // namespace

TEST(TrimmedSpriteTest, TheLoaderKeepsTheWholeFrameAndMirrorsTheTwin) {
    const auto pics = atlas();
    ASSERT_TRUE(pics);
    const auto whole = pics->sprite("whole");
    const auto trimmed = pics->sprite("trimmed");
    const auto mirrored = pics->sprite("mirrored");
    ASSERT_TRUE(whole && trimmed && mirrored);
    EXPECT_FALSE(whole->isTrimmed());
    EXPECT_TRUE(trimmed->isTrimmed());
    // Layout sees the whole frame whatever is stored.
    EXPECT_EQ(trimmed->size(), whole->size());
    EXPECT_EQ(mirrored->size(), whole->size());
    EXPECT_EQ(trimmed->trimmedRect(), (PixelRect{2, 1, 9, 8}));
    // The mirror image lies as far from the right edge as the twin from the left.
    EXPECT_EQ(mirrored->trimmedRect(), (PixelRect{1, 1, 9, 8}));
    EXPECT_TRUE(mirrored->mirrored);
    EXPECT_FLOAT_EQ(mirrored->pivot.x, 0.75f);
    EXPECT_FLOAT_EQ(mirrored->pivot.y, 0.7f);
    const Sprite::Part part = mirrored->drawnPart();
    EXPECT_GT(part.u0, part.u1);  // drawn right to left
}

// Placement is checked on the drawn geometry: SDL's software rasteriser maps textures onto each
// triangle with errors of its own, so two cuts of the same picture differ in a few pixels there.
TEST(TrimmedSpriteTest, TrimmedAndMirroredFramesDrawWhereTheWholeFrameDoes) {
    const auto pics = atlas();
    ASSERT_TRUE(pics);
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        const DrawList whole = drawn(pics->sprite("whole"), pose);
        const DrawList trimmed = drawn(pics->sprite("trimmed"), pose);
        expectDrawnWhereTheWholeFrameIs(whole, trimmed, "trimmed");
        // Only the stored part is drawn: a smaller quad inside the whole frame's.
        const auto bounds = [](const DrawList& list) {
            std::vector<Vec2> points;
            for (const Vertex& v : list.vertices()) {
                points.push_back(v.position);
            }
            return ScreenRect::bounding(points.data(), static_cast<int>(points.size()));
        };
        const ScreenRect outer = bounds(whole), inner = bounds(trimmed);
        EXPECT_GT(inner.left, outer.left);
        EXPECT_LT(inner.right, outer.right);
        EXPECT_GT(inner.top, outer.top);
        EXPECT_LT(inner.bottom, outer.bottom);
        // The mirror image is the whole frame flipped about its pivot, and flipping it back
        // gives the whole frame.
        expectDrawnWhereTheWholeFrameIs(drawn(pics->sprite("whole"), pose, true),
                                        drawn(pics->sprite("mirrored"), pose), "mirrored");
        expectDrawnWhereTheWholeFrameIs(whole, drawn(pics->sprite("mirrored"), pose, true),
                                        "mirrored");
    }
}

TEST(TrimmedSpriteTest, AParticleOfATrimmedSpriteShowsTheWholeFrame) {
    const auto pics = atlas();
    ASSERT_TRUE(pics);
    std::map<std::string, DrawList> lists;
    for (const char* name : {"whole", "trimmed"}) {
        RenderScene scene;
        SceneObject& o = scene.engine.createObject("sparks");
        o.transform().setPosition({0.3f, -0.2f, 0});
        auto& sparks = o.addComponent<ParticleSystem>();
        sparks.sprite = pics->sprite(name);
        sparks.speed = 0.0f;
        sparks.startSize = sparks.endSize = 1.5f;
        sparks.bursts = {{0.0f, 1}};
        sparks.lifetime = 10.0f;
        sparks.endColor = Color::white();
        sparks.clear();
        sparks.play();  // again, as set up
        scene.frame();
        lists[name] = scene.frame();
        ASSERT_EQ(lists[name].triangleCount(), 2u) << name;
    }
    expectDrawnWhereTheWholeFrameIs(lists["whole"], lists["trimmed"], "trimmed");
}

TEST(TrimmedSpriteTest, OutlinesOfTrimmedAndMirroredFramesAreThoseOfTheWholeFrame) {
    const auto pics = atlas();
    ASSERT_TRUE(pics);
    const auto whole = pics->sprite("whole");
    const std::vector<Vec2> hull = SpriteOutline::convexHull(*whole);
    ASSERT_GE(hull.size(), 5u);  // the notch cuts a corner
    EXPECT_EQ(SpriteOutline::visibleRect(*whole), kVisible);

    std::vector<Vec2> mirroredHull;  // x flipped, order reversed to stay counter-clockwise
    for (auto it = hull.rbegin(); it != hull.rend(); ++it) {
        mirroredHull.push_back({1.0f - it->x, it->y});
    }
    const PixelRect mirroredVisible{kFrameW - kVisible.x - kVisible.width, kVisible.y,
                                    kVisible.width, kVisible.height};
    struct Case {
        const char* sprite;
        const std::vector<Vec2>& hull;
        PixelRect visible;
    };
    const Case cases[] = {{"trimmed", hull, kVisible},
                          {"baked", hull, kVisible},
                          {"mirrored", mirroredHull, mirroredVisible},
                          {"baked-mirrored", mirroredHull, mirroredVisible}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        const auto sprite = pics->sprite(c.sprite);
        const std::vector<Vec2>& got = SpriteOutline::convexHull(*sprite);
        ASSERT_EQ(got.size(), c.hull.size());
        // The same polygon, starting at any of its points.
        const auto start = std::find(got.begin(), got.end(), c.hull.front());
        ASSERT_NE(start, got.end());
        for (std::size_t i = 0; i < got.size(); ++i) {
            const Vec2 p = got[(static_cast<std::size_t>(start - got.begin()) + i) % got.size()];
            EXPECT_NEAR(p.x, c.hull[i].x, 1e-6f);
            EXPECT_NEAR(p.y, c.hull[i].y, 1e-6f);
        }
        EXPECT_EQ(SpriteOutline::visibleRect(*sprite), c.visible);
    }
}

TEST(TrimmedSpriteTest, BakedOutlinesNeedNoPixelsAndPicturesWithoutAnyAreWhole) {
    const auto pics = atlas();
    ASSERT_TRUE(pics);
    const auto baked = pics->sprite("baked");
    const std::vector<Vec2> before = SpriteOutline::convexHull(*baked);
    pics->texture()->releasePixels();
    ASSERT_FALSE(pics->texture()->hasPixels());
    EXPECT_EQ(SpriteOutline::convexHull(*baked), before);
    EXPECT_EQ(SpriteOutline::visibleRect(*baked), kVisible);
    // Without pixels or a baked outline nothing is known: masks cover the whole frame.
    Sprite unknown = *pics->sprite("whole");
    unknown.texture = std::make_shared<Texture>(32, 16);
    unknown.texture->releasePixels();
    EXPECT_EQ(SpriteOutline::convexHull(unknown).size(), 4u);
    EXPECT_FALSE(SpriteOutline::visibleRect(unknown));
}

TEST(TrimmedSpriteTest, OutlinesOfFreedPicturesAreForgotten) {
    auto texture = std::make_shared<Texture>(8, 8);
    texture->clear(Color::white());
    Sprite sprite;
    sprite.texture = texture;
    sprite.width = sprite.height = 8;
    SpriteOutline::convexHull(sprite);
    const std::size_t remembered = SpriteOutline::cachedCount();
    sprite.texture.reset();
    texture.reset();
    // The next picture outlined makes room.
    auto other = std::make_shared<Texture>(4, 4);
    other->clear(Color::white());
    Sprite next;
    next.texture = other;
    next.width = next.height = 4;
    SpriteOutline::convexHull(next);
    EXPECT_EQ(SpriteOutline::cachedCount(), remembered);
}
