#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace app {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool fullscreen = false;
    bool verbose = false;  // every log line on the console, not only warnings and errors
    std::optional<std::uint64_t> frames;
    std::optional<std::uint64_t> seed;
    int width = 1280;
    int height = 800;
    std::string scene;  // empty: the start-up scene
    std::filesystem::path dataDir;
    std::filesystem::path logFile;
    std::filesystem::path replayFile;
    std::filesystem::path screenshotFile;  // written after the last frame
    // Seconds the start-up screen waits before the main menu; empty: the scene's own delay.
    std::optional<float> startupDelay;
    std::filesystem::path marksFile;  // start-up milestones, for benchmarks (see StartupMarks)
};

// The options of the `pemmo` program.
class CommandLine {
public:
    // The options, or nothing with `error` saying what is wrong. `args` excludes the program name.
    static std::optional<Options> parse(std::span<const std::string> args, std::string& error);
    static std::string usage();
};

}  // namespace app
