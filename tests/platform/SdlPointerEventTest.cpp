/*
 * Checks how sdlPointerEvent turns SDL mouse and finger events into a pointer event with a phase,
 * an id and a position in pixels. Two helpers build the raw events, which go in with two scale
 * factors and the pixel size of the output. The second test covers input that must give an empty
 * result.
 */
#include <gtest/gtest.h>

#include "platform/SdlPointerEvent.h"

namespace {

using platform::PointerEvent;
using platform::PointerPhase;

SDL_Event mouseButton(Uint32 type, Uint8 button, Uint32 which, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlPointerEventTest, MouseInWindowUnitsFingersAsFractionsOfTheScreen) {
    // A window of 640x400 units showing 1280x800 pixels.
    const auto press = platform::sdlPointerEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 0, 100, 50), 2.0f, 2.0f, 1280, 800);
    // Ends the test on an empty result, since the lines below dereference it.
    ASSERT_TRUE(press);
    EXPECT_EQ(press->phase, PointerPhase::Down);
    EXPECT_EQ(press->pointerId, PointerEvent::kMouseId);
    // Mouse positions are multiplied by the scale: 100 * 2 = 200 and 50 * 2 = 100.
    EXPECT_FLOAT_EQ(press->position.x, 200.0f);
    EXPECT_FLOAT_EQ(press->position.y, 100.0f);

    const struct {
        Uint32 type;
        PointerPhase phase;
    } fingers[] = {{SDL_FINGERDOWN, PointerPhase::Down},
                   {SDL_FINGERMOTION, PointerPhase::Move},
                   {SDL_FINGERUP, PointerPhase::Up}};
    for (const auto& c : fingers) {
        const auto touch =
            platform::sdlPointerEvent(finger(c.type, 3, 0.5f, 0.25f), 2.0f, 2.0f, 1280, 800);
        ASSERT_TRUE(touch);
        EXPECT_EQ(touch->phase, c.phase);
        EXPECT_EQ(touch->pointerId, 3);
        // Finger positions are fractions of the pixel size, without the scale: 0.5 * 1280 = 640
        // and 0.25 * 800 = 200.
        EXPECT_FLOAT_EQ(touch->position.x, 640.0f);
        EXPECT_FLOAT_EQ(touch->position.y, 200.0f);
    }
}

TEST(SdlPointerEventTest, TouchesReportedAsMouseAndOtherButtonsAreNoPresses) {
    // SDL can report a touch as a mouse event too, so accepting it would count one tap twice.
    EXPECT_FALSE(platform::sdlPointerEvent(
        mouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID, 10, 10), 1, 1, 100,
        100));
    EXPECT_FALSE(platform::sdlPointerEvent(
        mouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 10, 10), 1, 1, 100, 100));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(platform::sdlPointerEvent(motion, 1, 1, 100, 100));
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    EXPECT_FALSE(platform::sdlPointerEvent(key, 1, 1, 100, 100));
}

}  // namespace
