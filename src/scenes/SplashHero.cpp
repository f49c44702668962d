/*
 * Looks up its atlas at start, then derives the frame number from elapsed time, so a slow tick
 * skips frames instead of stretching the animation.
 */
#include "scenes/SplashHero.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/SpriteRenderer.h"

namespace scenes {

void SplashHero::onStart() {
    frames = platform::Atlases::of(engine()).find(atlas);
    show(1);
}

void SplashHero::onTick() {
    if (!frames || frames->spriteCount() == 0) {
        return;
    }
    elapsed += engine().time().deltaTime();
    const float playing = std::max(0.0f, elapsed - startDelay);
    // Frames count from 1: half a second after the delay gives 1 + 6 = 7, capped at the last
    // frame.
    const int frame =
        std::min(frames->spriteCount(), 1 + static_cast<int>(playing * framesPerSecond));
    show(frame);
}

void SplashHero::show(int frame) {
    if (!frames || frame == shown) {
        return;
    }
    if (auto* renderer = object().getComponent<platform::SpriteRenderer>()) {
        if (auto sprite = frames->frame(frame)) {
            renderer->setSprite(std::move(sprite));
            // Recorded only once a sprite is set, so a failed attempt is repeated on the next
            // tick.
            shown = frame;
        }
    }
}

}  // namespace scenes
