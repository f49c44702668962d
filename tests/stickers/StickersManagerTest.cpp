#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/AtomicFile.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "stickers/StickersManager.h"

using stickers::Minigame;
using stickers::StickersManager;

namespace {

constexpr const char* kCatalogue = R"({"Stickers":[
  {"name":"book-a","sprite":"stickers_1"},
  {"name":"car-1","sprite":"stickers_2"},
  {"name":"book-b","sprite":"stickers_3"}]})";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh data folder and asset folder per test; `restart` is a new run of the game.
class StickersManagerTest : public ::testing::Test {
protected:
    StickersManagerTest() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::path(::testing::TempDir()) / "stickers" / info->name();
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::create_directories(root / "assets" / "data");
        writeFile(root / "assets" / "data" / "StickersList.json", kCatalogue);
        restart();
        platform::Log::clear();
        platform::Log::setEcho(false);
    }
    ~StickersManagerTest() override {
        platform::Log::setEcho(true);
        platform::AtomicFile::setInterruption(nullptr);
        StickersManager::resetInstance();
    }

    void restart() {
        StickersManager::resetInstance();
        engine.reset();
        platform::EngineConfig config;
        config.dataDir = root / "data";
        config.assetDir = root / "assets";
        engine = std::make_unique<platform::Engine>(config);
    }
    StickersManager& manager() { return StickersManager::Instance(); }
    std::filesystem::path saveFile() const { return root / "data" / "data.gd"; }

    std::filesystem::path root;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(StickersManagerTest, AFirstRunHasNothingEarnedAndListsEachGamesStickersInOrder) {
    EXPECT_EQ(manager().GetNewStickers(), 0);
    EXPECT_EQ(manager().GetStickerAmount("book-a"), 0);
    const auto book = manager().StickersForGame(Minigame::Book);
    ASSERT_EQ(book.size(), 2u);
    EXPECT_EQ(book[0].name, "book-a");
    EXPECT_EQ(book[1].name, "book-b");
    EXPECT_EQ(manager().GetSticker("car-1")->sprite, "stickers_2");
    EXPECT_EQ(manager().GetSticker("nope"), nullptr);
    EXPECT_FALSE(std::filesystem::exists(saveFile()));  // loading never writes
}

TEST_F(StickersManagerTest, EveryChangeIsWrittenAtOnceInTheExactFormat) {
    manager().IncreaseStickerAmount("car-1");
    EXPECT_EQ(readFile(saveFile()),
              R"({"Items":[{"stickerName":"book-a","amount":0,"glued":false},)"
              R"({"stickerName":"car-1","amount":1,"glued":false},)"
              R"({"stickerName":"book-b","amount":0,"glued":false}]})");
    manager().IncreaseStickerAmount("car-1");
    EXPECT_NE(readFile(saveFile()).find(R"({"stickerName":"car-1","amount":2,"glued":false})"),
              std::string::npos);
    EXPECT_EQ(manager().GetNewStickers(), 1);

    manager().SetStickerGlued("car-1", true);
    EXPECT_EQ(manager().GetNewStickers(), 0);
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 2);
    EXPECT_TRUE(manager().IsStickerGlued("car-1"));
}

TEST_F(StickersManagerTest, ResetAndCompleteRewriteEveryRecord) {
    manager().IncreaseStickerAmount("book-a");
    manager().IncreaseStickerAmount("book-a");
    manager().CompleteAllProgress();
    for (const auto& data : manager().StickersData) {
        EXPECT_EQ(data.amount, 1);
        EXPECT_TRUE(data.glued);
    }
    manager().ResetData();
    EXPECT_EQ(readFile(saveFile()),
              R"({"Items":[{"stickerName":"book-a","amount":0,"glued":false},)"
              R"({"stickerName":"car-1","amount":0,"glued":false},)"
              R"({"stickerName":"book-b","amount":0,"glued":false}]})");
}

TEST_F(StickersManagerTest, TheCatalogueWinsOverTheSaveFile) {
    writeFile(saveFile(),
              R"({ "Items": [ {"glued": true, "stickerName": "book-b"},
                              {"stickerName": "house-gone", "amount": 3},
                              {"stickerName": "car-1", "amount": 1},
                              {"stickerName": "car-1", "amount": 4, "glued": "yes"} ] })");
    EXPECT_EQ(manager().GetStickerAmount("book-b"), 0);  // missing key: default
    EXPECT_TRUE(manager().IsStickerGlued("book-b"));
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 4);  // the last occurrence wins
    EXPECT_FALSE(manager().IsStickerGlued("car-1"));    // wrong type: default
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Warning,
                                        "Error cannot find sticker with name:house-gone"));
    manager().IncreaseStickerAmount("book-a");
    EXPECT_EQ(readFile(saveFile()).find("house-gone"), std::string::npos);
}

TEST_F(StickersManagerTest, BrokenSaveFilesNeverCrashAndFallBackToTheBackup) {
    const std::string cases[] = {"", R"({"Items":[{"stickerName":"car-1","amo)", "[1,2,3]",
                                 std::string("\x00\xff\xfe binary", 10), std::string(1 << 20, '{')};
    for (const std::string& bad : cases) {
        std::filesystem::remove(saveFile().string() + ".bak");
        writeFile(saveFile(), bad);
        restart();
        EXPECT_EQ(manager().GetStickerAmount("car-1"), 0);
        EXPECT_EQ(platform::Log::count(platform::LogLevel::Warning), 1u) << bad.substr(0, 20);
        EXPECT_TRUE(std::filesystem::exists(saveFile().string() + ".corrupt"));
        platform::Log::clear();
    }
    // With a good backup, nothing earned is lost.
    manager().IncreaseStickerAmount("car-1");
    manager().IncreaseStickerAmount("book-a");  // the backup now holds car-1 = 1
    writeFile(saveFile(), R"({"Items":[{"sticker)");
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 1);
    EXPECT_TRUE(platform::Log::contains(
        platform::LogLevel::Warning,
        std::string("Cannot parse json from save file:") + R"({"Items":[{"sticker)"));
}

TEST_F(StickersManagerTest, AWriteInterruptedAtAnyPointLosesNothingSaved) {
    for (int interruptAt = 0; interruptAt < 8; ++interruptAt) {
        std::filesystem::remove_all(root / "data");
        std::filesystem::create_directories(root / "data");
        restart();
        manager().IncreaseStickerAmount("car-1");  // saved: car-1 = 1
        int hooks = 0;
        platform::AtomicFile::setInterruption(
            [&](platform::AtomicFile::Step) { return hooks++ != interruptAt; });
        manager().IncreaseStickerAmount("car-1");  // the power goes out somewhere in here
        platform::AtomicFile::setInterruption(nullptr);
        restart();
        const int amount = manager().GetStickerAmount("car-1");
        EXPECT_TRUE(amount == 1 || amount == 2) << "interrupted at hook " << interruptAt;
    }
}

TEST_F(StickersManagerTest, AFailedWriteKeepsProgressInMemoryAndRetriesAtTheNextChange) {
    manager().IncreaseStickerAmount("car-1");
    // Something in the way of the save file makes the rename fail, even for root.
    std::filesystem::remove(saveFile());
    std::filesystem::create_directory(saveFile());
    manager().IncreaseStickerAmount("car-1");
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 1u);
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 2);

    std::filesystem::remove(saveFile());
    manager().IncreaseStickerAmount("book-a");
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 2);
    EXPECT_EQ(manager().GetStickerAmount("book-a"), 1);
}

TEST_F(StickersManagerTest, AMissingCatalogueIsAHardFailureEveryTime) {
    std::filesystem::remove(root / "assets" / "data" / "StickersList.json");
    restart();
    for (int i = 0; i < 2; ++i) {
        try {
            StickersManager::Instance();
            FAIL() << "expected a failure";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "Cannot find StickersList from Resources");
        }
    }
}

}  // namespace
