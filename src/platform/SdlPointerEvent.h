#pragma once

#include <SDL.h>

#include <optional>

#include "platform/Input.h"

namespace platform {

// The press, move or lift an SDL mouse or finger event stands for, in the screen's pixels:
// mouse positions come in window units (`scaleX`, `scaleY` turn them into pixels), fingers as
// fractions of the screen. Touches SDL also reports as a mouse count once, as fingers; buttons
// other than the left one are not presses. Empty for every other event.
std::optional<PointerEvent> sdlPointerEvent(const SDL_Event& e, float scaleX, float scaleY,
                                            int screenWidth, int screenHeight);

}  // namespace platform
