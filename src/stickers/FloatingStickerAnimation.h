#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"
#include "platform/toolkit/RectTransform.h"

namespace stickers {

// The big sticker of the reward popup: flies in a rising and falling arc onto its place in the
// grid, swelling on the way, then hides.
//
// It flies in `CanvasRect`, the rectangle the popup lays out its show in (when none is set, the
// canvas that draws it), so it stays above the popup's shade and panel all the way, and its arc
// never takes it past the top of the screen, however big it swells.
class FloatingStickerAnimation : public platform::Component {
public:
    float timeFly = 1.0f;
    float trajectory = 200.0f;  // canvas units
    float trajectoryRandomness = 0.2f;
    platform::Vec3 startPosition;  // units of `CanvasRect` from its centre
    platform::Vec3 endPosition;
    platform::Ref<platform::RectTransform> CanvasRect;
    // Kept clear between the sticker's top and the screen's, in units of `CanvasRect`.
    float topMargin = 12.0f;
    bool isFloatAnimationPlaying = false;
    // Read by no step; kept for the sticker's own entrance animation.
    platform::Vec3 startOffset;
    float timeSpawnAnimation = 0.8f;
    platform::Vec3 startPositionRandomizer;
    platform::Vec3 endPositionRandomizer;

    // Flies from here to `targetPosition` (a world position in the same canvas), then calls
    // `onFlyingFinished` and hides the sticker.
    void Init(platform::Vec3 targetPosition, std::function<void()> onFlyingFinished);
    // A gentle up-and-down bob until the sticker is hidden.
    void StartFloatingAnimation();

    static float OutEasing(float k) { return (2.0f - k) * k; }
    static float InEasing(float k) { return k * k; }

private:
    platform::Routine fly(std::function<void()> onFlyingFinished);
    platform::Routine bob();
    void place(platform::Vec3 canvasPoint);

    float highest_ = 0.0f;  // the highest the sticker's top may reach, in `CanvasRect` units
};

}  // namespace stickers
