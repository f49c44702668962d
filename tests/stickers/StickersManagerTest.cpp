#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "../platform/system/Unreadable.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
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

// A line of that level containing `part`.
bool logged(platform::LogLevel level, const std::string& part) {
    for (const auto& entry : platform::Log::entries()) {
        if (entry.level == level && entry.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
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
        platform::Log::clear();
    }
    // Each damaged file is kept, none over an earlier one.
    EXPECT_EQ(readFile(saveFile().string() + ".corrupt"), cases[0]);
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(readFile(saveFile().string() + ".corrupt-" + std::to_string(i + 1)), cases[i]);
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

// A FIFO as the save file once hung the start for ever, a link to /dev/zero read until memory
// ran out, and a folder there blocked every save: none of them is a save file, so each is kept
// aside like any damage and the backup is loaded.
TEST_F(StickersManagerTest, WhatIsNoRegularFileIsDamageKeptAsideAndTheBackupLoads) {
    manager().IncreaseStickerAmount("car-1");
    manager().IncreaseStickerAmount("book-a");  // the backup holds car-1 = 1
    const std::string backup = readFile(saveFile().string() + ".bak");
    const auto fifo = [this] { ASSERT_EQ(::mkfifo(saveFile().c_str(), 0644), 0); };
    const auto zero = [this] { std::filesystem::create_symlink("/dev/zero", saveFile()); };
    const auto folder = [this] { std::filesystem::create_directory(saveFile()); };
    const std::function<void()> cases[] = {fifo, zero, folder};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        std::filesystem::remove(saveFile());
        writeFile(saveFile().string() + ".bak", backup);
        cases[i]();
        restart();
        EXPECT_EQ(manager().GetStickerAmount("car-1"), 1);
        EXPECT_TRUE(logged(platform::LogLevel::Warning, "Cannot parse save data from save file:"));
        EXPECT_FALSE(std::filesystem::exists(saveFile()));
        manager().IncreaseStickerAmount("car-1");
        EXPECT_NE(readFile(saveFile()).find(R"("car-1","amount":2)"), std::string::npos);
        platform::Log::clear();
    }
    EXPECT_TRUE(std::filesystem::is_fifo(saveFile().string() + ".corrupt"));
    EXPECT_TRUE(std::filesystem::is_symlink(saveFile().string() + ".corrupt-2"));
    EXPECT_TRUE(std::filesystem::is_directory(saveFile().string() + ".corrupt-3"));
}

// A save file that cannot be read (permissions) may hold the newest stickers: it is no damage.
// It once was renamed aside and the one-change-older backup loaded, losing the newest sticker.
TEST_F(StickersManagerTest, ASaveFileThatCannotBeReadIsLeftAsItIsAndNeverSavedOver) {
    manager().IncreaseStickerAmount("car-1");
    manager().IncreaseStickerAmount("book-a");
    const std::string newest = readFile(saveFile());
    {
        const Unreadable locked(saveFile());
        if (!locked.works()) {
            GTEST_SKIP() << "cannot make a file unreadable here";
        }
        restart();
        EXPECT_TRUE(manager().savesBlocked());
        EXPECT_EQ(manager().GetStickerAmount("car-1"), 1);  // what the backup knows
        EXPECT_TRUE(
            logged(platform::LogLevel::Warning, "stickers earned in this run are not saved"));
        manager().IncreaseStickerAmount("car-1");
        manager().SetStickerGlued("car-1", true);
    }
    EXPECT_EQ(readFile(saveFile()), newest);
    EXPECT_FALSE(std::filesystem::exists(saveFile().string() + ".corrupt"));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    restart();
    EXPECT_EQ(manager().GetStickerAmount("book-a"), 1);
    EXPECT_FALSE(manager().savesBlocked());
}

// A linked save file was replaced by a regular file at the first save while its target kept the
// old progress; it is saved through to the target now, and the link stays.
TEST_F(StickersManagerTest, ALinkedSaveFileIsSavedThroughToItsTarget) {
    std::filesystem::create_directories(root / "synced");
    const auto target = root / "synced" / "progress.gd";
    writeFile(target, R"({"Items":[{"stickerName":"car-1","amount":3,"glued":true}]})");
    std::filesystem::create_symlink(target, saveFile());
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 3);
    manager().IncreaseStickerAmount("car-1");
    EXPECT_TRUE(std::filesystem::is_symlink(saveFile()));
    EXPECT_NE(readFile(target).find(R"("car-1","amount":4,"glued":true)"), std::string::npos);
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 4);
}

// The folder deleted while the game runs once made every later save fail for the rest of the run.
TEST_F(StickersManagerTest, ADeletedDataFolderIsMadeAgainAtTheNextSave) {
    manager().IncreaseStickerAmount("car-1");
    std::filesystem::remove_all(root / "data");
    manager().IncreaseStickerAmount("car-1");
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    restart();
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 2);
}

// Awards made while the disk was full were lost at quit even when space came back, as a failed
// save was tried again only with the next change. It is tried again after a short wait, and when
// the game closes.
TEST_F(StickersManagerTest, AFailedSaveIsTriedAgainAfterABackOffAndWhenTheGameCloses) {
    const auto step = [this](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
            engine->step(1.0f / 60.0f);
        }
    };
    manager().IncreaseStickerAmount("car-1");
    std::filesystem::remove(saveFile());
    std::filesystem::create_directory(saveFile());  // in the way of every save
    manager().IncreaseStickerAmount("car-1");
    EXPECT_TRUE(manager().hasUnsavedProgress());
    step(0.5);
    std::filesystem::remove(saveFile());  // room again
    EXPECT_FALSE(std::filesystem::exists(saveFile()));
    step(1.0);  // past the first back-off of 1 s
    EXPECT_FALSE(manager().hasUnsavedProgress());
    EXPECT_NE(readFile(saveFile()).find(R"("car-1","amount":2)"), std::string::npos);
    EXPECT_TRUE(logged(platform::LogLevel::Info, "after an earlier save had failed"));

    // Failing again, the wait grows; closing the game saves what is still waiting.
    std::filesystem::remove(saveFile());
    std::filesystem::create_directory(saveFile());
    manager().IncreaseStickerAmount("book-a");
    step(1.5);  // one retry, failed: the next waits 2 s
    std::filesystem::remove(saveFile());
    step(1.0);
    EXPECT_TRUE(manager().hasUnsavedProgress());
    engine.reset();
    StickersManager::resetInstance();
    restart();
    EXPECT_EQ(manager().GetStickerAmount("book-a"), 1);
}

// Counts that are not 32-bit whole numbers once read as 0, and the next save wrote the 0.
TEST_F(StickersManagerTest, CountsReadAsTheNumberTheFilePlainlyHolds) {
    const struct {
        const char* amount;
        int expected;
    } cases[] = {
        {"1.0", 1},
        {"2147483648", 2147483647},
        {"\"1\"", 1},
        {"\" 4 \"", 4},
        {"2.7", 2},
        {"1e3", 1000},
        {"-3", 0},
        {"-1e9", 0},
        {"-9223372036854775808", 0},
        {"18446744073709551615", 2147483647},
        {"\"two\"", 0},
        {"true", 0},
        {"null", 0},
        {"[1]", 0},
        {"\"[1]\"", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        writeFile(saveFile(),
                  std::string(R"({"Items":[{"stickerName":"car-1","amount":)") + c.amount + "}]}");
        restart();
        EXPECT_EQ(manager().GetStickerAmount("car-1"), c.expected);
        EXPECT_EQ(manager().GetNewStickers(), c.expected > 0 ? 1 : 0);
        manager().SetStickerGlued("book-a", false);  // saves everything
        EXPECT_NE(
            readFile(saveFile()).find(R"("car-1","amount":)" + std::to_string(c.expected) + ","),
            std::string::npos);
    }
    // At the largest count another award does not wrap round to nothing earned.
    writeFile(saveFile(), R"({"Items":[{"stickerName":"car-1","amount":2147483647}]})");
    restart();
    manager().IncreaseStickerAmount("car-1");
    EXPECT_EQ(manager().GetStickerAmount("car-1"), 2147483647);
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
