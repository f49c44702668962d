/*
 * Turns one SDL event into at most one pointer event, working only from its arguments, so mouse
 * and finger input reach the caller in one form with positions in pixels.
 */
#include "platform/SdlPointerEvent.h"

#include <cstdint>

namespace platform {

std::optional<PointerEvent> sdlPointerEvent(const SDL_Event& e, float scaleX, float scaleY,
                                            int screenWidth, int screenHeight) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL can send a mouse event for a touch as well; dropping those by their mouse id
            // keeps one tap from counting twice.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) {
                return std::nullopt;
            }
            // With a scale of 2, a click at window x 100 becomes pixel 200.
            return PointerEvent{
                e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                PointerEvent::kMouseId,
                {static_cast<float>(e.button.x) * scaleX, static_cast<float>(e.button.y) * scaleY}};
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) {
                return std::nullopt;
            }
            return PointerEvent{
                PointerPhase::Move,
                PointerEvent::kMouseId,
                {static_cast<float>(e.motion.x) * scaleX, static_cast<float>(e.motion.y) * scaleY}};
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL gives finger positions from 0 to 1: x 0.5 on a screen 1920 pixels wide becomes
            // 960. The finger id keeps several touches apart.
            return PointerEvent{e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                         : PointerPhase::Move,
                                static_cast<std::int64_t>(e.tfinger.fingerId),
                                {e.tfinger.x * static_cast<float>(screenWidth),
                                 e.tfinger.y * static_cast<float>(screenHeight)}};
        default:
            return std::nullopt;
    }
}

}  // namespace platform
