#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/DataFolder.h"
#include "platform/system/PreferenceStore.h"

using platform::AtomicFile;
using platform::DataFolder;
using platform::Log;
using platform::LogLevel;
using platform::PreferenceStore;

namespace {

bool loggedWarningContaining(const std::string& part) {
    for (const auto& entry : Log::entries()) {
        if (entry.level == LogLevel::Warning && entry.message.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(PreferenceStoreTest, SurvivesARestartWithSavedAndClosingWrites) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        EXPECT_EQ(store.getInt("EnableMusic", 1), 1);  // fresh install: the default
        store.setInt("EnableMusic", 0);
        store.setInt("GameSelectionMenu.LastPage", 3);
        ASSERT_TRUE(store.save());
        store.setInt("downhill-tutorial-double-jump", 1);  // unsaved: written when the store closes
    }
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("EnableMusic", 1), 0);
    EXPECT_EQ(reopened.getInt("GameSelectionMenu.LastPage", -1), 3);
    EXPECT_EQ(reopened.getInt("downhill-tutorial-double-jump", 0), 1);
    EXPECT_EQ(reopened.getInt("TutorialHouseOpenDoors", 0), 0);
    EXPECT_FALSE(reopened.hasKey("TutorialHouseOpenDoors"));
}

TEST(PreferenceStoreTest, EraseAllBringsEveryKeyBackToItsDefault) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        store.setInt("EnableSFX", 0);
        store.setInt("TutorialChasingFlyingObject", 1);
        store.save();
        store.deleteAll();
        EXPECT_EQ(store.getInt("EnableSFX", 1), 1);
        EXPECT_EQ(store.getInt("GameSelectionMenu.LastPage", -1), -1);
        store.save();
    }
    PreferenceStore reopened(file);
    EXPECT_FALSE(reopened.hasKey("EnableSFX"));
    EXPECT_FALSE(reopened.hasKey("TutorialChasingFlyingObject"));
}

TEST(PreferenceStoreTest, ADamagedFileGivesAWarningAndDefaultsAndLosesNothingElse) {
    const std::string cases[] = {
        "",                          // empty
        "{\"EnableMusic\":0,\"Ena",  // cut off in the middle of a save
        "[0, 1]",                    // valid JSON, wrong shape
        std::string("\x7f\x00\xff garbage", 11),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        TempFolder folder;
        const auto file = folder / "preferences.json";
        TempFolder::write(file, text);
        TempFolder::write(folder / "data.gd", "{\"Items\":[]}");
        Log::clear();
        {
            PreferenceStore store(file);
            EXPECT_TRUE(loggedWarningContaining("Cannot read the preferences file"));
            EXPECT_EQ(store.getInt("EnableMusic", 1), 1);
            store.setInt("EnableSFX", 0);
            ASSERT_TRUE(store.save());
        }
        // The damaged text is kept aside, the save file is untouched, and the store works on.
        EXPECT_EQ(TempFolder::read(folder / "preferences.json.damaged"), text);
        EXPECT_EQ(TempFolder::read(folder / "data.gd"), "{\"Items\":[]}");
        EXPECT_EQ(PreferenceStore(file).getInt("EnableSFX", 1), 0);
    }
}

TEST(PreferenceStoreTest, EntriesThatAreNotWholeNumbersReadAsDefaultsAndTheRestStays) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    TempFolder::write(file,
                      R"({"EnableMusic":0,"EnableSFX":"off","GameSelectionMenu.LastPage":2.5,)"
                      R"("TutorialHouseOpenDoors":2,"huge":99999999999})");
    Log::clear();
    const PreferenceStore store(file);
    EXPECT_EQ(store.getInt("EnableMusic", 1), 0);
    EXPECT_EQ(store.getInt("TutorialHouseOpenDoors", 0), 2);
    EXPECT_EQ(store.getInt("EnableSFX", 1), 1);
    EXPECT_EQ(store.getInt("GameSelectionMenu.LastPage", 0), 0);
    EXPECT_EQ(store.getInt("huge", 7), 7);
    EXPECT_TRUE(loggedWarningContaining("Preference \"EnableSFX\""));
    EXPECT_FALSE(loggedWarningContaining("Cannot read the preferences file"));
}

using AtomicFileDeathTest = ::testing::Test;

TEST(AtomicFileDeathTest, AWriteInterruptedHalfwayLeavesTheOldFileWhole) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    {
        PreferenceStore store(file);
        store.setInt("EnableMusic", 0);
        store.setInt("TutorialHouseMoveObject", 1);
        ASSERT_TRUE(store.save());
    }
    const std::string before = TempFolder::read(file);
    const std::string replacement(4096, 'x');

    // The child process dies with half of the new content written.
    EXPECT_EXIT(
        {
            std::string error;
            AtomicFile::write(file, replacement, error, [] { ::_exit(7); });
        },
        ::testing::ExitedWithCode(7), "");

    EXPECT_EQ(TempFolder::read(file), before);
    EXPECT_EQ(TempFolder::read(AtomicFile::temporaryPath(file)).size(), replacement.size() / 2);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("EnableMusic", 1), 0);
    EXPECT_EQ(reopened.getInt("TutorialHouseMoveObject", 0), 1);

    // The leftover of the interrupted save does not disturb the next one.
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "{}", error)) << error;
    EXPECT_EQ(TempFolder::read(file), "{}");
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::temporaryPath(file)));
}

TEST(AtomicFileTest, AFailedWriteReportsWhyAndKeepsTheOldFile) {
    TempFolder folder;
    const auto file = folder / "data.gd";
    TempFolder::write(file, "old");
    // A folder squatting on the temporary name makes creating it fail.
    std::filesystem::create_directory(AtomicFile::temporaryPath(file));
    std::string error;
    EXPECT_FALSE(AtomicFile::write(file, "new", error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    EXPECT_EQ(TempFolder::read(file), "old");
}

TEST(DataFolderTest, IsMadeOnFirstWriteAndKeepsFilesInside) {
    TempFolder folder;
    platform::EngineConfig config;
    config.dataDir = folder / "nested" / "pemmo";
    platform::Engine engine(config);
    DataFolder& data = DataFolder::of(engine);
    EXPECT_EQ(&data, &DataFolder::of(engine));
    EXPECT_FALSE(std::filesystem::exists(config.dataDir));

    std::string error;
    ASSERT_TRUE(data.writeText("data.gd", "{\"Items\":[]}", error)) << error;
    EXPECT_TRUE(data.exists("data.gd"));
    std::string text;
    ASSERT_TRUE(data.readText("data.gd", text, error));
    EXPECT_EQ(text, "{\"Items\":[]}");

    for (const char* outside : {"../escape", "", "..", "a/b"}) {
        SCOPED_TRACE(outside);
        error.clear();
        EXPECT_FALSE(data.writeText(outside, "x", error));
        EXPECT_FALSE(error.empty());
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "nested" / "escape"));
    EXPECT_FALSE(data.readText("missing.json", text, error));
}

TEST(DataFolderTest, PreferencesOfAnEngineLiveInItsDataFolder) {
    TempFolder folder;
    platform::EngineConfig config;
    config.dataDir = folder.path();
    {
        platform::Engine engine(config);
        PreferenceStore::of(engine).setInt("EnableSFX", 0);
        PreferenceStore::of(engine).save();
    }
    platform::Engine engine(config);
    EXPECT_EQ(PreferenceStore::of(engine).file(), folder / "preferences.json");
    EXPECT_EQ(PreferenceStore::of(engine).getInt("EnableSFX", 1), 0);
}

}  // namespace
