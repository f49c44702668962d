#include <gtest/gtest.h>

#include <algorithm>

#include "RenderScene.h"
#include "platform/render/RecordingBackend.h"
#include "platform/render/SpriteMask.h"

using namespace platform;

namespace {

// The screen-space bounds of what an item draws.
ScreenRect bounds(const DrawList& list, const DrawItem& item) {
    ScreenRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (std::uint32_t i = 0; i < item.indexCount; ++i) {
        const Vec2 p = list.vertices()[list.indices()[item.firstIndex + i]].position;
        r.left = std::min(r.left, p.x);
        r.right = std::max(r.right, p.x);
        r.top = std::min(r.top, p.y);
        r.bottom = std::max(r.bottom, p.y);
    }
    return r;
}

// Drawn area of an item in square pixels (its triangles' areas).
float area(const DrawList& list, const DrawItem& item) {
    float total = 0.0f;
    for (std::uint32_t i = 0; i < item.indexCount; i += 3) {
        const Vec2 a = list.vertices()[list.indices()[item.firstIndex + i]].position;
        const Vec2 b = list.vertices()[list.indices()[item.firstIndex + i + 1]].position;
        const Vec2 c = list.vertices()[list.indices()[item.firstIndex + i + 2]].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

}  // namespace

TEST(RenderOrderTest, SortingOrderFirstThenFartherFirstThenCreation) {
    RenderScene scene;
    const auto image = RenderScene::square(Color::white());
    scene.sprite("near-low", {0, 0, -1}, image).setSortingOrder(0);
    scene.sprite("far-high", {0, 0, 5}, image).setSortingOrder(2);
    scene.sprite("far-low", {0, 0, 3}, image).setSortingOrder(0);
    scene.sprite("first-tie", {0, 0, 1}, image).setSortingOrder(1);
    scene.sprite("second-tie", {0, 0, 1}, image).setSortingOrder(1);
    scene.sprite("negative", {0, 0, 9}, image).setSortingOrder(-5);
    EXPECT_EQ(scene.frame().labels(),
              (std::vector<std::string>{"negative", "far-low", "near-low", "first-tie",
                                        "second-tie", "far-high"}));
}

TEST(RenderOrderTest, OnlyEnabledSpritesWithAnImageAndSomeAlphaDraw) {
    RenderScene scene;
    const auto image = RenderScene::square(Color::white());
    scene.sprite("shown", {0, 0, 0}, image);
    scene.sprite("no-sprite", {0, 0, 0}, nullptr);
    scene.sprite("disabled", {0, 0, 0}, image).setEnabled(false);
    scene.sprite("transparent", {0, 0, 0}, image).setColor(Color::white().withAlpha(0.0f));
    // Over-bright alpha (a blink going to 1.5) draws clamped to opaque.
    scene.sprite("over-bright", {0, 0, 0}, image).setColor({1, 1, 1, 1.5f});
    scene.sprite("inactive", {0, 0, 0}, image).object().setActive(false);
    const DrawList& list = scene.frame();
    EXPECT_EQ(list.labels(), (std::vector<std::string>{"shown", "over-bright"}));
    const DrawItem* bright = list.find("over-bright");
    EXPECT_FLOAT_EQ(list.vertices()[list.indices()[bright->firstIndex]].color.a, 1.0f);
}

TEST(RenderOrderTest, PlacesSpritesByPivotScaleAndFlip) {
    RenderScene scene;
    auto offCentre = std::make_shared<Sprite>(*RenderScene::square(Color::white(), 2.0f));
    offCentre->pivot = {0.0f, 0.0f};  // bottom-left corner at the object
    scene.sprite("plain", {1, 1, 0}, offCentre);
    SpriteRenderer& flipped = scene.sprite("flipped", {1, 1, 0}, offCentre);
    flipped.setFlipX(true);
    SpriteRenderer& scaled = scene.sprite("scaled", {0, 0, 0}, RenderScene::square(Color::white()));
    scaled.transform().setLocalScale({3, 0.5f, 1});
    const DrawList& list = scene.frame();
    const ScreenRect a = bounds(list, *list.find("plain"));
    EXPECT_FLOAT_EQ(a.left, 500.0f);
    EXPECT_FLOAT_EQ(a.right, 700.0f);
    EXPECT_FLOAT_EQ(a.top, 0.0f);
    EXPECT_FLOAT_EQ(a.bottom, 200.0f);
    const ScreenRect f = bounds(list, *list.find("flipped"));
    EXPECT_FLOAT_EQ(f.left, 300.0f);  // mirrored about the pivot
    EXPECT_FLOAT_EQ(f.right, 500.0f);
    const ScreenRect s = bounds(list, *list.find("scaled"));
    EXPECT_NEAR(s.right - s.left, 300.0f, 1e-3f);
    EXPECT_NEAR(s.bottom - s.top, 50.0f, 1e-3f);
}

TEST(RenderOrderTest, TurnedAboutTheVerticalAxisShowsNarrowerAndFromBehind) {
    RenderScene scene;
    SpriteRenderer& leaf = scene.sprite("leaf", {0, 0, 0}, RenderScene::square(Color::white(), 2));
    struct Case {
        float degrees;
        float width;  // pixels
    };
    for (const Case c :
         {Case{0, 200}, Case{60, 100}, Case{90, 0}, Case{120, 100}, Case{180, 200}}) {
        SCOPED_TRACE(c.degrees);
        leaf.transform().setLocalEulerAngles({0, c.degrees, 0});
        const DrawList& list = scene.frame();
        const DrawItem* item = list.find("leaf");
        if (c.width == 0) {
            // Edge-on: nothing to see, whether or not degenerate triangles are listed.
            EXPECT_TRUE(item == nullptr || area(list, *item) < 1.0f);
            continue;
        }
        ASSERT_NE(item, nullptr);
        const ScreenRect r = bounds(list, *item);
        EXPECT_NEAR(r.right - r.left, c.width, 0.01f);
        EXPECT_NEAR(area(list, *item), c.width * 200.0f, 1.0f);
    }
}

TEST(RenderOrderTest, MaskInteractionCutsSpritesToOrOutsideActiveMasks) {
    RenderScene scene;
    // A 2 × 2 unit sprite at the centre covers 300..500 × 200..400 pixels: 40,000 square pixels.
    const auto image = RenderScene::square(Color::white(), 2.0f);
    SpriteRenderer& inside = scene.sprite("inside", {0, 0, 0}, image);
    inside.setMaskInteraction(MaskInteraction::VisibleInsideMask);
    SpriteRenderer& outside = scene.sprite("outside", {0, 0, 0}, image);
    outside.setMaskInteraction(MaskInteraction::VisibleOutsideMask);
    scene.sprite("unmasked", {0, 0, 0}, image);
    // Two 1 × 1 masks: one over the sprite's right half-top quarter, one overlapping it.
    SceneObject& m1 = scene.engine.createObject("mask-1");
    m1.transform().setPosition({0.5f, 0.5f, 0});
    auto& mask1 = m1.addComponent<SpriteMask>();
    mask1.setSprite(RenderScene::square(Color::white(), 1.0f));
    SceneObject& m2 = scene.engine.createObject("mask-2");
    m2.transform().setPosition({1.0f, 0.5f, 0});
    auto& mask2 = m2.addComponent<SpriteMask>();
    mask2.setSprite(RenderScene::square(Color::white(), 1.0f));

    struct Case {
        bool first;
        bool second;
        float insideArea;
    };
    // Mask 1 covers 100 × 100 of the sprite; mask 2 adds the part of it right of mask 1 that
    // still lies on the sprite: none, since the sprite ends at x 1 (pixel 500).
    // Mask 2 alone covers 50 × 100 of the sprite.
    const Case cases[] = {
        {true, true, 10000}, {true, false, 10000}, {false, true, 5000}, {false, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << c.second);
        mask1.setEnabled(c.first);
        mask2.setEnabled(c.second);
        const DrawList& list = scene.frame();
        const DrawItem* in = list.find("inside");
        EXPECT_NEAR(in != nullptr ? area(list, *in) : 0.0f, c.insideArea, 1.0f);
        const DrawItem* out = list.find("outside");
        ASSERT_NE(out, nullptr);
        EXPECT_NEAR(area(list, *out), 40000.0f - c.insideArea, 1.0f);
        EXPECT_NEAR(area(list, *list.find("unmasked")), 40000.0f, 1.0f);
    }
}

TEST(RenderOrderTest, SpritesSharingATextureBatchAndAStillFrameRepeatsItsList) {
    RenderScene scene;
    RecordingBackend recorder;
    Renderer::of(scene.engine).attach(recorder);
    auto page = std::make_shared<Texture>(8, 8);
    const auto a = RenderScene::square(Color::white(), 1, page);
    const auto b = RenderScene::square(Color::white(), 1, page);
    const auto other = RenderScene::square(Color::white());
    scene.sprite("a1", {0, 0, 0}, a);
    scene.sprite("b1", {1, 0, 0}, b);
    scene.sprite("other", {2, 0, 0}, other).setSortingOrder(1);
    scene.sprite("a2", {3, 0, 0}, a).setSortingOrder(2);
    scene.frame();
    scene.frame();
    EXPECT_EQ(recorder.frames().at(0).batchCount(), 3u);  // a1 + b1, other, a2
    EXPECT_EQ(recorder.frames().at(1), recorder.frames().at(0));
    // Any change of what shows makes a different list, a texture change included.
    page->clear(Color::black());
    scene.frame();
    EXPECT_NE(recorder.last(), recorder.frames().at(1));
    scene.engine.find("b1")->transform().setPosition({1, 0.01f, 0});
    scene.frame();
    EXPECT_NE(recorder.last(), recorder.frames().at(2));
    EXPECT_EQ(recorder.frames().size(), 4u);
    Renderer::of(scene.engine).detach(recorder);
}

TEST(RenderOrderTest, ASilhouetteSpriteDrawsApartInItsColour) {
    // A glow behind a picture shares the picture's texture: it must stay its own batch (the back
    // end draws it from a whitened copy), tinted by its renderer's colour.
    RenderScene scene;
    auto page = std::make_shared<Texture>(8, 8);
    const auto image = RenderScene::square(Color::white(), 1, page);
    const Color tint{1.0f, 0.9f, 0.35f, 0.9f};
    SpriteRenderer& glow = scene.sprite("glow", {0, 0, 0}, image);
    glow.setSilhouette(true);
    glow.setColor(tint);
    scene.sprite("picture", {0, 0, 0}, image);
    const DrawList& list = scene.frame();
    ASSERT_EQ(list.labels(), (std::vector<std::string>{"glow", "picture"}));
    EXPECT_TRUE(list.find("glow")->silhouette);
    EXPECT_FALSE(list.find("picture")->silhouette);
    EXPECT_EQ(list.batchCount(), 2u);
    const Color drawn = list.vertices()[list.indices()[list.find("glow")->firstIndex]].color;
    EXPECT_FLOAT_EQ(drawn.g, tint.g);
    EXPECT_FLOAT_EQ(drawn.b, tint.b);
    EXPECT_FLOAT_EQ(drawn.a, tint.a);
}

namespace {

// A mask takes the shape of its sprite's opaque pixels, not its whole rectangle.
TEST(RenderOrderTest, AMaskCoversTheShapeOfItsSpritesOpaquePixels) {
    RenderScene scene;
    // A 2 x 2 unit sprite at the centre: 200 x 200 pixels, 40,000 square pixels.
    const auto image = RenderScene::square(Color::white(), 2.0f);
    SpriteRenderer& inside = scene.sprite("inside", {0, 0, 0}, image);
    inside.setMaskInteraction(MaskInteraction::VisibleInsideMask);
    SpriteRenderer& outside = scene.sprite("outside", {0, 0, 0}, image);
    outside.setMaskInteraction(MaskInteraction::VisibleOutsideMask);

    // A diamond of opaque pixels filling a transparent square of the same 2 x 2 units.
    auto page = std::make_shared<Texture>(64, 64);
    auto& px = page->editPixels();
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool in = std::abs(x - 31.5f) + std::abs(y - 31.5f) <= 32.0f;
            std::uint8_t* p = px.data() + (static_cast<std::size_t>(y) * 64 + x) * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = in ? 255 : 0;
        }
    }
    auto diamond = std::make_shared<Sprite>();
    diamond->width = 64;
    diamond->height = 64;
    diamond->pixelsPerUnit = 32.0f;
    diamond->texture = page;
    scene.engine.createObject("mask").addComponent<SpriteMask>().setSprite(diamond);

    const DrawList& list = scene.frame();
    const DrawItem* in = list.find("inside");
    ASSERT_NE(in, nullptr);
    // Half the square (the rectangle would give all of it), plus the band of pixel corners along
    // the diamond's stepped edges, about half a pixel wide at 3.125 screen pixels a texel.
    EXPECT_GT(area(list, *in), 20000.0f);
    EXPECT_LT(area(list, *in), 22000.0f);
    EXPECT_NEAR(area(list, *in) + area(list, *list.find("outside")), 40000.0f, 1.0f);
}

}  // namespace
