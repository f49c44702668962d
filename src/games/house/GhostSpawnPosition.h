#pragma once

#include "platform/Component.h"
#include "platform/Vec2.h"

namespace house {

// Where the ghost may show up in a room, which way it drifts from there and how it sways.
class GhostSpawnPosition : public platform::Component {
public:
    platform::Vec2 Movement;     // world units per second
    int SortOrder = 0;           // drawing order of the ghost while it is here
    float CurvyMovement = 0.0f;  // sideways sway, world units
};

}  // namespace house
