/*
 * Steps an engine by hand to check when a flipping card shows its back. One card is turned over
 * and then back again, and its angle and the back's active state are sampled before the edge, just
 * after it and at rest.
 */
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "ui/FlipView.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A card turns edge-on, swaps its side at that moment, and lands the other way round.
TEST(FlipViewTest, TheBackShowsFromTheEdgeOnMomentOfEachTurn) {
    platform::Engine engine;
    platform::SceneObject& card = engine.createObject("Card");
    platform::SceneObject& back = engine.createObject("Back", &card);
    auto& flip = card.addComponent<ui::FlipView>();
    flip.BackSideView = back;
    // The first frame has to run before the check, as the back is only expected hidden after it.
    engine.step(kFrame);
    EXPECT_FALSE(back.activeSelf()) << "a card starts face up";

    const auto turnedBy = [&card] { return card.transform().localEulerAngles().y; };
    const auto run = [&engine](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) {
            engine.step(kFrame);
        }
    };
    flip.FlipToBackSide();
    // The turn crosses 90 degrees between the samples at about 0.2 and 0.3 s, and has ended by 0.6
    // s.
    run(0.2f);
    EXPECT_LT(turnedBy(), 90.0f);
    EXPECT_FALSE(back.activeSelf());
    run(0.1f);
    EXPECT_GT(turnedBy(), 90.0f);
    EXPECT_TRUE(back.activeSelf());
    run(0.3f);
    EXPECT_FLOAT_EQ(turnedBy(), 180.0f);

    flip.FlipToFrontSide();
    run(0.2f);
    EXPECT_GT(turnedBy(), 90.0f);
    EXPECT_TRUE(back.activeSelf());
    run(0.1f);
    EXPECT_LT(turnedBy(), 90.0f);
    EXPECT_FALSE(back.activeSelf());
    run(0.3f);
    EXPECT_FLOAT_EQ(turnedBy(), 0.0f);
}

}  // namespace
