#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace golden {

// One scripted run of one scene: a fresh engine with the baked assets and an empty data folder,
// the shared random generator seeded, the scene started, the same taps, drags, hold, multi-touch
// and pause fed in at the same frames, and at the end a text summary of what the game holds.
//
// The summary leaves out whatever legitimately differs between machines (times, paths); positions
// are rounded to hundredths so a last-bit difference between optimised and debug code does not
// show.
class GoldenRun {
public:
    static constexpr std::uint64_t kSeed = 13;
    static constexpr int kFrames = 360;
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    GoldenRun(std::filesystem::path assetDir, std::filesystem::path dataDir);

    // Every scene the game registers, in name order.
    static std::vector<std::string> sceneNames();

    // Runs `scene` and returns its summary, one fact a line.
    std::string run(std::string_view scene) const;

private:
    std::filesystem::path assetDir_;
    std::filesystem::path dataDir_;
};

}  // namespace golden
