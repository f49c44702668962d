/*
 * Checks the draw list the renderer builds from a scene: the order of its items, their corner
 * positions in screen pixels, and their textures and colours. Each test sets up canvases, sprites
 * or particles, steps a frame, and only then reads the list, since changes to the scene show up in
 * it after a frame. Items carry the name of their object as label, which is how the tests find
 * them. The order runs from back to front, so a later label covers an earlier one.
 */
#include <gtest/gtest.h>

#include "InterfaceScene.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/RawImage.h"

using namespace platform;

TEST(InterfaceDrawTest, OverlaysDrawAboveTheWorldByOrderAndNestedCanvasesOverride) {
    InterfaceScene scene;  // "Canvas": overlay, order 0
    SceneObject& eye = scene.engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(4, 4);
    sprite->width = sprite->height = 4;
    SceneObject& hero = scene.engine.createObject("hero");
    auto& heroRenderer = hero.addComponent<SpriteRenderer>();
    heroRenderer.setSprite(sprite);
    heroRenderer.setSortingOrder(5000);  // however high, the world stays below overlays

    // Order 10 is above the "Canvas" overlay's 0, yet the label must come out first: in world
    // space this canvas is sorted with the world, where the hero's 5000 beats it.
    Canvas& world = scene.makeCanvas("WorldCanvas", 10);
    world.setMode(Canvas::Mode::WorldSpace);
    world.object().getComponent<RectTransform>()->setSizeDelta({2, 1});
    scene.image("world-label", world.object(), {1, 0.5f}, {2, 1});

    scene.image("menu", scene.canvas->object(), {400, 300}, {100, 100});
    RectTransform& fader =
        scene.element("transition", scene.canvas->object(), {400, 300}, {800, 600});
    auto& overlay = fader.object().addComponent<Canvas>();
    // Without the override the curtain would belong to its parent canvas of order 0. With it the
    // curtain moves out to order 1000, above the popup's 20, and "menu-on-top-of-menu", created
    // later, still draws before it.
    overlay.setOverrideSorting(true);
    overlay.setSortingOrder(1000);
    scene.image("curtain", fader.object(), {400, 300}, {800, 600}).setRaycastTarget(false);
    scene.image("menu-on-top-of-menu", scene.canvas->object(), {400, 300}, {50, 50});
    Canvas& popup = scene.makeCanvas("Popup", 20);
    scene.image("popup", popup.object(), {400, 300}, {100, 100});

    Renderer::of(scene.engine);
    scene.frame();
    const DrawList& list = Renderer::of(scene.engine).drawList();
    EXPECT_EQ(list.labels(), (std::vector<std::string>{"world-label", "hero", "menu",
                                                       "menu-on-top-of-menu", "popup", "curtain"}));
    // The world canvas's label is 2 units wide: 120 pixels through the default camera (5 units
    // from the centre to the top of a 600-pixel screen: 60 pixels a unit).
    const DrawItem* label = list.find("world-label");
    // Starting values beyond any real position, so the first corner replaces both. An item without
    // indices would leave them as they are and fail the width check.
    float left = 1e9f, right = -1e9f;
    // Items share one vertex and one index array; an item owns indexCount entries from firstIndex
    // on, and each of them points to a vertex.
    for (std::uint32_t i = 0; i < label->indexCount; ++i) {
        const float x = list.vertices()[list.indices()[label->firstIndex + i]].position.x;
        left = std::min(left, x);
        right = std::max(right, x);
    }
    EXPECT_NEAR(right - left, 120.0f, 1e-3f);
    // A curtain that catches no touches lets the menu below it answer.
    EXPECT_EQ(InterfaceEvents::of(scene.engine).hitTest({400, 300})->name(), "popup");
}

TEST(InterfaceDrawTest, FlashWhitensAndRawImagesShowRenderTargets) {
    InterfaceScene scene;
    Renderer::of(scene.engine);
    auto face = std::make_shared<Sprite>();
    face->texture = std::make_shared<Texture>(4, 4);
    face->width = face->height = 4;
    Image& image = scene.image("face", scene.canvas->object(), {200, 300}, {100, 100});
    image.setSprite(face);
    auto material = std::make_shared<Material>();
    image.setMaterial(material);
    RenderTarget preview(32, 16);
    SceneObject& screen =
        scene.element("preview", scene.canvas->object(), {600, 300}, {320, 160}).object();
    screen.addComponent<RawImage>().setTexture(preview.texture());

    struct Case {
        float flash;
        std::size_t whiteItems;
        float whiteAlpha;
    };
    // The flash amount becomes the alpha of a white silhouette item. At 0 there is no such item at
    // all, and amounts above 1 are clamped, so 3.0 gives alpha 1.
    for (const Case c :
         {Case{0.0f, 0, 0}, Case{0.25f, 1, 0.25f}, Case{1.0f, 1, 1.0f}, Case{3.0f, 1, 1.0f}}) {
        SCOPED_TRACE(c.flash);
        // The image holds the same material object, so a new value reaches it without another
        // setMaterial.
        material->setFloat(Material::kFlashAmount, c.flash);
        scene.frame();
        const DrawList& list = Renderer::of(scene.engine).drawList();
        // The silhouette carries the image's own label, so the flag is needed to tell it from an
        // ordinary "face" item.
        std::size_t white = 0;
        for (const DrawItem& item : list.items()) {
            if (item.label == "face" && item.silhouette) {
                ++white;
                EXPECT_FLOAT_EQ(list.vertices()[list.indices()[item.firstIndex]].color.a,
                                c.whiteAlpha);
            }
        }
        EXPECT_EQ(white, c.whiteItems);
        const DrawItem* shown = list.find("preview");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->texture, preview.texture());
    }
    // A frame written into the target makes the next list differ, so a still screen redraws.
    const DrawList before = Renderer::of(scene.engine).drawList();
    // `before` is a copy, so the coming frame can't change it. Nothing else in the scene is
    // touched in between, so a difference has to come from the cleared target.
    preview.clear(Color::white());
    scene.frame();
    EXPECT_NE(Renderer::of(scene.engine).drawList(), before);
}

TEST(InterfaceDrawTest, ParticlesInsideACanvasDrawInItsSpaceAndOrder) {
    InterfaceScene scene;
    scene.canvas->setSortingOrder(3);
    Renderer::of(scene.engine);
    RectTransform& icon = scene.element("icon", scene.canvas->object(), {100, 500}, {10, 10});
    icon.object().setActive(false);  // configured first: it bursts on activation
    auto& sparkle = icon.object().addComponent<ParticleSystem>();
    // A particle that doesn't move stays on its emitter, which makes the corner positions below
    // exact.
    sparkle.speed = 0.0f;
    // Unlike the element's own 10 × 10 rectangle, this decides the drawn size: 20 units are 20
    // pixels on this canvas.
    sparkle.startSize = 20.0f;  // canvas units
    sparkle.endSize = 20.0f;
    sparkle.bursts = {{0.0f, 1}};
    icon.object().setActive(true);
    scene.image("panel", scene.canvas->object(), {400, 300}, {10, 10});
    scene.frame();
    const DrawList& list = Renderer::of(scene.engine).drawList();
    const DrawItem* item = list.find("icon");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->sortingOrder, 3);
    // Canvas point (100, 500) is screen pixel (100, 100); the particle is 20 pixels across.
    const Vec2 first = list.vertices()[list.indices()[item->firstIndex]].position;
    // The first corner is the bottom left on screen: 100 - 10 = 90 across and, as screen y runs
    // down, 100 + 10 = 110.
    EXPECT_NEAR(first.x, 90.0f, 1e-3f);
    EXPECT_NEAR(first.y, 110.0f, 1e-3f);
}

TEST(InterfaceDrawTest, CameraCanvasSortsWithTheWorldAtItsPlaneDistance) {
    InterfaceScene scene;
    scene.canvas->object().setActive(false);
    SceneObject& eye = scene.engine.createObject("Main Camera");
    eye.setTag("MainCamera");
    eye.transform().setPosition({0, 0, -10});
    eye.addComponent<Camera>();
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::make_shared<Texture>(4, 4);
    sprite->width = sprite->height = 4;
    // Seen from the camera at z -10 these sit 11 and 9 units away, and the canvas at its plane
    // distance of 10 falls between them. Drawn farthest first, that gives behind, card, in-front,
    // although the canvas is created last.
    for (const float z : {1.0f, -1.0f}) {
        SceneObject& o = scene.engine.createObject(z > 0 ? "behind" : "in-front");
        o.transform().setPosition({0, 0, z});
        o.addComponent<SpriteRenderer>().setSprite(sprite);
    }
    Canvas& menu = scene.makeCanvas("CameraCanvas", 0);
    menu.setMode(Canvas::Mode::ScreenCamera);
    menu.planeDistance = 10.0f;  // at world z 0
    scene.image("card", menu.object(), {400, 300}, {100, 100});
    Renderer::of(scene.engine);
    scene.frame();
    EXPECT_EQ(Renderer::of(scene.engine).drawList().labels(),
              (std::vector<std::string>{"behind", "card", "in-front"}));
    // Laid out in screen pixels like an overlay: a screen point maps to the same canvas point.
    Vec2 local;
    // Screen (500, 200) is canvas (500, 400). Local coordinates count from the canvas centre (400,
    // 300), which leaves (100, 100).
    ASSERT_TRUE(Canvas::screenToLocalPoint(*menu.object().getComponent<RectTransform>(), {500, 200},
                                           local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 100.0f, 1e-3f);
}
