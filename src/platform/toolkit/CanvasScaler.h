#pragma once

#include "platform/CopyableComponent.h"
#include "platform/Vec2.h"

namespace platform {

// Scales its canvas with the screen: the canvas measures `referenceResolution` units when the
// screen has that many pixels. `matchWidthOrHeight` 0 follows the width, 1 the height, between
// them a geometric blend. Re-read every frame, so a resize is followed at once.
class CanvasScaler : public CopyableComponent<CanvasScaler> {
public:
    Vec2 referenceResolution{1280.0f, 800.0f};
    float matchWidthOrHeight = 0.0f;

    float scaleFactor(int screenWidth, int screenHeight) const;
};

}  // namespace platform
