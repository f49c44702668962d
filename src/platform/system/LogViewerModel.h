#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Log.h"

namespace platform {

class Engine;

// What the on-screen log viewer shows: whether it is open, and the most recent log lines. A
// development aid; the overlay that draws it reads this model. Besides opening by code, it has an
// opening gesture of its own that a screen can switch off.
class LogViewerModel : public EngineModule {
public:
    struct Line {
        LogLevel level = LogLevel::Info;
        std::string text;  // with "warning: " or "error: " in front, as on standard error
    };

    static LogViewerModel& of(Engine& engine);

    bool isOpen() const { return open_; }
    void open() { open_ = true; }
    void close() { open_ = false; }

    bool openingGestureEnabled() const { return gestureEnabled_; }
    void setOpeningGestureEnabled(bool enabled) { gestureEnabled_ = enabled; }
    // The viewer's own gesture was made; opens the viewer unless the gesture is switched off.
    void gestureMade();

    // Up to `maxLines` of the latest log lines, oldest first.
    std::vector<Line> recentLines(std::size_t maxLines = 200) const;

private:
    bool open_ = false;
    bool gestureEnabled_ = true;
};

}  // namespace platform
