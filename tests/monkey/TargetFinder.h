#pragma once

#include <string>
#include <vector>

#include "platform/Vec2.h"

namespace platform {
class Engine;
}

namespace monkey {

// Something on screen a child can press: an interface element that answers presses, clicks or
// drags (buttons, switches, scroll views), or a collider.
struct Target {
    std::string name;
    platform::Vec2 min;  // screen pixels, top left origin
    platform::Vec2 max;
};

// Finds what is pressable in the current frame, in scene order, so the same state gives the same
// list.
class TargetFinder {
public:
    static std::vector<Target> find(platform::Engine& engine);
};

}  // namespace monkey
