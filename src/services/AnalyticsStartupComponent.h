#pragma once

#include <optional>

#include "platform/Component.h"
#include "platform/system/Analytics.h"

namespace services {

// Starts the on-device analytics when its scene starts; the game never waits for it.
class AnalyticsStartupComponent : public platform::Component {
public:
    // The service's application handle, once a start has succeeded.
    static std::optional<platform::Analytics::AppHandle> app;

protected:
    void onStart() override;
};

}  // namespace services
