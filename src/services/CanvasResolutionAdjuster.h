#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace services {

// Keeps the canvas scaler's reference resolution in the screen's shape, with its width (when
// `requiredWidth` is above 0) or its height fixed.
class CanvasResolutionAdjuster : public platform::Component {
public:
    float requiredWidth = 0.0f;
    float requiredHeight = 1.0f;
    platform::Vec2 resolution;  // the screen size last applied

protected:
    void onTick() override;
};

}  // namespace services
