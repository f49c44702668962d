#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/video/VideoSource.h"

namespace platform {

// The video decoding module: a shared library beside the program, loaded when the first video
// is opened, so a run that plays none never loads the video libraries (over a hundred shared
// libraries, tens of milliseconds before `main` and megabytes of memory). Only the file next to
// the executable is loaded, never one named by the current directory or the environment.
class VideoModule {
public:
    // The module's file name.
    static constexpr const char* kFileName = "pemmo_video_module.so";

    // Opens `path` through the module; null with `error` set when the module is missing (logged
    // once per run) or the file cannot be decoded.
    static std::unique_ptr<VideoSource> open(const std::filesystem::path& path, std::string& error);
    // Whether the module is there and loads (it is loaded by the first call).
    static bool available();
    // Where it is looked for: next to the running executable.
    static std::filesystem::path location();
};

}  // namespace platform
