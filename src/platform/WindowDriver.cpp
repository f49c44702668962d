#include "platform/WindowDriver.h"

#include <SDL.h>

#include "platform/Engine.h"
#include "platform/FramePacer.h"
#include "platform/IdleThrottle.h"
#include "platform/Replay.h"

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

// Returns false when the window was closed.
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
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) {
                    engine.input().queue(
                        {e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                         PointerEvent::kMouseId,
                         {static_cast<float>(e.button.x) * scale.x,
                          static_cast<float>(e.button.y) * scale.y}});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    engine.input().queue({PointerPhase::Move,
                                          PointerEvent::kMouseId,
                                          {static_cast<float>(e.motion.x) * scale.x,
                                           static_cast<float>(e.motion.y) * scale.y}});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                           : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                                    : PointerPhase::Move;
                engine.input().queue({phase,
                                      static_cast<std::int64_t>(e.tfinger.fingerId),
                                      {e.tfinger.x * static_cast<float>(screenW),
                                       e.tfinger.y * static_cast<float>(screenH)}});
                break;
            }
            default:
                break;
        }
    }
    return true;
}

}  // namespace

bool WindowDriver::run(Engine& engine, const WindowRun& run, std::string& error) {
    // Touches arrive as touches only; no duplicate mouse events either way.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (run.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    SDL_Window* window = SDL_CreateWindow(run.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, run.width, run.height, flags);
    if (window == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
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

    PauseTracker pause(engine);
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const auto seconds = [ticksPerSecond] {
        return static_cast<double>(SDL_GetPerformanceCounter()) /
               static_cast<double>(ticksPerSecond);
    };
    FramePacer pacer;
    IdleThrottle throttle;
    Uint64 previous = SDL_GetPerformanceCounter();
    std::uint64_t framesRun = 0;
    while (!engine.quitRequested()) {
        if (run.frames && framesRun >= *run.frames) {
            break;
        }
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        pacer.frameStarted(static_cast<double>(frameStart) / static_cast<double>(ticksPerSecond),
                           throttle.framesPerSecond(engine.time().effectiveFrameRate()));
        bool exposed = false;
        bool busy = false;
        if (!pumpEvents(engine, window, renderer, pause, exposed, busy)) {
            break;
        }
        if (run.replay != nullptr) {
            run.replay->feed(engine.input(), engine.time().frameCount() + 1);
        }
        const double elapsed =
            static_cast<double>(frameStart - previous) / static_cast<double>(ticksPerSecond);
        previous = frameStart;
        engine.step(static_cast<float>(elapsed));
        ++framesRun;

        bool changed = true;
        if (run.present) {
            changed = run.present(renderer, exposed);
        } else {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
        throttle.frameDone(elapsed, changed, busy || run.replay != nullptr);

        if (throttle.idle()) {
            // Idle frames are far apart: the first touch or window event ends the wait and
            // starts a new beat at the full rate. Out of idle, a stream of events cannot keep
            // waking the loop.
            for (int wait = pacer.millisecondsToWait(seconds()); wait > 0;
                 wait = pacer.millisecondsToWait(seconds())) {
                if (SDL_WaitEventTimeout(nullptr, wait) == 1) {
                    throttle.wake();
                    pacer.resync();
                    break;
                }
            }
        } else {
            // Sleep away the rest of the frame. Input does not end the sleep: a stream of touch
            // or mouse events would otherwise run frames as fast as they come. It waits for the
            // next frame, at most one period.
            pacer.waitForNextFrame(
                seconds, [](int milliseconds) { SDL_Delay(static_cast<Uint32>(milliseconds)); });
        }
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
