/*
 * The icon has two phases: bob swings it until Init clears isFloatAnimationPlaying, then fly
 * awaits the shared flight, hides the icon, flashes the slot and destroys the object. The flag
 * keeps the two routines from both setting the position.
 */
#include "games/house/UIPregameItemAnimation.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Wait.h"

namespace house {

void UIPregameItemAnimation::StartFloatingAnimation() {
    // Set before the routine starts, because bob ends as soon as it finds the flag false.
    isFloatAnimationPlaying = true;
    startRoutine(bob());
}

platform::Routine UIPregameItemAnimation::bob() {
    auto* rect = object().getComponent<platform::RectTransform>();
    // Read once, so the icon swings 18 units either side of a fixed height instead of drifting.
    const float rest = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    const auto t0 = static_cast<float>(engine().time().time());
    // The flight takes over the icon's position: the bob stops when it begins.
    while (isFloatAnimationPlaying) {
        if (rect = object().getComponent<platform::RectTransform>(); rect != nullptr) {
            const auto now = static_cast<float>(engine().time().time());
            rect->setAnchoredPosition(
                {rect->anchoredPosition().x, rest + 18.0f * std::sin(2.6f * now - t0)});
        }
        co_await platform::WaitSeconds{0.01667f};
    }
}

void UIPregameItemAnimation::Init(platform::Vec3 targetPosition,
                                  std::function<void()> onFlyingFinished,
                                  std::function<void()> onFinished) {
    if (!takeParts()) {
        return;
    }
    // Cleared only after takeParts succeeds: an Init that fails leaves the icon bobbing and calls
    // neither callback.
    isFloatAnimationPlaying = false;
    // Taken at the current height of the bob, and before moveToRootCanvas, which places the icon
    // at startPosition.
    startPosition = fromCentre(transform().position());
    endPosition = fromCentre(targetPosition);
    moveToRootCanvas();
    startRoutine(fly(std::move(onFlyingFinished), std::move(onFinished)));
}

platform::Routine UIPregameItemAnimation::fly(std::function<void()> onFlyingFinished,
                                              std::function<void()> onFinished) {
    co_await flight();
    if (onFlyingFinished) {
        onFlyingFinished();
    }
    if (auto* image = object().getComponent<platform::Image>()) {
        image->setEnabled(false);
    }
    // These children have to be hidden separately, as disabling the icon's own image leaves them
    // active.
    for (const char* part : {"Outline", "Icon"}) {
        if (platform::SceneObject* child = object().findChild(part)) {
            child->setActive(false);
        }
    }
    FlashIcon();
    co_await platform::WaitSeconds{0.5f};
    if (onFinished) {
        onFinished();
    }
    // Comes last, so onFinished still runs while the icon exists.
    engine().destroy(object());
}

}  // namespace house
