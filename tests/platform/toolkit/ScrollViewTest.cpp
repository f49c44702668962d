#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InterfaceScene.h"
#include "platform/toolkit/PointerData.h"
#include "platform/toolkit/RectMask.h"
#include "platform/toolkit/RowLayoutGroup.h"
#include "platform/toolkit/ScrollView.h"

using namespace platform;

namespace {

// A scroll view that notes its hooks, as a card carousel would.
class NotingScrollView : public ScrollView {
public:
    std::vector<std::string> hooks;
    void onBeginDrag(PointerData& data) override {
        ScrollView::onBeginDrag(data);
        hooks.push_back("begin");
    }
    void onDrag(PointerData& data) override {
        ScrollView::onDrag(data);
        hooks.push_back("drag");
    }
    void onEndDrag(PointerData& data) override {
        ScrollView::onEndDrag(data);
        hooks.push_back("end");
    }
    void onPointerClick(PointerData& data) override {
        ScrollView::onPointerClick(data);
        hooks.push_back("click");
    }
};

// A 400-unit viewport centred on the screen (screen x 200..600) over a row of five 200-unit
// cards: the content is 1000 wide and may scroll from x 0 to -600.
struct Carousel {
    InterfaceScene scene;
    NotingScrollView* view = nullptr;
    RectTransform* content = nullptr;

    Carousel() {
        Image& frame = scene.image("viewport", scene.canvas->object(), {400, 300}, {400, 200});
        frame.object().addComponent<RectMask>();
        view = &frame.object().addComponent<NotingScrollView>();
        RectTransform& row = scene.element("content", frame.object(), {}, {0, 200});
        row.setAnchors({0, 0}, {0, 1});
        row.setPivot({0, 0.5f});
        row.setAnchoredPosition({0, 0});
        auto& layout = row.object().addComponent<RowLayoutGroup>();
        layout.fitWidth = true;
        for (int i = 0; i < 5; ++i) {
            scene.image("card", row.object(), {}, {200, 200}).setRaycastTarget(false);
        }
        view->setContent(&row);
        content = &row;
        scene.frame();
    }
    float x() const { return content->anchoredPosition().x; }
};

}  // namespace

TEST(ScrollViewTest, DragHooksRunInOrderAndTheContentFollowsTheFinger) {
    Carousel c;
    ASSERT_FLOAT_EQ(c.content->rect().width, 1000.0f);
    c.scene.press({500, 300});
    c.scene.moveTo({495, 300});  // under the drag threshold: nothing yet
    EXPECT_TRUE(c.view->hooks.empty());
    c.scene.moveTo({480, 300});
    c.scene.moveTo({300, 300});
    EXPECT_NEAR(c.x(), -180.0f, 1e-3f);  // from where the drag began (480) to the finger
    c.scene.release({300, 300});
    EXPECT_EQ(c.view->hooks, (std::vector<std::string>{"begin", "drag", "drag", "click", "end"}));

    // A tap without moving only clicks, and the cards (which catch no touches) let it through.
    c.view->hooks.clear();
    c.view->stopMovement();
    c.scene.tap({250, 300});
    EXPECT_EQ(c.view->hooks, (std::vector<std::string>{"click"}));
    // Outside the viewport nothing scrolls or clicks.
    c.view->hooks.clear();
    c.scene.tap({100, 300});
    EXPECT_TRUE(c.view->hooks.empty());
}

TEST(ScrollViewTest, ADragWhosePointerIsForgottenEndsWithoutAClick) {
    Carousel c;
    c.scene.press({500, 300});
    c.scene.moveTo({450, 300});
    ASSERT_TRUE(c.view->dragging());
    c.scene.engine.input().reset();  // the window lost focus
    c.scene.frame();
    EXPECT_FALSE(c.view->dragging());
    EXPECT_EQ(c.view->hooks, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST(ScrollViewTest, PulledPastTheEndItStretchesLessAndSpringsBack) {
    Carousel c;
    c.scene.press({300, 300});
    c.scene.moveTo({320, 300});
    c.scene.moveTo({500, 300});  // 200 units to the right, past the left end
    const float pulled = c.x();
    EXPECT_GT(pulled, 0.0f);
    EXPECT_LT(pulled, 200.0f);
    c.scene.release({500, 300});
    for (int i = 0; i < 60; ++i) {
        c.scene.frame();
    }
    EXPECT_NEAR(c.x(), 0.0f, 0.5f);
    EXPECT_NEAR(c.view->overshoot(), 0.0f, 0.5f);
}

TEST(ScrollViewTest, AFlingGlidesOnAndSlowsToAStopInsideTheRange) {
    Carousel c;
    c.scene.press({500, 300});
    for (float x = 480; x >= 400; x -= 20) {
        c.scene.moveTo({x, 300});  // 20 units a frame: 1200 units a second
    }
    c.scene.release({400, 300});
    const float released = c.x();
    EXPECT_LT(c.view->velocity().x, -500.0f);
    c.scene.frame();
    EXPECT_LT(c.x(), released);  // still moving left
    for (int i = 0; i < 600; ++i) {
        c.scene.frame();
    }
    EXPECT_FLOAT_EQ(c.view->velocity().x, 0.0f);
    EXPECT_GE(c.x(), -600.5f);
    EXPECT_LT(c.x(), released);
}

// Whatever hands the scroll view a pointer that maps to no number (a NaN touch passed on by a
// subclass, or the viewport scaled to nothing in the middle of a drag) must leave the content
// where it was: a NaN there once made the card row vanish and its page arithmetic undefined.
TEST(ScrollViewTest, APointerThatMapsToNoNumberLeavesTheContentWhereItWas) {
    Carousel c;
    c.scene.press({500, 300});
    c.scene.moveTo({480, 300});
    c.scene.moveTo({440, 300});
    ASSERT_TRUE(c.view->dragging());
    const float before = c.x();
    ASSERT_TRUE(std::isfinite(before));

    PointerData data;
    data.position = {std::numeric_limits<float>::quiet_NaN(), 300};
    c.view->onDrag(data);
    EXPECT_EQ(c.x(), before);

    c.view->object().transform().setLocalScale({0, 0, 1});
    c.scene.moveTo({400, 300});
    c.view->object().transform().setLocalScale({1, 1, 1});
    c.scene.release({400, 300});
    for (int i = 0; i < 120; ++i) {
        c.scene.frame();
    }
    EXPECT_TRUE(std::isfinite(c.x()));
    EXPECT_TRUE(std::isfinite(c.view->velocity().x));
    EXPECT_GE(c.x(), -600.5f);
    EXPECT_LE(c.x(), 0.5f);
}
