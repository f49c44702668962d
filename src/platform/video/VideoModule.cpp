#include "platform/video/VideoModule.h"

#include "platform/Log.h"
#include "platform/ProgramFolder.h"

#if defined(__EMSCRIPTEN__)
#include "platform/video/WebVideoSource.h"
#else
#include <dlfcn.h>
#endif

namespace platform {
namespace {

#if !defined(__EMSCRIPTEN__)
struct Loaded {
    OpenVideoSourceFunction open = nullptr;
    std::string error;
};

const Loaded& loaded() {
    // Loaded once, on the thread that opens the first video (the main thread); kept for the
    // run, since sources made by it may live until the end.
    static const Loaded module = [] {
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
            const char* reason = dlerror();
            result.error = reason != nullptr ? reason : "cannot load " + file.string();
        }
        if (result.open == nullptr) {
            Log::warning("Videos will not play: " + result.error);
        }
        return result;
    }();
    return module;
}
#endif

}  // namespace

std::filesystem::path VideoModule::location() {
    const std::filesystem::path folder = programFolder();
    return folder.empty() ? folder : folder / kFileName;
}

bool VideoModule::available() {
#if defined(__EMSCRIPTEN__)
    return true;  // the browser decodes
#else
    return loaded().open != nullptr;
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
