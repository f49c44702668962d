/*
 * Colour values that can be built, varied and compared in constant expressions, with channels
 * stored as given and never clamped.
 */
#pragma once

namespace platform {

// A colour as four floats in 0..1 (red, green, blue, alpha).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // Dividing by 255 maps 0 to 0, 51 to 0.2 and 255 to 1; alpha defaults to opaque.
    static constexpr Color fromBytes(int red, int green, int blue, int alpha = 255) {
        return {static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                static_cast<float>(blue) / 255.0f, static_cast<float>(alpha) / 255.0f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace platform
