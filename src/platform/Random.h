#pragma once

#include <cstdint>

#include "platform/Vec2.h"

namespace platform {

// A small seeded generator (PCG32) with the range rules the game uses. Its own arithmetic, not the
// standard library's distributions, so a seed gives the same draws on every platform.
class Random {
public:
    explicit Random(std::uint64_t seed = 0);

    // The generator the whole game shares; reseeded at start-up and by code that wants repeatable
    // draws from then on.
    static Random& shared();

    void seed(std::uint64_t seed);
    std::uint32_t nextUInt();
    // A float in [0, 1], both ends included.
    float value();
    // A float in [low, high], both ends included.
    float range(float low, float high);
    // A whole number in [low, high): high is excluded; low when the range is empty.
    int range(int low, int high);
    // A point inside the unit circle, uniformly.
    Vec2 insideUnitCircle();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_ = 0;
};

}  // namespace platform
