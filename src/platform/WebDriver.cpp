#include "platform/WebDriver.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/stack.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "platform/Engine.h"
#include "platform/EngineModule.h"
#include "platform/Log.h"
#include "platform/Replay.h"
#include "platform/SdlPointerEvent.h"

namespace platform {
namespace {

// clang-format off
EM_JS(void, goOnFromHere, (std::uintptr_t stackPointer), {
    addOnPostRun(() => stackRestore(stackPointer));
});
// For the page's measurements: when the first frame was on the canvas, in ms from navigation.
EM_JS(void, markFirstFrame, (), {
    if (Module.pemmoFirstFrame === undefined) {
        Module.pemmoFirstFrame = performance.now();
        performance.mark('pemmo-first-frame');
    }
});
// The program has started and hands its frames to the page; the canvas can be drawn on.
EM_JS(void, markStarted, (), { performance.mark('pemmo-started'); });
EM_JS(void, markCanvasReady, (), { performance.mark('pemmo-canvas-ready'); });
// The benchmark's frame costs: kept only while the page holds a list for them. The parts, in ms:
// events, the engine's step up to its late ticks, the late ticks and the draw list, the rest of
// the step, and presenting (the GL calls).
EM_JS(void, recordFrameCost,
      (double events, double ticks, double list, double rest, double present), {
    if (Array.isArray(Module.pemmoFrameCosts)) {
        Module.pemmoFrameCosts.push(ticks + list + rest + present);
    }
    if (Array.isArray(Module.pemmoFrameParts)) {
        Module.pemmoFrameParts.push([events, ticks, list, rest, present]);
    }
    if (Module.pemmoFirstFrameParts === undefined) {
        const cost = events + ticks + list + rest + present;
        Module.pemmoFirstFrameParts = {begun: performance.now() - cost, events: events,
                                       ticks: ticks, list: list, rest: rest, present: present};
    }
});
// clang-format on

// Notes where in the engine's step the draw list is built: its hooks are the last of each kind,
// so `afterTick` comes just before the late ticks and `render` just after the draw list.
class StepMarks : public EngineModule {
public:
    void afterTick(float /*deltaSeconds*/) override { ticksDone = emscripten_get_now(); }
    void render() override { listDone = emscripten_get_now(); }
    double ticksDone = 0.0;
    double listDone = 0.0;
};

struct WebLoop {
    Engine* engine = nullptr;
    WindowRun run;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    StepMarks* marks = nullptr;
    double previous = 0.0;
    std::uint64_t framesRun = 0;
    bool paused = false;
    bool exposed = true;
};

// One loop for the page's life: the browser calls it back, so it outlives `run`'s stack.
std::unique_ptr<WebLoop>& loop() {
    static std::unique_ptr<WebLoop> instance;
    return instance;
}

void setPaused(WebLoop& state, bool paused) {
    if (paused != state.paused) {
        state.paused = paused;
        Log::info(paused ? "The page was hidden: paused" : "The page is shown again: resumed");
        state.engine->notifyApplicationPause(paused);
    }
}

void updateScreenSize(WebLoop& state) {
    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(state.renderer, &w, &h) == 0) {
        state.engine->setScreenSize(w, h);
    }
}

void pumpEvents(WebLoop& state) {
    Engine& engine = *state.engine;
    int windowW = 0;
    int windowH = 0;
    int pixelW = 0;
    int pixelH = 0;
    SDL_GetWindowSize(state.window, &windowW, &windowH);
    SDL_GetRendererOutputSize(state.renderer, &pixelW, &pixelH);
    const float scaleX = windowW > 0 ? static_cast<float>(pixelW) / static_cast<float>(windowW) : 1;
    const float scaleY = windowH > 0 ? static_cast<float>(pixelH) / static_cast<float>(windowH) : 1;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
        switch (e.type) {
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    state.exposed = true;
                    updateScreenSize(state);
                }
                break;
            default:
                if (const auto pointer = sdlPointerEvent(e, scaleX, scaleY, engine.screenWidth(),
                                                         engine.screenHeight())) {
                    engine.input().queue(*pointer);
                }
                break;
        }
    }
}

void frame() {
    WebLoop& state = *loop();
    Engine& engine = *state.engine;
    if (engine.quitRequested() || (state.run.frames && state.framesRun >= *state.run.frames)) {
        emscripten_cancel_main_loop();
        return;
    }
    const double started = emscripten_get_now();
    pumpEvents(state);
    if (state.run.replay != nullptr) {
        state.run.replay->feed(engine.input(), engine.time().frameCount() + 1);
    }
    const double stepping = emscripten_get_now();
    const double now = stepping / 1000.0;
    double elapsed = state.previous > 0.0 ? now - state.previous : 0.0;
    state.previous = now;
    if (state.run.replay != nullptr) {
        // A replay names frames: each browser frame is one headless frame, so a script plays
        // here as it does with --headless, however fast the browser draws.
        elapsed = 1.0 / 60.0;
    }
    state.marks->ticksDone = state.marks->listDone = stepping;
    engine.step(static_cast<float>(elapsed));
    const double stepped = emscripten_get_now();
    ++state.framesRun;
    if (state.run.present) {
        state.run.present(state.renderer, state.exposed);
    }
    state.exposed = false;
    // The rest of the step holds deferred destruction and a scene load, after both marks.
    const double ticksDone = std::max(stepping, state.marks->ticksDone);
    const double listDone = std::max(ticksDone, state.marks->listDone);
    recordFrameCost(stepping - started, ticksDone - stepping, listDone - ticksDone,
                    stepped - listDone, emscripten_get_now() - stepped);
    if (state.framesRun == 1) {
        markFirstFrame();
    }
}

EM_BOOL visibilityChanged(int /*type*/, const EmscriptenVisibilityChangeEvent* event,
                          void* /*data*/) {
    if (loop()) {
        setPaused(*loop(), event->hidden != 0);
        // The browser holds frames while hidden: the first one back must not count the gap.
        loop()->previous = 0.0;
        loop()->exposed = true;
    }
    return EM_FALSE;
}

}  // namespace

bool WebDriver::run(Engine& engine, const WindowRun& run, std::string& error) {
    markStarted();
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // The page fills the screen: the canvas takes the page's size and follows it.
    double cssW = 0.0;
    double cssH = 0.0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    const int width = cssW > 0.0 ? static_cast<int>(cssW) : run.width;
    const int height = cssH > 0.0 ? static_cast<int>(cssH) : run.height;
    auto state = std::make_unique<WebLoop>();
    state->engine = &engine;
    state->run = run;
    state->window =
        SDL_CreateWindow(run.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, width,
                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (state->window == nullptr) {
        error = std::string("cannot open the canvas: ") + SDL_GetError();
        return false;
    }
    state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_ACCELERATED);
    if (state->renderer == nullptr) {
        state->renderer = SDL_CreateRenderer(state->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (state->renderer == nullptr) {
        error = std::string("cannot draw on the canvas: ") + SDL_GetError();
        return false;
    }
    markCanvasReady();
    updateScreenSize(*state);
    state->marks = &engine.addModule<StepMarks>();
    loop() = std::move(state);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, visibilityChanged);
    // The call below leaves the program's main by throwing, and the exception handling on the
    // way gives the stack above here back: every later call from the page (frames, events)
    // would then build its frames over the engine and the rest that our callers hold there. So
    // once main has gone, the page goes on from this point of the stack, below all of that.
    const auto below = emscripten_stack_get_current();
    goOnFromHere(below);
    // 0: on the browser's own refresh (requestAnimationFrame). The call does not return.
    emscripten_set_main_loop(frame, 0, 1);
    return true;
}

}  // namespace platform
