#pragma once

#include "platform/Vec3.h"

namespace platform {

class Engine;

// A component that shows the world on the screen (a camera), as pieces below the renderer see
// it: physics converts presses through it without knowing cameras.
class WorldView {
public:
    virtual ~WorldView() = default;

    // The world point seen at window pixel (x, y), `screen.z` world units in front of the view.
    virtual Vec3 screenToWorldPoint(Vec3 screen) const = 0;

    // The view presses go through: the active, enabled one on an object tagged "MainCamera",
    // else the first active, enabled one; null when nothing shows the world.
    static const WorldView* main(Engine& engine);
};

}  // namespace platform
