/*
 * Asks for a dependency check on start and keeps the application handle only if the check reports
 * them available; any other status is logged and leaves `app` as it was.
 */
#include "services/AnalyticsStartupComponent.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace services {

std::optional<platform::Analytics::AppHandle> AnalyticsStartupComponent::app;

void AnalyticsStartupComponent::onStart() {
    platform::Analytics& analytics = platform::Analytics::of(engine());
    // Captures the service but not this component, as `app` is static.
    analytics.checkAndFixDependencies([&analytics](platform::Analytics::Status status) {
        if (status == platform::Analytics::Status::Available) {
            app = analytics.defaultApp();
            platform::Log::info("Analytics initialised");
        } else {
            platform::Log::error("Could not resolve all analytics dependencies: " +
                                 std::string(platform::Analytics::statusName(status)));
        }
    });
}

}  // namespace services
