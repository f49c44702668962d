/*
 * Moves a sticker in two independent ways: a single flight along an arc, and an endless bob. Init
 * converts both ends of the flight to units from the centre of CanvasRect, moves the sticker under
 * that rectangle and starts fly(), which places it once per frame until timeFly has passed.
 * StartFloatingAnimation starts bob(), which swings the anchored height around the value found at
 * its start.
 */
#include "stickers/FloatingStickerAnimation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/Engine.h"
#include "platform/MathUtil.h"
#include "platform/Random.h"
#include "platform/Wait.h"
#include "platform/toolkit/Canvas.h"

namespace stickers {
namespace {

// The canvas that draws `object`: the nearest one above it that sorts on its own, so that
// whatever flies in it is drawn with it and not under it.
platform::Canvas* drawingCanvas(platform::SceneObject& object) {
    // Nested canvases that do not override sorting are drawn as part of one further up, so the
    // walk goes on past them. The result is null when the chain ends without a match.
    auto* canvas = object.getComponentInParent<platform::Canvas>();
    while (canvas != nullptr && canvas->isNested() && !canvas->overrideSorting()) {
        platform::SceneObject* above = canvas->object().parent();
        canvas = above != nullptr ? above->getComponentInParent<platform::Canvas>() : nullptr;
    }
    return canvas;
}

// A screen point in `space`, in its units from its centre.
platform::Vec3 fromCentre(const platform::RectTransform& space, platform::Vec2 screen) {
    platform::Vec2 local;
    platform::Canvas::screenToLocalPoint(space, screen, local);
    // The local point counts from the rectangle's pivot; taking the centre away makes it match the
    // middle anchors that place() sets.
    const platform::Vec2 centre = space.rect().center();
    return {local.x - centre.x, local.y - centre.y, 0.0f};
}

}  // namespace

// Without a canvas or a rectangle to fly in, it returns before the flight starts and
// onFlyingFinished is not called.
void FloatingStickerAnimation::Init(platform::Vec3 targetPosition,
                                    std::function<void()> onFlyingFinished) {
    auto* canvas = object().getComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    if (!CanvasRect) {
        if (platform::Canvas* drawing = drawingCanvas(object())) {
            if (auto* rect = drawing->object().getComponent<platform::RectTransform>()) {
                CanvasRect = platform::Ref<platform::RectTransform>(*rect);
            }
        }
    }
    platform::RectTransform* space = CanvasRect.get();
    if (space == nullptr) {
        return;
    }
    // Both ends are converted through the canvas found above, before setParent moves the sticker.
    startPosition = fromCentre(*space, canvas->toScreen(transform().position()));
    endPosition = fromCentre(*space, canvas->toScreen(targetPosition));
    const auto width = static_cast<float>(engine().screenWidth());
    // Screen y is 0 at the top edge. If that edge lies 540 units above the centre, a margin of 12
    // gives a limit of 528.
    highest_ = fromCentre(*space, {width * 0.5f, 0.0f}).y - topMargin;
    object().setParent(&space->object(), true);
    place(startPosition);
    startRoutine(fly(std::move(onFlyingFinished)));
}

void FloatingStickerAnimation::place(platform::Vec3 canvasPoint) {
    if (auto* rect = object().getComponent<platform::RectTransform>()) {
        // Anchors in the parent's middle make the anchored position count from the centre,
        // whatever anchors the sticker had before.
        rect->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->setAnchoredPosition(canvasPoint.xy());
    }
}

platform::Routine FloatingStickerAnimation::fly(std::function<void()> onFlyingFinished) {
    // With the default values the arc's height is 200 plus or minus 60, so between 140 and 260.
    const float height =
        trajectory + platform::Random::shared().range(-300.0f * trajectoryRandomness,
                                                      300.0f * trajectoryRandomness);
    float t = 0.0f;
    while (true) {
        // Tested before time is added, so the final pose is shown for a frame before the callback,
        // and a timeFly of 0 finishes here without reaching the division below.
        if (t >= timeFly) {
            if (onFlyingFinished) {
                onFlyingFinished();
            }
            object().setActive(false);
            co_return;
        }
        t += engine().time().deltaTime();
        const float k = t / timeFly;
        // Swells to about 1.77 times the size halfway and is back near 1 at the end.
        const float scale = std::sin(k * 3.14f) / 1.3f + 1.0f;
        transform().setLocalScale({scale, scale, scale});
        // Squaring makes a slow start: at half the time a quarter of the way is covered. The clamp
        // stops a long last frame from overshooting the target.
        const float blend = platform::MathUtil::clamp01(k * k);
        const platform::Vec3 straight = startPosition + (endPosition - startPosition) * blend;
        float rise = height * std::sin(std::min(k, 1.0f) * std::numbers::pi_v<float>);
        // The arc flattens where the swollen sticker would leave the top of the screen.
        if (const auto* rect = object().getComponent<platform::RectTransform>()) {
            // Half the scaled height is added, which takes the pivot to be in the sticker's
            // middle. With a limit of 528 and a top at 400, a rise of 200 is cut to 128.
            const float top = straight.y + rect->rect().height * 0.5f * scale;
            rise = std::clamp(highest_ - top, 0.0f, rise);
        }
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
    // Taken once, so the swing of 18 units either way stays around the same height. The x is read
    // again at each step, which lets the sticker be moved sideways meanwhile.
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
