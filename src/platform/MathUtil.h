#pragma once

namespace platform {

// Small numeric helpers whose exact rounding and clamping the game relies on.
class MathUtil {
public:
    // Rounds to the nearest whole number; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float roundHalfEven(float value);
    static int roundHalfEvenToInt(float value);
    static float clamp01(float value);
    static float clamp(float value, float low, float high);
    // Linear interpolation with t clamped to 0..1.
    static float lerp(float a, float b, float t);
    // Linear interpolation with t used as given.
    static float lerpUnclamped(float a, float b, float t);
};

}  // namespace platform
