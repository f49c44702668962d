/*
 * Turns a screen size into a canvas scale by blending the width and height ratios as logarithms.
 */
#include "platform/toolkit/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace platform {

float CanvasScaler::scaleFactor(int screenWidth, int screenHeight) const {
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenWidth <= 0 ||
        screenHeight <= 0) {
        return 1.0f;
    }
    const float byWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float byHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 0.5 at match 0.5 give exp2(1 - 1) = 1, not an average's 1.25.
    return std::exp2(byWidth + (byHeight - byWidth) * match);
}

}  // namespace platform
