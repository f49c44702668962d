// The replay kept with the tests: `pemmo --headless --seed 1 --scene HouseGame --replay
// first-visit.replay` plays a first visit and finds the book, the same way every time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/App.h"
#include "stickers/StickersManager.h"

namespace {

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(HouseReplayTest, AFirstVisitFindsTheBookAndSavesItsStickerAlikeTwice) {
    const auto base = std::filesystem::path(::testing::TempDir()) / "pemmo-house-replay";
    std::filesystem::remove_all(base);
    std::string saved[2];
    for (int run = 0; run < 2; ++run) {
        const auto data = base / std::to_string(run);
        std::filesystem::create_directories(data);
        stickers::StickersManager::resetInstance();  // one program run each, as from a shell
        ASSERT_EQ(app::App::main({"--headless", "--seed", "1", "--scene", "HouseGame", "--replay",
                                  PEMMO_HOUSE_REPLAY, "--data-dir", data.string()}),
                  app::App::kExitOk);
        saved[run] = readAll(data / "data.gd");
    }
    EXPECT_NE(saved[0].find(R"({"stickerName":"house-book","amount":1)"), std::string::npos)
        << saved[0];
    EXPECT_EQ(saved[0], saved[1]);
    stickers::StickersManager::resetInstance();
    std::filesystem::remove_all(base);
}

}  // namespace
