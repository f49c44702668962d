#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

class Engine;
class Replay;

struct WindowRun {
    int width = 1280;
    int height = 800;
    bool fullscreen = false;
    std::string title = "Pemmo";
    // Stop after this many frames (for scripted runs); otherwise run until the window closes.
    std::optional<std::uint64_t> frames;
    const Replay* replay = nullptr;
    // Draws and presents the frame just run in the window's renderer; false when nothing changed
    // since the last frame presented (nothing was drawn). The flag says the window lost its
    // contents, so the frame must be drawn even if unchanged. Without it the window shows black.
    std::function<bool(SDL_Renderer*, bool)> present;
    // Called before the window's renderer goes, to release what `present` made with it.
    std::function<void()> closing;
};

// Runs the engine in a resizable SDL window in real time, paced to the target frame rate by
// sleeping (never faster, see FramePacer), with mouse and touch input. Minimising the window,
// taking the focus away from it or the system sending the app to the background sends the pause
// notice; coming back ends it.
class WindowDriver {
public:
    // False with `error` set when no window can be opened.
    static bool run(Engine& engine, const WindowRun& run, std::string& error);
    // Whether the renderer's window keeps what it showed across a present (its swap preserves
    // the picture), so that a frame may redraw only what changed straight into it.
    static bool keepsPicture(SDL_Renderer* renderer);
    // Asks the window of a GL renderer, whose context is current, to keep its picture across
    // presents where it can (an EGL surface); true, and `keepsPicture` from then on, when it does.
    static bool keepPicture(SDL_Renderer* renderer);
};

}  // namespace platform
