#include "platform/WindowDriver.h"

#include <SDL.h>

#include <cmath>

#include "platform/Engine.h"
#include "platform/FrameLoop.h"
#include "platform/Replay.h"
#include "platform/SdlPointerEvent.h"

namespace platform {
namespace {

// Window coordinates and renderer pixels differ on high-density screens.
struct PixelScale {
    float x = 1.0f;
    float y = 1.0f;
};

PixelScale pixelScale(SDL_Window* window, SDL_Renderer* renderer) {
    int windowW = 0;
    int windowH = 0;
    int pixelW = 0;
    int pixelH = 0;
    SDL_GetWindowSize(window, &windowW, &windowH);
    SDL_GetRendererOutputSize(renderer, &pixelW, &pixelH);
    if (windowW <= 0 || windowH <= 0) {
        return {};
    }
    return {static_cast<float>(pixelW) / static_cast<float>(windowW),
            static_cast<float>(pixelH) / static_cast<float>(windowH)};
}

void updateScreenSize(Engine& engine, SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) == 0) {
        engine.setScreenSize(w, h);
    }
}

class PauseTracker {
public:
    explicit PauseTracker(Engine& engine) : engine_(&engine) {}
    void set(bool paused) {
        if (paused != paused_) {
            paused_ = paused;
            engine_->notifyApplicationPause(paused);
        }
    }

private:
    Engine* engine_;
    bool paused_ = false;
};

// Returns false when the window was closed; sets `exposed` when the window's contents were lost
// (uncovered, restored, resized) and must be drawn again even if the frame is unchanged.
// `busy` is set when any event came in.
bool pumpEvents(Engine& engine, SDL_Window* window, SDL_Renderer* renderer, PauseTracker& pause,
                bool& exposed, bool& busy) {
    SDL_Event e;
    const PixelScale scale = pixelScale(window, renderer);
    int screenW = engine.screenWidth();
    int screenH = engine.screenHeight();
    while (SDL_PollEvent(&e) != 0) {
        busy = true;
        switch (e.type) {
            case SDL_QUIT:
                return false;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    exposed = true;
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    exposed = true;
                    updateScreenSize(engine, renderer);
                    screenW = engine.screenWidth();
                    screenH = engine.screenHeight();
                } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                    pause.set(true);
                } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                           e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                    exposed = true;
                    pause.set(false);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                pause.set(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                pause.set(false);
                break;
            default:
                if (const auto pointer = sdlPointerEvent(e, scale.x, scale.y, screenW, screenH)) {
                    engine.input().queue(*pointer);
                }
                break;
        }
    }
    return true;
}

constexpr const char* kKeepsPicture = "pemmo-keeps-picture";
#if !defined(__EMSCRIPTEN__)
constexpr const char* kEglLibrary = "libEGL.so.1";
#endif

// EGL can be asked to keep the picture across a swap (GLX cannot), which lets a small change be
// drawn alone. Only where the EGL library is there: without it the window would get no OpenGL.
// True when it was preferred.
bool preferEgl() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    if (void* egl = SDL_LoadObject(kEglLibrary)) {
        SDL_UnloadObject(egl);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        return true;
    }
#endif
    return false;
}

// Asks the window's EGL surface to keep its picture across swaps; true when it does.
bool askToKeepPicture() {
#if defined(__EMSCRIPTEN__)
    return false;
#else
    void* egl = SDL_LoadObject(kEglLibrary);
    if (egl == nullptr) {
        return false;
    }
    // The few EGL calls and values needed, so that nothing links against EGL.
    using Display = void*;
    using Surface = void*;
    using GetDisplay = Display (*)();
    using GetSurface = Surface (*)(int);
    using SurfaceAttrib = unsigned (*)(Display, Surface, int, int);
    using QuerySurface = unsigned (*)(Display, Surface, int, int*);
    constexpr int kDraw = 0x3059;             // EGL_DRAW
    constexpr int kSwapBehavior = 0x3093;     // EGL_SWAP_BEHAVIOR
    constexpr int kBufferPreserved = 0x3094;  // EGL_BUFFER_PRESERVED
    const auto getDisplay =
        reinterpret_cast<GetDisplay>(SDL_LoadFunction(egl, "eglGetCurrentDisplay"));
    const auto getSurface =
        reinterpret_cast<GetSurface>(SDL_LoadFunction(egl, "eglGetCurrentSurface"));
    const auto attrib = reinterpret_cast<SurfaceAttrib>(SDL_LoadFunction(egl, "eglSurfaceAttrib"));
    const auto query = reinterpret_cast<QuerySurface>(SDL_LoadFunction(egl, "eglQuerySurface"));
    bool kept = false;
    if (getDisplay != nullptr && getSurface != nullptr && attrib != nullptr && query != nullptr) {
        Display display = getDisplay();
        Surface surface = getSurface(kDraw);
        int behaviour = 0;
        kept = display != nullptr && surface != nullptr &&
               attrib(display, surface, kSwapBehavior, kBufferPreserved) != 0 &&
               query(display, surface, kSwapBehavior, &behaviour) != 0 &&
               behaviour == kBufferPreserved;
    }
    // The library stays loaded by the renderer; this only drops our own reference.
    SDL_UnloadObject(egl);
    return kept;
#endif
}

// The loop's clock, events, presents and sleeps, through SDL.
class WindowIo : public FrameLoop::Io {
public:
    WindowIo(Engine& engine, const WindowRun& run, SDL_Window* window, SDL_Renderer* renderer,
             PauseTracker& pause)
        : engine_(&engine),
          run_(&run),
          window_(window),
          renderer_(renderer),
          pause_(&pause),
          ticksPerSecond_(static_cast<double>(SDL_GetPerformanceFrequency())) {}

    double now() override {
        return static_cast<double>(SDL_GetPerformanceCounter()) / ticksPerSecond_;
    }

    bool pump(bool& touched, bool& exposed) override {
        if (!pumpEvents(*engine_, window_, renderer_, *pause_, exposed, touched)) {
            return false;
        }
        if (run_->replay != nullptr) {
            run_->replay->feed(engine_->input(), engine_->time().frameCount() + 1);
            touched = true;
        }
        return true;
    }

    bool present(bool exposed) override {
        if (run_->present) {
            return run_->present(renderer_, exposed);
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
        return true;
    }

    bool waitForEvent(double deadline) override {
        for (int wait = millisecondsUntil(deadline); wait > 0; wait = millisecondsUntil(deadline)) {
            if (SDL_WaitEventTimeout(nullptr, wait) == 1) {
                return true;
            }
        }
        return false;
    }

    void sleepUntil(double deadline) override {
        for (int wait = millisecondsUntil(deadline); wait > 0; wait = millisecondsUntil(deadline)) {
            SDL_Delay(static_cast<Uint32>(wait));
        }
    }

private:
    // Rounded up, so a wait never ends before its deadline; a microsecond of rounding error in
    // the clock's seconds does not cost a millisecond.
    int millisecondsUntil(double deadline) {
        const double left = deadline - now();
        return left <= 0.0 ? 0 : static_cast<int>(std::ceil(left * 1000.0 - 1e-3));
    }

    Engine* engine_;
    const WindowRun* run_;
    SDL_Window* window_;
    SDL_Renderer* renderer_;
    PauseTracker* pause_;
    double ticksPerSecond_;
};

}  // namespace

bool WindowDriver::keepsPicture(SDL_Renderer* renderer) {
    SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
    return window != nullptr && SDL_GetWindowData(window, kKeepsPicture) != nullptr;
}

bool WindowDriver::keepPicture(SDL_Renderer* renderer) {
    SDL_Window* window = renderer != nullptr ? SDL_RenderGetWindow(renderer) : nullptr;
    SDL_RendererInfo info;
    if (window == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 ||
        (info.flags & SDL_RENDERER_SOFTWARE) != 0 || !askToKeepPicture()) {
        return false;
    }
    SDL_SetWindowData(window, kKeepsPicture, window);
    return true;
}

bool WindowDriver::run(Engine& engine, const WindowRun& run, std::string& error) {
    // Touches arrive as touches only; no duplicate mouse events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const bool egl = preferEgl();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (run.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    const auto openWindow = [&run, flags] {
        return SDL_CreateWindow(run.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                run.width, run.height, flags);
    };
    SDL_Window* window = openWindow();
    SDL_Renderer* renderer =
        window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr && egl) {
        // This system's EGL cannot draw in a window: back to the usual OpenGL, whose swaps keep
        // nothing (the presenter then keeps the screen in a texture).
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
        window = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 ? openWindow() : nullptr;
        if (window != nullptr) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        }
    }
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    updateScreenSize(engine, renderer);
    keepPicture(renderer);

    PauseTracker pause(engine);
    WindowIo io(engine, run, window, renderer, pause);
    FrameLoop loop(engine, io);
    std::uint64_t framesRun = 0;
    while (!engine.quitRequested()) {
        if (run.frames && framesRun >= *run.frames) {
            break;
        }
        if (!loop.runFrame()) {
            break;
        }
        ++framesRun;
    }

    if (run.closing) {
        run.closing();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return true;
}

}  // namespace platform
