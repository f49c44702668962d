#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Toggle.h"
#include "services/PlayerPrefsManager.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"
#include "stickers/StickersManager.h"
#include "ui/Menu.h"

using platform::Engine;
using platform::SceneObject;

namespace {

constexpr float kMenuFrame = 1.0f / 60.0f;

// A settings screen: the two switches bound to a Menu, over the baked assets and a fresh data
// folder.
class MenuTest : public ::testing::Test {
protected:
    // config() is static because it runs here while the fixture's members are still being built.
    // The sticker singleton outlives a single test, so it is reset to keep one test's stickers out
    // of the next.
    MenuTest() : engine(config()) {
        stickers::StickersManager::resetInstance();
        platform::Log::setEcho(false);
        // The scenes are empty: a test only needs the name to become active, not any content.
        engine.scenes().add("SettingsMenu", [](Engine&) {});
        engine.scenes().add("GameSelectionMenu", [](Engine&) {});
        platform::AudioSystem::install(engine, {.openDevice = false, .clock = [] { return 0.0; }});
    }
    // This body runs before the engine member is destroyed, so the singleton goes while the engine
    // still exists. The responder, the log echo and LANGUAGE belong to the whole process and would
    // otherwise leak into later tests.
    ~MenuTest() override {
        platform::ConfirmDialog::clearResponder();
        stickers::StickersManager::resetInstance();
        platform::Log::setEcho(true);
        ::unsetenv("LANGUAGE");
    }
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = PEMMO_BAKED_ASSETS;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep parallel runs apart, and removing the folder first
        // stops settings from an earlier run being read.
        c.dataDir = std::filesystem::path(::testing::TempDir()) / "menu" /
                    std::to_string(::getpid()) / info->name();
        std::filesystem::remove_all(c.dataDir);
        std::filesystem::create_directories(c.dataDir);
        return c;
    }
    // Builds the screen the way a scene does and lets its first frame run.
    ui::Menu& openSettings() {
        // The toggles are separate objects with fixed names, which is also how toggle() finds them
        // later. The frame at the end lets the components start before a test touches them.
        SceneObject& holder = engine.createObject("Menu");
        ui::Menu& menu = holder.addComponent<ui::Menu>();
        for (const char* name : {"SoundOnOff", "MusicOnOff"}) {
            auto& toggle = engine.createObject(name).addComponent<platform::Toggle>();
            const bool music = std::string(name) == "MusicOnOff";
            // The listener ignores the new value and flips the stored setting, so a switch and its
            // setting stay in step only if each change fires exactly once.
            toggle.onValueChanged().addPersistentListener(
                [&menu, music](bool) { music ? menu.ToggleMusic() : menu.ToggleSFX(); });
        }
        engine.step(kMenuFrame);
        return menu;
    }
    // Needs openSettings to have run, because the lookup result is dereferenced directly.
    platform::Toggle& toggle(const char* name) {
        return *engine.find(name)->getComponent<platform::Toggle>();
    }
    // A group the mixer does not know gives -1, which cannot pass for the 0 dB the tests expect.
    float decibels(const char* group) {
        return platform::AudioSystem::of(engine).mixer().getFloat(group).value_or(-1.0f);
    }

    Engine engine;
};

TEST_F(MenuTest, TheSwitchesShowTheStoredSettingsWithoutChangingThem) {
    services::SoundManager::Instance().SetEnableSFX(false);
    openSettings();
    EXPECT_TRUE(toggle("SoundOnOff").isOn());  // on shows the sound as off
    EXPECT_FALSE(toggle("MusicOnOff").isOn());
    // Had showing the stored state fired the listener, ToggleSFX would have turned the sound back
    // on.
    EXPECT_FALSE(services::SoundManager::Instance().EnableSFX());

    toggle("SoundOnOff").setIsOn(false);  // the child presses it
    EXPECT_TRUE(services::SoundManager::Instance().EnableSFX());
    toggle("SoundOnOff").setIsOn(true);  // and again
    EXPECT_FALSE(services::SoundManager::Instance().EnableSFX());
}

TEST_F(MenuTest, TheResetDialogSpeaksTheDevicesLanguage) {
    // Only the Slovenian locale has its own texts here; German gets the same English ones as
    // en_GB.
    const struct {
        const char* language;
        const char* title;
        const char* confirm;
        const char* cancel;
    } cases[] = {{"sl_SI", "Ponastavi igro", "Da", "Prekliči"},
                 {"de_DE", "Reset progress", "OK", "Cancel"},
                 {"en_GB", "Reset progress", "OK", "Cancel"}};
    // The menu is built once, before any language is set, so the texts must be chosen when the
    // dialog is asked for.
    ui::Menu& menu = openSettings();
    for (const auto& c : cases) {
        ::setenv("LANGUAGE", c.language, 1);
        platform::ConfirmDialog::Request asked;
        platform::ConfirmDialog::setResponder([&asked](const platform::ConfirmDialog::Request& r) {
            asked = r;
            // Answering no leaves the progress alone, so each language starts from the same state.
            return false;
        });
        menu.ResetProgress();
        EXPECT_EQ(asked.title, c.title) << c.language;
        EXPECT_EQ(asked.confirmText, c.confirm) << c.language;
        EXPECT_EQ(asked.cancelText, c.cancel) << c.language;
    }
}

TEST_F(MenuTest, CancellingTheResetKeepsEverythingAndConfirmingItStartsAfresh) {
    // This reference is used again after the reset, so the reset has to empty this same instance
    // rather than replace it.
    auto& store = stickers::StickersManager::Instance();
    store.IncreaseStickerAmount("house-frog");
    store.SetStickerGlued("house-frog", true);
    services::PlayerPrefsManager::SetTutorialDoneHouseOpenDoors(true);
    // Both settings start as off, the opposite of their state after a reset, so the later checks
    // can tell that the reset turned them on.
    services::SoundManager::Instance().SetEnableSFX(false);
    services::SoundManager::Instance().SetEnableMusic(false);
    ui::Menu& menu = openSettings();

    platform::ConfirmDialog::setResponder(
        [](const platform::ConfirmDialog::Request&) { return false; });
    menu.ResetProgress();
    EXPECT_EQ(store.GetStickerAmount("house-frog"), 1);
    EXPECT_TRUE(store.IsStickerGlued("house-frog"));
    EXPECT_TRUE(services::PlayerPrefsManager::IsTutorialDoneHouseOpenDoors());
    EXPECT_FALSE(services::SoundManager::Instance().EnableSFX());

    platform::ConfirmDialog::setResponder(
        [](const platform::ConfirmDialog::Request&) { return true; });
    menu.ResetProgress();
    EXPECT_EQ(store.GetStickerAmount("house-frog"), 0);
    EXPECT_FALSE(store.IsStickerGlued("house-frog"));
    EXPECT_FALSE(services::PlayerPrefsManager::IsTutorialDoneHouseOpenDoors());
    // Sound and music are on again: in the settings, in the mixer and on the switches.
    EXPECT_TRUE(services::SoundManager::Instance().EnableSFX());
    EXPECT_TRUE(services::SoundManager::Instance().EnableMusic());
    EXPECT_EQ(decibels("sfx"), 0.0f);
    EXPECT_EQ(decibels("music"), 0.0f);
    EXPECT_FALSE(toggle("SoundOnOff").isOn());
    EXPECT_FALSE(toggle("MusicOnOff").isOn());
    // And the store is on disk once its writer is done: a new run reads the same.
    ASSERT_TRUE(platform::PreferenceStore::of(engine).flush());
    // A second store opened on the same file sees what was written to disk, not what the first one
    // holds in memory. The fallbacks equal the expected values, so a removed key passes as well as
    // a rewritten one.
    platform::PreferenceStore reread(platform::PreferenceStore::of(engine).file());
    EXPECT_EQ(reread.getInt("TutorialHouseOpenDoors", 0), 0);
    EXPECT_EQ(reread.getInt("EnableSFX", 1), 1);
}

TEST_F(MenuTest, LeavingAPausedGameRunsTheGameSelectionAtNormalSpeed) {
    ui::Menu& menu = openSettings();
    // A time scale of zero stands for the paused game, and it must be back at 1 as soon as
    // ExitFromGame returns.
    engine.time().setTimeScale(0.0f);
    menu.ExitFromGame();
    EXPECT_EQ(engine.time().timeScale(), 1.0f);
    // The scene change may take several frames; the limit of 60 allows one second of them and
    // keeps a failed change from looping forever.
    for (int i = 0; i < 60 && engine.activeSceneName() != "GameSelectionMenu"; ++i) {
        engine.step(kMenuFrame);
    }
    EXPECT_EQ(engine.activeSceneName(), "GameSelectionMenu");
}

}  // namespace
