#include "platform/MathUtil.h"

#include <cmath>

namespace platform {

float MathUtil::roundHalfEven(float value) {
    // nearbyint follows the current rounding mode, which is round-to-nearest-even by default.
    return std::nearbyint(value);
}

int MathUtil::roundHalfEvenToInt(float value) {
    return static_cast<int>(roundHalfEven(value));
}

float MathUtil::clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

float MathUtil::clamp(float value, float low, float high) {
    if (value < low) {
        return low;
    }
    return value > high ? high : value;
}

float MathUtil::lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

float MathUtil::lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace platform
