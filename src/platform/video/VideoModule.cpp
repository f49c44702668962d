/*
 * Finds the decoding library beside the program, loads it at most once, and opens videos through
 * the one function looked up in it. Callers on different threads share a single load result: the
 * first to need it does the loading, the others block until it is there. A failed load is kept as
 * well, so later opens fail with the same reason instead of trying again. In the web build none of
 * this exists and opening goes straight to the browser's source.
 */
#include "platform/video/VideoModule.h"

#include "platform/Log.h"
#include "platform/ProgramFolder.h"

#if defined(__EMSCRIPTEN__)
#include "platform/video/WebVideoSource.h"
#else
#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <thread>
#endif

namespace platform {
namespace {

#if !defined(__EMSCRIPTEN__)
struct Loaded {
    OpenVideoSourceFunction open = nullptr;
    std::string error;
};

// A null `open` is the one sign of failure, and `error` then says why. RTLD_NOW resolves the
// library's symbols here, so a missing one fails the load rather than a later call.
Loaded load() {
    Loaded result;
    const std::filesystem::path file = VideoModule::location();
    if (file.empty()) {
        result.error = "cannot tell where the program is";
    } else if (void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        result.open =
            reinterpret_cast<OpenVideoSourceFunction>(dlsym(handle, kOpenVideoSourceSymbol));
        if (result.open == nullptr) {
            result.error = file.string() + " is not this program's decoding module";
            dlclose(handle);
        }
    } else {
        // Reading dlerror also clears it, so the text is fetched once and kept.
        const char* reason = dlerror();
        result.error = reason != nullptr ? reason : "cannot load " + file.string();
    }
    return result;
}

struct ModuleState {
    std::once_flag loadOnce;
    std::atomic<bool> done{false};
    Loaded module;
    std::once_flag backgroundOnce;
    std::thread background;
    bool reported = false;  // main thread only

    // A load still running at exit is finished before the program's statics go.
    ~ModuleState() {
        if (background.joinable()) {
            background.join();
        }
    }
};

ModuleState& state() {
    static ModuleState s;
    return s;
}

// Loaded once, on whichever thread asks first; a thread that asks meanwhile waits for it. Kept
// for the run, since sources made by it may live until the end.
const Loaded& loaded() {
    ModuleState& s = state();
    std::call_once(s.loadOnce, [&s] {
        s.module = load();
        // Set only after `module` is complete: `reportFailure` reads `module` without passing
        // through `loadOnce`, and relies on this order.
        s.done = true;
    });
    return s.module;
}
#endif

}  // namespace

std::filesystem::path VideoModule::location() {
    const std::filesystem::path folder = programFolder();
    // An empty folder stays empty: joined to the name it would give a bare file name, which dlopen
    // looks up in the system's search paths.
    return folder.empty() ? folder : folder / kFileName;
}

void VideoModule::loadInBackground() {
#if !defined(__EMSCRIPTEN__)
    ModuleState& s = state();
    std::call_once(s.backgroundOnce, [&s] {
        if (!s.done) {
            s.background = std::thread([] { loaded(); });
        }
    });
#endif
}

bool VideoModule::available() {
#if defined(__EMSCRIPTEN__)
    return true;  // the browser decodes
#else
    const bool there = loaded().open != nullptr;
    reportFailure();
    return there;
#endif
}

void VideoModule::reportFailure() {
#if !defined(__EMSCRIPTEN__)
    ModuleState& s = state();
    // Never waits: while a load is still running this does nothing, and a later call reports the
    // result.
    if (s.done && !s.reported && s.module.open == nullptr) {
        s.reported = true;
        Log::warning("Videos will not play: " + s.module.error);
    }
#endif
}

std::unique_ptr<VideoSource> VideoModule::open(const std::filesystem::path& path,
                                               std::string& error) {
#if defined(__EMSCRIPTEN__)
    return WebVideoSource::open(path, error);
#else
    const Loaded& module = loaded();
    if (module.open == nullptr) {
        error = "video decoding is not available (" + module.error + ")";
        return nullptr;
    }
    std::string reason;
    std::unique_ptr<VideoSource> source(module.open(path.c_str(), &reason));
    if (!source) {
        error = reason.empty() ? "cannot open the video" : reason;
    }
    return source;
#endif
}

}  // namespace platform
