#pragma once

#include <cstdint>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"

namespace platform {

// One pointer's part in an interface event, in screen pixels (origin top left).
struct PointerData {
    std::int64_t pointerId = 0;
    Vec2 position;
    Vec2 pressPosition;
    Vec2 delta;  // movement since the last event of this pointer
    // The topmost element under the pointer when it went down, and the one now.
    Ref<SceneObject> pressedOn;
    Ref<SceneObject> over;
    bool dragging = false;
};

}  // namespace platform
