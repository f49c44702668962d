#include <gtest/gtest.h>

#include "platform/Input.h"

using platform::Input;
using platform::PointerEvent;
using platform::PointerPhase;

namespace {

PointerEvent touch(PointerPhase phase, std::int64_t finger, float x, float y) {
    return {phase, finger, {x, y}};
}

TEST(InputTest, ATapGoesDownIsHeldAndGoesUpOnSeparateFrames) {
    Input input;
    input.queue(touch(PointerPhase::Down, 0, 100, 200));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{100, 200}));

    input.queue(touch(PointerPhase::Move, 0, 110, 210));
    input.beginFrame();
    EXPECT_FALSE(input.pointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{110, 210}));

    input.queue(touch(PointerPhase::Up, 0, 120, 220));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());

    input.beginFrame();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.pointers().empty());
}

TEST(InputTest, DownAndUpInOneFrameAreBothSeen) {
    Input input;
    input.queue(touch(PointerPhase::Down, 0, 5, 5));
    input.queue(touch(PointerPhase::Up, 0, 5, 5));
    input.beginFrame();
    EXPECT_TRUE(input.pointerDown());
    EXPECT_TRUE(input.pointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST(InputTest, TheFirstFingerDownIsThePrimaryPointerUntilItLifts) {
    Input input;
    input.queue(touch(PointerPhase::Down, 3, 10, 10));
    input.queue(touch(PointerPhase::Down, 7, 50, 50));
    input.beginFrame();
    EXPECT_EQ(input.pointers().size(), 2u);
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{10, 10}));

    input.queue(touch(PointerPhase::Move, 7, 60, 60));  // the second finger does not steer
    input.beginFrame();
    EXPECT_EQ(input.pointerPosition(), (platform::Vec2{10, 10}));

    input.queue(touch(PointerPhase::Up, 3, 10, 10));
    input.beginFrame();
    EXPECT_TRUE(input.pointerUp());
    input.beginFrame();
    EXPECT_FALSE(input.pointerHeld());  // finger 7 still touches but was not first
    EXPECT_EQ(input.pointers().size(), 1u);
}

TEST(InputTest, AnUpWithoutADownIsIgnored) {
    Input input;
    input.queue(touch(PointerPhase::Up, 1, 0, 0));
    input.beginFrame();
    EXPECT_FALSE(input.pointerUp());
    EXPECT_TRUE(input.pointers().empty());
}

}  // namespace
