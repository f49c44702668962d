#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "TempFolder.h"
#include "Unreadable.h"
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

// A FIFO once hung the start for ever and a link to /dev/zero read until memory ran out; each
// later damaged file replaced the one kept before it.
TEST(PreferenceStoreTest, WhatIsNoSettingsFileIsKeptAsideWithoutReplacingEarlierDamage) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    Log::clear();
    {
        PreferenceStore store(file);
        EXPECT_TRUE(loggedWarningContaining("preferences.json.damaged"));
        store.setInt("EnableMusic", 0);
        ASSERT_TRUE(store.save());
    }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "preferences.json.damaged"));
    std::filesystem::remove(file);
    std::filesystem::create_symlink("/dev/zero", file);
    { const PreferenceStore store(file); }
    TempFolder::write(file, "{\"cut off");  // a link replaced by a damaged file
    { const PreferenceStore store(file); }
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "preferences.json.damaged"));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "preferences.json.damaged-2"));
    EXPECT_EQ(TempFolder::read(folder / "preferences.json.damaged-3"), "{\"cut off");
}

// A settings file that cannot be read is no damage: it stays, and is not saved over.
TEST(PreferenceStoreTest, AFileThatCannotBeReadIsLeftAsItIsAndNotSavedOver) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    TempFolder::write(file, "{\"EnableMusic\":0}");
    Log::clear();
    {
        const Unreadable locked(file);
        if (!locked.works()) {
            GTEST_SKIP() << "cannot make a file unreadable here";
        }
        PreferenceStore store(file);
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.getInt("EnableMusic", 1), 1);
        store.setInt("EnableSFX", 0);
        EXPECT_FALSE(store.save());
        EXPECT_TRUE(loggedWarningContaining("left as it is and not saved"));
    }
    EXPECT_EQ(TempFolder::read(file), "{\"EnableMusic\":0}");
    EXPECT_FALSE(std::filesystem::exists(folder / "preferences.json.damaged"));
    EXPECT_EQ(PreferenceStore(file).getInt("EnableMusic", 1), 0);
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
    const auto leftovers = AtomicFile::leftovers(file);
    ASSERT_EQ(leftovers.size(), 1u);
    EXPECT_EQ(TempFolder::read(leftovers[0]).size(), replacement.size() / 2);
    PreferenceStore reopened(file);
    EXPECT_EQ(reopened.getInt("EnableMusic", 1), 0);
    EXPECT_EQ(reopened.getInt("TutorialHouseMoveObject", 0), 1);
    // Loading cleared the leftover of the interrupted save.
    EXPECT_TRUE(AtomicFile::leftovers(file).empty());

    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "{}", error)) << error;
    EXPECT_EQ(TempFolder::read(file), "{}");
    EXPECT_TRUE(AtomicFile::leftovers(file).empty());
}

// Nothing lying at a temporary name (an old leftover folder, a link someone planted) stops a save
// or is written through: the temporary file is made afresh, exclusively, under its own name.
TEST(AtomicFileTest, NothingAtATemporaryNameBlocksASaveOrIsWrittenThrough) {
    TempFolder folder;
    const auto file = folder / "data.gd";
    const auto victim = folder / "victim.txt";
    TempFolder::write(file, "old");
    TempFolder::write(victim, "precious");
    std::filesystem::create_directory(folder / ".data.gd.tmp");
    std::filesystem::create_symlink(victim, folder / ".preferences.json.tmp");
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, "new", error)) << error;
    ASSERT_TRUE(AtomicFile::write(folder / "preferences.json", "{}", error)) << error;
    EXPECT_EQ(TempFolder::read(file), "new");
    EXPECT_EQ(TempFolder::read(folder / "preferences.json"), "{}");
    EXPECT_EQ(TempFolder::read(victim), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / ".preferences.json.tmp"));

    // Clearing leftovers takes files and links at those names, never a folder or anything else.
    TempFolder::write(folder / ".data.gd.4242-7.tmp", "half");
    AtomicFile::removeLeftovers(file);
    AtomicFile::removeLeftovers(folder / "preferences.json");
    EXPECT_FALSE(std::filesystem::exists(folder / ".data.gd.4242-7.tmp"));
    EXPECT_FALSE(std::filesystem::is_symlink(folder / ".preferences.json.tmp"));
    EXPECT_TRUE(std::filesystem::is_directory(folder / ".data.gd.tmp"));
    EXPECT_EQ(TempFolder::read(victim), "precious");
    EXPECT_EQ(TempFolder::read(file), "new");
}

// Two writers of one file (two copies of the game) once shared one temporary name, opened with
// truncation, so a reader could find their texts mixed. Each write now has its own.
TEST(AtomicFileTest, WritersAtTheSameTimeNeverMixTheirTexts) {
    TempFolder folder;
    const auto file = folder / "data.gd";
    const std::string texts[2] = {std::string(20000, 'a'), std::string(30000, 'b')};
    std::string error;
    ASSERT_TRUE(AtomicFile::write(file, texts[0], error));
    std::atomic<bool> done{false};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        writers.emplace_back([&file, &text, &failures] {
            for (int i = 0; i < 60; ++i) {
                std::string why;
                if (!AtomicFile::write(file, text, why)) {
                    ++failures;
                }
            }
        });
    }
    std::set<std::string> seen;
    std::thread reader([&] {
        while (!done) {
            std::string text;
            std::string why;
            if (AtomicFile::read(file, text, why)) {
                seen.insert(text == texts[0] ? "a" : text == texts[1] ? "b" : "mixed");
            }
        }
    });
    for (std::thread& writer : writers) {
        writer.join();
    }
    done = true;
    reader.join();
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(seen.contains("mixed"));
    EXPECT_TRUE(AtomicFile::leftovers(file).empty());
}

// A save file that is a link is saved through: its target gets the new content, beside itself,
// and the link stays a link. What is not a regular file is never replaced.
TEST(AtomicFileTest, ALinkIsWrittenThroughAndWhatIsNoFileIsNeverReplaced) {
    TempFolder folder;
    std::filesystem::create_directories(folder / "real");
    const auto target = folder / "real" / "data.gd";
    const auto link = folder / "data.gd";
    TempFolder::write(target, "old");
    std::filesystem::create_symlink("real/data.gd", link);
    std::string error;
    ASSERT_TRUE(AtomicFile::write(link, "new", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(TempFolder::read(target), "new");
    EXPECT_EQ(AtomicFile::target(link), target);

    // A link that leads nowhere yet: the file is made where it points.
    std::filesystem::create_symlink("real/preferences.json", folder / "preferences.json");
    ASSERT_TRUE(AtomicFile::write(folder / "preferences.json", "{}", error)) << error;
    EXPECT_EQ(TempFolder::read(folder / "real" / "preferences.json"), "{}");

    std::filesystem::create_directory(folder / "folder.gd");
    ASSERT_EQ(::mkfifo((folder / "fifo.gd").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/null", folder / "null.gd");
    for (const char* name : {"folder.gd", "fifo.gd", "null.gd"}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_FALSE(AtomicFile::write(folder / name, "x", error));
        EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_TRUE(std::filesystem::is_fifo(folder / "fifo.gd"));
}

// Only regular files are read, never blocking and never past the cap; a file that is there but
// cannot be read is told apart from damage (it must be left alone).
TEST(AtomicFileTest, ReadingTellsMissingUnreadableAndDamagedApart) {
    TempFolder folder;
    TempFolder::write(folder / "good.gd", "{}");
    TempFolder::write(folder / "large.gd", std::string(101, 'x'));
    std::filesystem::create_directory(folder / "folder.gd");
    ASSERT_EQ(::mkfifo((folder / "fifo.gd").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", folder / "zero.gd");
    std::filesystem::create_symlink("loop-b.gd", folder / "loop-a.gd");
    std::filesystem::create_symlink("loop-a.gd", folder / "loop-b.gd");
    std::filesystem::create_symlink("nowhere.gd", folder / "dangling.gd");
    using Result = AtomicFile::ReadResult;
    const struct {
        const char* name;
        Result expected;
    } cases[] = {
        {"good.gd", Result::Ok},          {"missing.gd", Result::Missing},
        {"dangling.gd", Result::Missing}, {"large.gd", Result::Damaged},
        {"folder.gd", Result::Damaged},   {"fifo.gd", Result::Damaged},
        {"zero.gd", Result::Damaged},     {"loop-a.gd", Result::Damaged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        std::string error;
        EXPECT_EQ(AtomicFile::load(folder / c.name, text, error, 100), c.expected) << error;
        if (c.expected != Result::Ok) {
            EXPECT_FALSE(error.empty());
        }
    }
    std::string text;
    std::string error;
    ASSERT_EQ(AtomicFile::load(folder / "large.gd", text, error, 101), Result::Ok);
    EXPECT_EQ(text.size(), 101u);

    TempFolder::write(folder / "locked.gd", "{}");
    const Unreadable locked(folder / "locked.gd");
    if (!locked.works()) {
        GTEST_SKIP() << "cannot make a file unreadable here";
    }
    EXPECT_EQ(AtomicFile::load(folder / "locked.gd", text, error), Result::Unreadable);
}

TEST(AtomicFileTest, FilesMovedAsideNeverReplaceOnesMovedAsideBefore) {
    TempFolder folder;
    const auto file = folder / "data.gd";
    for (int i = 1; i <= 3; ++i) {
        TempFolder::write(file, "damage " + std::to_string(i));
        std::string error;
        const auto aside = AtomicFile::moveAside(file, ".corrupt", error);
        ASSERT_TRUE(aside) << error;
        EXPECT_EQ(aside->filename().string(),
                  i == 1 ? "data.gd.corrupt" : "data.gd.corrupt-" + std::to_string(i));
    }
    EXPECT_EQ(TempFolder::read(folder / "data.gd.corrupt"), "damage 1");
    EXPECT_EQ(TempFolder::read(folder / "data.gd.corrupt-2"), "damage 2");
    EXPECT_EQ(TempFolder::read(folder / "data.gd.corrupt-3"), "damage 3");
    EXPECT_FALSE(std::filesystem::exists(file));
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

constexpr platform::WorkQueue::Mode kWriterModes[] = {platform::WorkQueue::Mode::Worker,
                                                      platform::WorkQueue::Mode::Inline};

// Saves come faster than a write with its syncs: the one on disk at the end is the last, whole,
// whether the writer coalesced them or not, and with or without a writer thread.
TEST(PreferenceStoreTest, SavesInQuickSuccessionLeaveTheLastValueOnDiskAtQuit) {
    for (const auto mode : kWriterModes) {
        SCOPED_TRACE(mode == platform::WorkQueue::Mode::Worker ? "worker" : "inline");
        TempFolder folder;
        const auto file = folder / "preferences.json";
        {
            PreferenceStore store(file, mode);
            store.setInt("SelectedPage", 1);
            EXPECT_TRUE(store.save());
            store.setInt("SelectedPage", 2);
            EXPECT_TRUE(store.save());
            for (int page = 3; page <= 40; ++page) {
                store.setInt("SelectedPage", page);
                store.save();
            }
            store.setInt("EnableMusic", 0);  // set, never saved: the quit saves it
        }
        EXPECT_EQ(TempFolder::read(file), "{\"EnableMusic\":0,\"SelectedPage\":40}");
        EXPECT_TRUE(AtomicFile::leftovers(file).empty());
    }
}

// A write that fails on the writer is reported on the main thread and leaves the values unsaved,
// so the next flush tries again instead of losing them.
TEST(PreferenceStoreTest, AFailedBackgroundWriteIsReportedAndTriedAgain) {
    TempFolder folder;
    const auto file = folder / "preferences.json";
    PreferenceStore store(file, platform::WorkQueue::Mode::Worker);
    Log::clear();
    Log::setEcho(false);
    AtomicFile::setInterruption(
        [](AtomicFile::Step step) { return step != AtomicFile::Step::Rename; });
    store.setInt("EnableSFX", 0);
    EXPECT_TRUE(store.save());  // queued
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(loggedWarningContaining("Cannot save the preferences"));
    EXPECT_FALSE(std::filesystem::exists(file));
    AtomicFile::setInterruption(nullptr);
    AtomicFile::removeLeftovers(file);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(PreferenceStore(file).getInt("EnableSFX", 1), 0);
    Log::setEcho(true);
}

// Going to the background may be the last the game hears: what was saved is on disk by the time
// the notice has been handled, and what was set but not saved too.
TEST(PreferenceStoreTest, ThePauseNoticePutsEverythingOnDisk) {
    TempFolder folder;
    platform::EngineConfig config;
    config.dataDir = folder.path();
    platform::Engine engine(config);
    PreferenceStore& store = PreferenceStore::of(engine);
    store.setInt("EnableSFX", 0);
    store.save();
    store.setInt("EnableMusic", 0);
    engine.notifyApplicationPause(true);
    EXPECT_EQ(TempFolder::read(folder / "preferences.json"), "{\"EnableMusic\":0,\"EnableSFX\":0}");
}

}  // namespace
