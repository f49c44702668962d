#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineModule.h"

namespace platform {

class Engine;

// Usage notes kept on the device only: start-up and the screens entered are appended to a log
// file in the data folder. Nothing is ever sent anywhere.
class Analytics : public EngineModule {
public:
    static constexpr std::string_view kFileName = "analytics.log";

    enum class Status { Available, Unavailable };
    // What a successful start hands out.
    struct AppHandle {
        std::string name;
    };
    using StatusCallback = std::function<void(Status status)>;

    explicit Analytics(std::filesystem::path logFile);
    static Analytics& of(Engine& engine);
    static std::string_view statusName(Status status);

    // Checks that the log can be written (making the folder if needed). The answer comes to
    // `done` at the end of the frame, never inside this call, so no caller waits on it.
    void checkAndFixDependencies(StatusCallback done);
    // Set once a check has come back available.
    const std::optional<AppHandle>& defaultApp() const { return app_; }

    // Records that a screen was entered.
    void logCurrentScreen(std::string_view screenName, std::string_view screenClass);

    const std::filesystem::path& logFile() const { return logFile_; }

    void endOfFrame() override;

private:
    bool append(std::string_view line);

    std::filesystem::path logFile_;
    std::optional<AppHandle> app_;
    std::vector<std::pair<StatusCallback, Status>> pending_;
};

}  // namespace platform
