/*
 * Steps a 64-bit state and scrambles each old state into 32 bits, from which the other draws are
 * made. Every draw moves the state on, so adding, removing or reordering calls changes what later
 * callers of the same generator get.
 */
#include "platform/Random.h"

#include <cmath>
#include <numbers>

namespace platform {

Random::Random(std::uint64_t seed) {
    this->seed(seed);
}

Random& Random::shared() {
    static Random generator(0);
    return generator;
}

void Random::seed(std::uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through all 2^64 values before repeating.
    increment_ = (seed << 1u) | 1u;
    nextUInt();
    state_ += 0x853c49e6748fea9bULL ^ seed;
    nextUInt();
}

std::uint32_t Random::nextUInt() {
    const std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<std::uint32_t>(old >> 59u);
    // The mask turns a left shift of 32, undefined for this type, into 0 when `rot` is 0.
    return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

float Random::value() {
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1.0 reachable.
    constexpr float kMax = 16777215.0f;
    return static_cast<float>(nextUInt() >> 8u) / kMax;
}

float Random::range(float low, float high) {
    return low + (high - low) * value();
}

int Random::range(int low, int high) {
    if (high <= low) {
        return low;
    }
    // Widened first because the difference of two ints can overflow an int.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(high) - low);
    // Rejection keeps every value equally likely.
    const std::uint32_t limit = (0u - span) % span;
    std::uint32_t r = nextUInt();
    while (r < limit) {
        r = nextUInt();
    }
    return static_cast<int>(static_cast<std::int64_t>(low) + (r % span));
}

Vec2 Random::insideUnitCircle() {
    const float angle = value() * 2.0f * std::numbers::pi_v<float>;
    // The square root evens out the area: a quarter of the points fall within radius 0.5, which
    // holds a quarter of the disc.
    const float radius = std::sqrt(value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace platform
