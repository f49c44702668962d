#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoSource.h"

namespace platform {

// The video decoding module: a shared library beside the program, loaded when the first video
// is opened (or ahead of it, by `loadInBackground`), so a run that plays none never loads the
// video libraries (over a hundred shared libraries, tens of milliseconds before `main` and
// megabytes of memory). Only the file next to the executable is loaded, never one named by the
// current directory or the environment.
class VideoModule {
public:
    // The module's file name.
    static constexpr const char* kFileName = "pemmo_video_module.so";

    // Starts loading the module on a thread of its own, so that the first video does not wait
    // for it (loading maps over a hundred libraries); returns at once. Does nothing once it is
    // loaded or on its way, and where there are no threads.
    static void loadInBackground();
    // Opens `path` through the module, on any thread (it never logs); null with `error` set when
    // the module is missing or the file cannot be decoded. Waits for a load under way.
    static std::unique_ptr<VideoSource> open(const std::filesystem::path& path, std::string& error);
    // Whether the module is there and loads (it is loaded by the first call, or waited for).
    static bool available();
    // On the main thread: logs "Videos will not play: ..." once per run when the module has
    // been tried and did not load (what `open` gives from another thread is logged here).
    static void reportFailure();
    // Where it is looked for: next to the running executable.
    static std::filesystem::path location();
};

}  // namespace platform
