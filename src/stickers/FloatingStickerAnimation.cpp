#include "stickers/FloatingStickerAnimation.h"

#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/toolkit/Canvas.h"

namespace stickers {
namespace {

// Where a point of the canvas lies, in canvas units from its centre. The popup's canvases lie
// over the screen, so their own conversions stand in for the main camera's.
platform::Vec3 fromCentre(const platform::Canvas& canvas, const platform::RectTransform& root,
                          platform::Vec3 position) {
    const platform::Vec2 screen = canvas.toScreen(position);
    const platform::Engine& engine = canvas.engine();
    const float vx = screen.x / static_cast<float>(engine.screenWidth());
    const float vy = 1.0f - screen.y / static_cast<float>(engine.screenHeight());
    const platform::Vec2 size = root.rect().size();
    return {vx * size.x - size.x * 0.5f, vy * size.y - size.y * 0.5f, 0.0f};
}

}  // namespace

void FloatingStickerAnimation::Init(platform::Vec3 targetPosition,
                                    std::function<void()> onFlyingFinished) {
    auto* canvas = object().getComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    platform::Canvas& root = canvas->rootCanvas();
    auto* rootRect = root.object().getComponent<platform::RectTransform>();
    if (rootRect == nullptr) {
        return;
    }
    CanvasRect = platform::Ref<platform::RectTransform>(*rootRect);
    startPosition = fromCentre(root, *rootRect, transform().position());
    endPosition = fromCentre(root, *rootRect, targetPosition);
    object().setParent(&root.object(), true);
    place(startPosition);
    startRoutine(fly(std::move(onFlyingFinished)));
}

void FloatingStickerAnimation::place(platform::Vec3 canvasPoint) {
    if (auto* rect = object().getComponent<platform::RectTransform>()) {
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition(canvasPoint.xy());
    }
}

platform::Routine FloatingStickerAnimation::fly(std::function<void()> onFlyingFinished) {
    const float height =
        trajectory + platform::Random::shared().range(-300.0f * trajectoryRandomness,
                                                      300.0f * trajectoryRandomness);
    float t = 0.0f;
    while (true) {
        if (t >= timeFly) {
            if (onFlyingFinished) {
                onFlyingFinished();
            }
            object().setActive(false);
            co_return;
        }
        t += engine().time().deltaTime();
        const float k = t / timeFly;
        const float scale = std::sin(k * 3.14f) / 1.3f + 1.0f;
        transform().setLocalScale({scale, scale, scale});
        const float blend = platform::MathUtil::clamp01(k * k);
        const platform::Vec3 straight = startPosition + (endPosition - startPosition) * blend;
        const float rise = height * std::sin(std::min(k, 1.0f) * std::numbers::pi_v<float>);
        place(straight + platform::Vec3{0, rise, 0});
        co_await platform::NextFrame{};
    }
}

void FloatingStickerAnimation::StartFloatingAnimation() {
    isFloatAnimationPlaying = true;
    startRoutine(bob());
}

platform::Routine FloatingStickerAnimation::bob() {
    auto* rect = object().getComponent<platform::RectTransform>();
    const float y = rect != nullptr ? rect->anchoredPosition().y : 0.0f;
    const auto start = static_cast<float>(engine().time().time());
    while (true) {
        co_await platform::WaitSeconds{0.01667f};
        if (rect = object().getComponent<platform::RectTransform>(); rect != nullptr) {
            const auto now = static_cast<float>(engine().time().time());
            rect->setAnchoredPosition(
                {rect->anchoredPosition().x, y + 18.0f * std::sin(2.6f * now - start)});
        }
    }
}

}  // namespace stickers
