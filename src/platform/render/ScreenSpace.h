#pragma once

#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/render/Renderable.h"

namespace platform {

// A space that world renderables placed inside it draw in instead of the camera's (an interface
// canvas): where its points land on screen and where it sorts.
class ScreenSpace {
public:
    virtual ~ScreenSpace() = default;
    virtual Vec2 spaceToScreen(Vec3 point) const = 0;
    virtual Renderable::Pass spacePass() const = 0;
    virtual int spaceOrder() const = 0;
    virtual float spaceDepth() const = 0;
};

}  // namespace platform
