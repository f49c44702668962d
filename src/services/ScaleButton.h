#pragma once

#include "platform/Component.h"
#include "platform/Vec3.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"

namespace services {

// Shrinks a button while it is held, then hands the press and the release on to the handlers
// above it.
class ScaleButton : public platform::Component,
                    public platform::PointerDownHandler,
                    public platform::PointerUpHandler {
public:
    float pressScale = 0.8f;
    platform::Vec3 defaultScale;

    void onPointerDown(platform::PointerData& data) override;
    void onPointerUp(platform::PointerData& data) override;
};

}  // namespace services
