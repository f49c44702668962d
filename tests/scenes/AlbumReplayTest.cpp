#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "platform/Log.h"
#include "stickers/StickersManager.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kEarned =
    R"({"Items":[{"stickerName":"house-book","amount":1,"glued":false}]})";
constexpr const char* kGlued = R"({"stickerName":"house-book","amount":1,"glued":true})";

std::string readSaveFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The program plays the kept replay on "Album" in a data folder with "house-book" earned but
// not glued and the game selection last at its first page; returns the save file it leaves.
std::string play(const std::string& name, int frames) {
    const fs::path data = fs::path(::testing::TempDir()) /
                          ("pemmo-album-replay-" + std::to_string(::getpid())) / name;
    fs::remove_all(data);
    fs::create_directories(data);
    std::ofstream(data / "data.gd", std::ios::binary) << kEarned;
    std::ofstream(data / "preferences.json", std::ios::binary)
        << R"({"GameSelectionMenu.LastPage":0})";
    stickers::StickersManager::resetInstance();
    const int code = app::App::main({"--headless", "--frames", std::to_string(frames), "--seed",
                                     "1", "--scene", "Album", "--window", "1280x800", "--data-dir",
                                     data.string(), "--replay", PEMMO_ALBUM_REPLAY});
    stickers::StickersManager::resetInstance();
    EXPECT_EQ(code, app::App::kExitOk);
    return readSaveFile(data / "data.gd");
}

TEST(AlbumReplayTest, AStickerDroppedBesideItsPlaceSlidesBackAndOnItIsGlued) {
    platform::Log::setEcho(false);
    platform::Log::clear();
    // Up to the first drop and its slide back: nothing glued, the save file as it was.
    EXPECT_EQ(play("beside", 125), kEarned);
    // The whole replay glues it, and plays out alike every time.
    const std::string first = play("first", 200);
    EXPECT_NE(first.find(kGlued), std::string::npos) << first;
    EXPECT_EQ(play("second", 200), first);
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    platform::Log::setEcho(true);
}

}  // namespace
