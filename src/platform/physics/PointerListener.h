#pragma once

#include "platform/Vec2.h"

namespace platform {

// Implemented by components that want to hear presses of the primary pointer on their
// object's 2D colliders (or on those of their body). Only the collider that a point query
// reports first (nearest the viewer) is pressed, so a collider in front blocks the ones behind.
// The release goes to the object that was pressed, wherever the pointer is let go.
// Positions are window pixels.
class PointerListener {
public:
    virtual ~PointerListener() = default;

    virtual void onPointerPress(Vec2 /*screenPixels*/) {}
    virtual void onPointerRelease(Vec2 /*screenPixels*/) {}
};

}  // namespace platform
