#pragma once

#include <cstdint>

namespace platform {

class Engine;
class Replay;

struct HeadlessRun {
    std::uint64_t frames = 600;
    // Seconds of real time each frame counts as.
    float frameSeconds = 1.0f / 60.0f;
    const Replay* replay = nullptr;
};

// Runs frames with a fixed frame time and no window or audio device, as fast as they compute.
// The same game code runs here as in a window; tests and scripted sessions use this.
class HeadlessDriver {
public:
    // Returns the number of frames run (fewer if the game asked to quit).
    static std::uint64_t run(Engine& engine, const HeadlessRun& run);
};

}  // namespace platform
