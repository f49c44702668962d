/*
 * Steps the engine with a fixed frame time, feeding the replay first if there is one, until the
 * frames are used up or a quit is requested.
 */
#include "platform/HeadlessDriver.h"

#include "platform/Engine.h"
#include "platform/Replay.h"

namespace platform {

std::uint64_t HeadlessDriver::run(Engine& engine, const HeadlessRun& run) {
    std::uint64_t done = 0;
    while (done < run.frames && !engine.quitRequested()) {
        if (run.replay != nullptr) {
            run.replay->feed(engine.input(), engine.time().frameCount() + 1);
        }
        engine.step(run.frameSeconds);
        ++done;
    }
    return done;
}

}  // namespace platform
