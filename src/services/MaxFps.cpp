/*
 * Hands the configured cap to the engine's clock once, at creation.
 */
#include "services/MaxFps.h"

#include "platform/Engine.h"

namespace services {

void MaxFps::onCreate() {
    engine().time().setTargetFrameRate(maxFps);
}

}  // namespace services
