// The replay kept beside the tests: a first visit in which four toys are dragged onto the hero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "platform/Log.h"
#include "platform/Replay.h"
#include "stickers/StickersManager.h"

namespace {

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// `pemmo --headless --seed 1 --scene ChasingFlyingObjectsGame --data-dir DIR --replay FILE`,
// running on a few seconds past the last touch; gives back the saved progress.
std::string play(const std::string& name) {
    std::string error;
    const auto replay = platform::Replay::load(CHASE_REPLAY, error);
    EXPECT_TRUE(replay) << error;
    const auto data = std::filesystem::path(::testing::TempDir()) /
                      ("pemmo-chase-replay-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(data);
    stickers::StickersManager::resetInstance();
    platform::Log::clear();
    const int code =
        app::App::main({"--headless", "--seed", "1", "--scene", "ChasingFlyingObjectsGame",
                        "--data-dir", data.string(), "--replay", CHASE_REPLAY, "--frames",
                        std::to_string((replay ? replay->lastFrame() : 0) + 360)});
    EXPECT_EQ(code, app::App::kExitOk);
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    stickers::StickersManager::resetInstance();
    std::string saved = read(data / "data.gd");
    EXPECT_NE(read(data / "preferences.json").find("\"TutorialChasingFlyingObject\":1"),
              std::string::npos)
        << "the first toy ended the tutorial";
    std::filesystem::remove_all(data);
    return saved;
}

TEST(ChaseReplayTest, AFirstVisitWinsTheHelicopterAlikeEveryTime) {
    const std::string first = play("first");
    EXPECT_NE(first.find("{\"stickerName\":\"chase-helicopter\",\"amount\":2"), std::string::npos)
        << first;
    EXPECT_EQ(play("second"), first);
}

}  // namespace
