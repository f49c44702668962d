#pragma once

#include <string>

#include "platform/WindowDriver.h"

namespace platform {

class Engine;

// Runs the engine in the browser page's canvas: the browser calls one frame at a time (on its
// display refresh), never a blocking loop. Mouse and touches feed the same input path as the
// window; a hidden page sends the pause notice and coming back ends it. Returns at once once the
// page drives it; false with `error` set when the canvas cannot be drawn on.
class WebDriver {
public:
    static bool run(Engine& engine, const WindowRun& run, std::string& error);
};

}  // namespace platform
