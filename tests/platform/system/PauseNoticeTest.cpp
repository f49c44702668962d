/*
 * Runs an engine in an offscreen window and checks which pause notices its components get from
 * window events. A scripted component pushes events into SDL's queue on chosen frames, and the
 * window driver's loop turns them into notices, which the same component records in order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/WindowDriver.h"

namespace {

// Sends the window events of a table on the frames it names, and records the pause notices.
class WindowEventScript : public platform::Component {
public:
    struct Step {
        std::uint64_t frame;
        SDL_WindowEventID event;
    };
    std::vector<Step> steps;
    std::vector<bool> notices;

protected:
    void onTick() override {
        for (const Step& step : steps) {
            // Matching on the frame number sends each step once, as its frame comes round.
            if (step.frame == engine().time().frameCount()) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = static_cast<Uint8>(step.event);
                SDL_PushEvent(&e);
            }
        }
    }
    void onApplicationPause(bool paused) override { notices.push_back(paused); }
};

TEST(PauseNoticeTest, LosingFocusOrMinimisingPausesAndComingBackResumesOnce) {
    // The driver name has to be set before the window run starts video; the 1 overrides a value
    // already in the environment.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    platform::Engine engine;
    auto& script = engine.createObject("script").addComponent<WindowEventScript>();
    script.steps = {
        {2, SDL_WINDOWEVENT_FOCUS_LOST}, {3, SDL_WINDOWEVENT_MINIMIZED},
        {4, SDL_WINDOWEVENT_RESTORED},   {5, SDL_WINDOWEVENT_FOCUS_GAINED},
        {6, SDL_WINDOWEVENT_FOCUS_LOST}, {7, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    platform::WindowRun run;
    run.width = 320;
    run.height = 200;
    // Ten frames leave room for the last event, pushed on frame 7, to be handled.
    run.frames = 10;
    std::string error;
    if (!platform::WindowDriver::run(engine, run, error)) {
        GTEST_SKIP() << "no offscreen window: " << error;
    }
    // A second "paused" while paused, or "back" while back, is not repeated.
    EXPECT_EQ(script.notices, (std::vector<bool>{true, false, true, false}));
}

}  // namespace
