#include "services/CanvasResolutionAdjuster.h"

#include "platform/Engine.h"
#include "platform/toolkit/CanvasScaler.h"

namespace services {

void CanvasResolutionAdjuster::onTick() {
    // Our canvas scaler always scales with the screen size, so only the reference changes.
    const platform::Vec2 screen{static_cast<float>(engine().screenWidth()),
                                static_cast<float>(engine().screenHeight())};
    if (screen == resolution) {
        return;
    }
    resolution = screen;
    auto* scaler = object().getComponent<platform::CanvasScaler>();
    if (scaler == nullptr) {
        return;
    }
    scaler->referenceResolution =
        requiredWidth > 0.0f ? platform::Vec2{requiredWidth, requiredWidth * screen.y / screen.x}
                             : platform::Vec2{screen.x / screen.y * requiredHeight, requiredHeight};
}

}  // namespace services
