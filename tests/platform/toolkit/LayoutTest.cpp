/*
 * Checks where interface rectangles land on the screen and how group alpha reaches the drawn
 * vertices. The layout tests build elements in a fresh scene, step a frame so that scaling and
 * layouts take effect, then turn a rectangle's corners into pixels and compare the edges. Inputs
 * are canvas units with y up and expectations are pixels with y down, so canvas y 100 is screen y
 * 500. The fading test reads the renderer's draw list instead.
 */
#include <gtest/gtest.h>

#include "InterfaceScene.h"
#include "platform/render/Renderer.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/RowLayoutGroup.h"

using namespace platform;

namespace {

ScreenRect onScreen(const RectTransform& rect) {
    Vec2 corners[4];
    Canvas::screenCorners(rect, corners);
    return ScreenRect::bounding(corners, 4);
}

void expectRect(const ScreenRect& r, float left, float top, float right, float bottom) {
    EXPECT_NEAR(r.left, left, 1e-3f);
    EXPECT_NEAR(r.top, top, 1e-3f);
    EXPECT_NEAR(r.right, right, 1e-3f);
    EXPECT_NEAR(r.bottom, bottom, 1e-3f);
}

}  // namespace

TEST(LayoutTest, AnchorsPivotsAndTheScalerPlaceRectanglesOnScreen) {
    InterfaceScene scene;
    auto& scaler = scene.canvas->object().addComponent<CanvasScaler>();
    scaler.referenceResolution = {1600, 1200};  // twice the screen: half a pixel per unit
    // sizeDelta is added to the span between the anchors. Where the anchors coincide it is the
    // size itself; in the stretched case the span is 1600 x 600 units, -40 makes it 1560 x 560,
    // and half a pixel a unit shows that as 780 x 280.
    struct Case {
        Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
        ScreenRect expected;  // screen pixels
    };
    const Case cases[] = {
        // 100 units square at the top-right corner, 10 units in: 50 pixels, 5 in.
        {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 100}, {745, 5, 795, 55}},
        // Centred.
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {350, 275, 450, 325}},
        // Stretched over the bottom half, less 20 units each side.
        {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {10, 310, 790, 590}},
        // Pivot at the left edge, anchored 100 units from the left at mid height.
        {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {100, 0}, {60, 60}, {50, 285, 80, 315}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.expected.left << ", " << c.expected.top);
        RectTransform& rect = scene.element("e", scene.canvas->object(), {}, {});
        rect.setAnchors(c.anchorMin, c.anchorMax);
        rect.setPivot(c.pivot);
        rect.setSizeDelta(c.sizeDelta);
        rect.setAnchoredPosition(c.position);
        scene.frame();
        expectRect(onScreen(rect), c.expected.left, c.expected.top, c.expected.right,
                   c.expected.bottom);
        // The way back: the expected pixel corner must map to the rectangle's own low corner. Left
        // goes with bottom because screen y grows downwards and local y upwards.
        Vec2 local;
        ASSERT_TRUE(Canvas::screenToLocalPoint(rect, {c.expected.left, c.expected.bottom}, local));
        EXPECT_NEAR(local.x, rect.rect().x, 1e-3f);  // the bottom-left corner
        EXPECT_NEAR(local.y, rect.rect().y, 1e-3f);
    }
    // A resize is followed in the next frame: the screen-sized stretch keeps its margins.
    RectTransform& stretch = scene.element("stretch", scene.canvas->object(), {}, {});
    stretch.setAnchors({0, 0}, {1, 1});
    stretch.setSizeDelta({-40, -40});
    // 400 pixels for 1600 units is a quarter of a pixel a unit, so a 20-unit margin becomes 5
    // pixels.
    scene.engine.setScreenSize(400, 300);
    scene.frame();
    expectRect(onScreen(stretch), 5, 5, 395, 295);
}

TEST(LayoutTest, GridAndRowLayoutsAreSettledByTheEndOfTheFrame) {
    InterfaceScene scene;
    RectTransform& strip = scene.element("strip", scene.canvas->object(), {400, 300}, {10, 100});
    auto& grid = strip.object().addComponent<GridLayoutGroup>();
    grid.cellSize = {100, 80};
    grid.spacingX = 10;
    grid.rows = 1;
    // The strip starts 10 wide and must grow to 3 * 100 + 2 * 10 = 320, about its centre, which
    // puts its left edge at 400 - 160 = 240.
    grid.fitWidth = true;
    RectTransform& panel = scene.element("panel", scene.canvas->object(), {400, 300}, {230, 400});
    auto& wrap = panel.object().addComponent<GridLayoutGroup>();
    wrap.cellSize = {100, 100};
    wrap.spacingX = 10;
    wrap.spacingY = 20;
    RectTransform& row = scene.element("row", scene.canvas->object(), {400, 100}, {500, 100});
    row.object().addComponent<RowLayoutGroup>().spacingX = 5;
    // The grids replace the 1 x 1 size of cells and items with their cellSize, while the row keeps
    // its pieces' own sizes.
    for (int i = 0; i < 3; ++i) {
        scene.element("cell", strip.object(), {}, {1, 1});
        scene.element("item", panel.object(), {}, {1, 1});
        scene.element("piece", row.object(), {}, {40.0f + 10.0f * static_cast<float>(i), 20});
    }
    // No drawing happens in this scene; the end of the frame settles the layouts.
    scene.frame();
    EXPECT_FLOAT_EQ(strip.rect().width, 320.0f);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& cell =
            *strip.object().child(static_cast<std::size_t>(i)).getComponent<RectTransform>();
        const float left = 400.0f - 160.0f + 110.0f * static_cast<float>(i);
        expectRect(onScreen(cell), left, 250, left + 100, 330);
    }
    // Two to a row in a 230-unit panel; the third starts the second row.
    const auto& third = *panel.object().child(2).getComponent<RectTransform>();
    // The panel covers screen x 285 to 515 and y 100 to 500. Three columns would need 320 units
    // and two need 210; the second row starts at 100 + 100 + 20 = 220.
    expectRect(onScreen(third), 285, 220, 385, 320);
    const auto& second = *panel.object().child(1).getComponent<RectTransform>();
    expectRect(onScreen(second), 395, 100, 495, 200);
    // Row: 40, 50 and 60 wide with 5 between, centred in the height.
    const auto& last = *row.object().child(2).getComponent<RectTransform>();
    expectRect(onScreen(last), 150 + 40 + 5 + 50 + 5, 490, 150 + 40 + 5 + 50 + 5 + 60, 510);
}

TEST(LayoutTest, CanvasGroupAlphaFadesEverythingUnderIt) {
    InterfaceScene scene;
    Renderer::of(scene.engine);
    RectTransform& group = scene.element("group", scene.canvas->object(), {400, 300}, {200, 200});
    auto& fade = group.object().addComponent<CanvasGroup>();
    fade.alpha = 0.5f;
    RectTransform& inner = scene.element("inner", group.object(), {100, 100}, {100, 100});
    inner.object().addComponent<CanvasGroup>().alpha = 0.5f;
    scene.image("icon", inner.object(), {50, 50}, {20, 20}).setColor({1, 0, 0, 0.8f});
    scene.image("outside", scene.canvas->object(), {10, 10}, {20, 20});
    scene.frame();
    const DrawList& list = Renderer::of(scene.engine).drawList();
    // Follows the draw's first index to a vertex. The label must be in the list, since the result
    // of find is used at once.
    auto alphaOf = [&list](const char* label) {
        return list.vertices()[list.indices()[list.find(label)->firstIndex]].color.a;
    };
    // Nested groups multiply with the image's own alpha: 0.5 * 0.5 * 0.8 = 0.2.
    EXPECT_FLOAT_EQ(alphaOf("icon"), 0.2f);
    EXPECT_FLOAT_EQ(alphaOf("outside"), 1.0f);
    fade.alpha = 0.0f;
    scene.frame();
    // At alpha 0 the image gives no draw at all, so there is no vertex for alphaOf to read.
    EXPECT_EQ(Renderer::of(scene.engine).drawList().find("icon"), nullptr);
}
