/*
 * Init gathers the parts, works out both ends of the path, hangs the icon under the root canvas
 * and starts run, which pops the icon up, awaits the shared flight, flashes the slot and parks the
 * icon back in it. Either callback may be empty.
 */
#include "games/house/UICollectedItemAnimation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Wait.h"

namespace house {

void UICollectedItemAnimation::Init(platform::Vec2 mousePos, std::function<void()> onSpriteFlash,
                                    std::function<void()> onFinished) {
    if (!takeParts()) {
        return;
    }
    startPosition = screenToCentre(mousePos);
    if (platform::SceneObject* slot = parent.get()) {
        endPosition = fromCentre(slot->transform().position());
    }
    moveToRootCanvas();
    startRoutine(run(std::move(onSpriteFlash), std::move(onFinished)));
}

platform::Routine UICollectedItemAnimation::run(std::function<void()> onSpriteFlash,
                                                std::function<void()> onFinished) {
    // It pops up out of the finger and rises a little before it flies.
    setTrail(true);
    float elapsed = 0.0f;
    while (elapsed < timeSpawnAnimation) {
        elapsed += engine().time().deltaTime();
        const float u = std::min(elapsed / timeSpawnAnimation, 1.0f);
        // The scale starts near 0.42, peaks at 2.2 about 69% of the way through and settles back
        // to about 1.72 at u = 1.
        const float scale = 1.0f + 1.2f * std::sin(3.0f * u - 0.5f);
        transform().setLocalScale({scale, scale, scale});
        // startPosition itself is raised, so the flight leaves from where the pop ended; the last
        // factor reaches zero at u = 1.
        startPosition.y += 13.0f * OutEasing(1.3f * u) * (1.0f - OutEasing(u));
        place(startPosition);
        co_await platform::NextFrame{};
    }
    // flight() blends from startScale_, so taking the popped size here avoids a jump in scale.
    startScale_ = transform().localScale().x;
    co_await flight();
    if (auto* image = object().getComponent<platform::Image>()) {
        image->setEnabled(false);
    }
    FlashIcon();
    if (onSpriteFlash) {
        onSpriteFlash();
    }
    co_await platform::WaitSeconds{0.5f};
    if (onFinished) {
        onFinished();
    }
    if (platform::SceneObject* slot = parent.get()) {
        object().setParent(slot, true);
    }
}

}  // namespace house
