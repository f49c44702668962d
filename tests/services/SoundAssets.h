/*
 * Builds the files a sound test needs on disk and removes them afterwards. A SoundAssets object
 * creates a folder tree for the running test, wav() and catalogue() fill it, and configOf() points
 * an engine at it. The object owns the tree, so it must outlive the engine that reads from it.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Engine.h"

// A throw-away asset root and data folder for one test: WAV clips of chosen lengths and a
// "GameSounds" catalogue naming them.
class SoundAssets {
public:
    explicit SoundAssets(const std::string& tag) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("pemmo-" + tag + "-" + std::to_string(::getpid())) / info->name();
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(assets() / "sounds");
        std::filesystem::create_directories(assets() / "music");
        std::filesystem::create_directories(assets() / "data");
        std::filesystem::create_directories(data());
    }
    ~SoundAssets() { std::filesystem::remove_all(root_); }
    // A copy would delete the shared folder when destroyed, while the other object still uses it.
    SoundAssets(const SoundAssets&) = delete;
    SoundAssets& operator=(const SoundAssets&) = delete;

    std::filesystem::path assets() const { return root_ / "assets"; }
    std::filesystem::path data() const { return root_ / "data"; }

    // A mono 44.1 kHz tone of `seconds`.
    void wav(const std::string& folder, const std::string& name, double seconds) const {
        // One second gives 44100 frames of two bytes, so 88200 data bytes and a RIFF size of
        // 88236. The 36 counts the header bytes after the size field. The folder must be one the
        // constructor made, as the stream does not create it.
        const auto frames = static_cast<std::uint32_t>(seconds * 44100.0);
        std::ofstream out(assets() / folder / (name + ".wav"), std::ios::binary);
        const auto u32 = [&out](std::uint32_t v) {
            out.write(reinterpret_cast<const char*>(&v), 4);  // NOLINT: little-endian host
        };
        const auto u16 = [&out](std::uint16_t v) {
            out.write(reinterpret_cast<const char*>(&v), 2);  // NOLINT
        };
        out.write("RIFF", 4);
        u32(36 + frames * 2);
        out.write("WAVEfmt ", 8);
        u32(16);
        u16(1);
        u16(1);
        u32(44100);
        u32(44100 * 2);
        u16(2);
        u16(16);
        out.write("data", 4);
        u32(frames * 2);
        for (std::uint32_t i = 0; i < frames; ++i) {
            // The sign flips every 50 frames, so one period is 100 frames, or 441 Hz. The cast
            // keeps the two's complement bits of -8000.
            u16(static_cast<std::uint16_t>((i / 50) % 2 == 0 ? 8000 : -8000));
        }
    }
    void catalogue(const std::string& json) const {
        // The temporary stream closes at the end of this statement, so the file is complete on
        // return.
        std::ofstream(assets() / "data" / "GameSounds.json") << json;
    }

private:
    std::filesystem::path root_;
};

// An engine over the asset root and data folder of `files`.
inline platform::EngineConfig configOf(const SoundAssets& files) {
    platform::EngineConfig config;
    config.assetDir = files.assets();
    config.dataDir = files.data();
    return config;
}
