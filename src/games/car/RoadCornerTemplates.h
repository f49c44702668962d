#pragma once

#include <vector>

namespace platform {
class ObjectTemplate;
}

namespace car {

// The corner objects a board is laid out with, in the order they join the game (the first
// boards use only the first few): things to reach ("star", which the car also drives over and
// picks up, and "gift") and ready-made road pieces the finger traces ("road-wave",
// "road-bend").
class RoadCornerTemplates {
public:
    static const platform::ObjectTemplate& star();
    static const platform::ObjectTemplate& gift();
    static const platform::ObjectTemplate& wave();
    static const platform::ObjectTemplate& bend();
    static std::vector<const platform::ObjectTemplate*> all();
};

}  // namespace car
