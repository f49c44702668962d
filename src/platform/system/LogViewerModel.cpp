/*
 * Keeps whether the log viewer is open and whether its gesture works in one engine module, made on
 * first request, and copies the newest log entries out as display lines at each call.
 */
#include "platform/system/LogViewerModel.h"

#include "platform/Engine.h"

namespace platform {

LogViewerModel& LogViewerModel::of(Engine& engine) {
    if (LogViewerModel* existing = engine.module<LogViewerModel>()) {
        return *existing;
    }
    return engine.addModule<LogViewerModel>();
}

void LogViewerModel::gestureMade() {
    if (gestureEnabled_) {
        open_ = true;
    }
}

std::vector<LogViewerModel::Line> LogViewerModel::recentLines(std::size_t maxLines) const {
    const auto& entries = Log::entries();
    // The comparison guards the unsigned subtraction: 250 entries with a limit of 200 start at 50,
    // while 120 entries start at 0 instead of wrapping round.
    const std::size_t first = entries.size() > maxLines ? entries.size() - maxLines : 0;
    std::vector<Line> lines;
    lines.reserve(entries.size() - first);
    for (std::size_t i = first; i < entries.size(); ++i) {
        const LogEntry& entry = entries[i];
        const char* prefix = entry.level == LogLevel::Warning ? "warning: "
                             : entry.level == LogLevel::Error ? "error: "
                                                              : "";
        lines.push_back({entry.level, prefix + entry.message});
    }
    return lines;
}

}  // namespace platform
