#pragma once

#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Engine.h"

namespace testing_support {

// A component with one value, counting the calls made into it.
class Dial : public platform::Component {
public:
    float value() const {
        ++reads;
        return value_;
    }
    void setValue(float v) {
        ++writes;
        value_ = v;
    }
    mutable int reads = 0;
    int writes = 0;

private:
    float value_ = 0.0f;
};

// A component with a colour, as renderers, images and materials have.
class Swatch : public platform::Component {
public:
    platform::Color color() const { return color_; }
    void setColor(platform::Color c) { color_ = c; }

private:
    platform::Color color_{0.2f, 0.4f, 0.6f, 1.0f};
};

// Frames of 1/16 s: exact in binary, so timings in the tests add up exactly.
constexpr float kFrame = 1.0f / 16.0f;

inline void runSixteenths(platform::Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        engine.step(kFrame);
    }
}

}  // namespace testing_support
