#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/system/UrlOpener.h"
#include "platform/toolkit/Text.h"
#include "scenes/SceneNames.h"
#include "services/LogViewerOverlay.h"
#include "stickers/StickersManager.h"
#include "ui/ParentCheck.h"

using scenes::SceneNames;

namespace {

// What a child does with the screen, and what a grown-up does: fingers put down apart, held
// for a while (each drifting sideways a little every frame), then lifted.
struct Gesture {
    const char* what;
    int fingers;
    int frames;
    float driftPerFrame;
};

void perform(SceneDriver& game, const Gesture& g) {
    std::vector<platform::Vec2> at;
    for (int f = 0; f < g.fingers; ++f) {
        at.push_back(
            {400.0f + 220.0f * static_cast<float>(f), 300.0f + 60.0f * static_cast<float>(f)});
        game.engine.input().queue({platform::PointerPhase::Down, f, at.back()});
    }
    for (int frame = 0; frame < g.frames; ++frame) {
        for (int f = 0; f < g.fingers; ++f) {
            at[static_cast<std::size_t>(f)].x += g.driftPerFrame;
            game.engine.input().queue(
                {platform::PointerPhase::Move, f, at[static_cast<std::size_t>(f)]});
        }
        game.frames(1);
    }
    for (int f = 0; f < g.fingers; ++f) {
        game.engine.input().queue({platform::PointerPhase::Up, f, at[static_cast<std::size_t>(f)]});
    }
    game.frames(2);
}

class ParentCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::UrlOpener::setLauncher([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        stickers::StickersManager::Instance().IncreaseStickerAmount("house-frog");
        // Through the main menu, so the settings' way back leads somewhere.
        game.engine.startScene(SceneNames::MainMenu);
        game.frames(5);
        game.tap("Settings");
        game.reach(SceneNames::SettingsMenu);
    }
    void TearDown() override { platform::UrlOpener::resetLauncher(); }

    ui::ParentCheck* check() {
        platform::SceneObject* o = game.find("ParentCheck");
        return o != nullptr ? o->getComponent<ui::ParentCheck>() : nullptr;
    }
    bool logShown() {
        auto* viewer = game.engine.findObjectOfType<services::LogViewerOverlay>();
        return viewer != nullptr && viewer->IsShown();
    }

    SceneDriver game;
    std::vector<std::string> opened;
};

// Each of the grown-ups' buttons asks first; nothing a small child does by chance gets past the
// check, and a grown-up's two still fingers do within the hold, after which the answer acts.
TEST_F(ParentCheckTest, OnlyTwoFingersHeldStillPassAndThenTheAnswerActs) {
    const Gesture childish[] = {
        {"a tap", 1, 6, 0.0f},
        {"one finger held long", 1, 240, 0.0f},
        {"two fingers lifted too soon", 2, 100, 0.0f},
        {"two fingers rubbing about", 2, 240, 3.0f},
    };
    const struct {
        const char* button;
        std::function<bool()> acted;
    } buttons[] = {
        {"Reset",
         [] { return stickers::StickersManager::Instance().GetStickerAmount("house-frog") == 0; }},
        {"Privacy",
         [this] { return opened == std::vector<std::string>{"https://pemmo.example/privacy"}; }},
        {"Log", [this] { return logShown(); }},
    };
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.button);
        game.tap(b.button);
        ASSERT_NE(check(), nullptr);
        for (const Gesture& g : childish) {
            perform(game, g);
            ASSERT_NE(check(), nullptr) << g.what;
            EXPECT_FALSE(check()->passed()) << g.what;
            EXPECT_FALSE(game.find("Confirm", "ParentCheck")->activeSelf()) << g.what;
        }
        EXPECT_FALSE(b.acted());

        // Under two seconds and a frame of stillness, with a finger's tremble.
        perform(game, {"a grown-up's hold", 2, 122, 0.2f});
        ASSERT_TRUE(check()->passed());
        game.tap("Confirm", "ParentCheck");
        game.frames(2);
        EXPECT_EQ(check(), nullptr);
        EXPECT_TRUE(b.acted());
        if (logShown()) {
            game.engine.findObjectOfType<services::LogViewerOverlay>()->Hide();
        }
    }
    EXPECT_EQ(game.engine.activeSceneName(), SceneNames::SettingsMenu);
}

// While the check is open the screen below takes no touch; cancelling, before or after the
// hold, leaves everything as it was.
TEST_F(ParentCheckTest, CancellingLeavesEverythingAndTheScreenBelowWaits) {
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "after the hold" : "before the hold");
        game.tap("Reset");
        ASSERT_NE(check(), nullptr);
        game.tap("Back");  // the settings' own way back, under the shade
        game.frames(40);
        EXPECT_EQ(game.engine.activeSceneName(), SceneNames::SettingsMenu);
        if (held) {
            perform(game, {"a grown-up's hold", 2, 130, 0.0f});
            ASSERT_TRUE(check()->passed());
        }
        game.tap("Cancel", "ParentCheck");
        game.frames(2);
        EXPECT_EQ(check(), nullptr);
        EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("house-frog"), 1);
    }
    game.tap("Back");
    game.reach(SceneNames::MainMenu);
}

// The question reads in the device's language, English for every language but Slovenian: its
// title, the check's line, then the message, and both answers under their buttons.
TEST_F(ParentCheckTest, TheQuestionReadsInTheDevicesLanguage) {
    const char* const before = std::getenv("LANGUAGE");
    const std::string kept = before != nullptr ? before : "";
    const struct {
        const char* language;
        const char* title;
        const char* line;
        const char* message;
        const char* confirm;
        const char* cancel;
    } cases[] = {
        {"sl_SI", "Ponastavi igro", "Odrasli: držite dva prsta mirno na zaslonu",
         "Ali ste prepričani da želite ponastaviti igro?", "Da", "Prekliči"},
        {"fr_FR", "Reset progress", "Grown-ups: hold two fingers still on the screen",
         "Are you sure you want to reset progress?", "OK", "Cancel"},
    };
    const auto words = [this](const char* name, const char* parent) {
        platform::SceneObject* o = game.find(name, parent);
        const auto* t = o != nullptr ? o->getComponentInChildren<platform::Text>() : nullptr;
        return t != nullptr ? t->text() : std::string("(none)");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ::setenv("LANGUAGE", c.language, 1);
        game.tap("Reset");
        ASSERT_NE(check(), nullptr);
        EXPECT_EQ(words("Title", "ParentCheck"), c.title);
        EXPECT_EQ(words("Line", "ParentCheck"), c.line);
        EXPECT_EQ(words("Cancel", "ParentCheck"), c.cancel);
        perform(game, {"a grown-up's hold", 2, 130, 0.0f});
        EXPECT_EQ(words("Line", "ParentCheck"), c.message);
        EXPECT_EQ(words("Confirm", "ParentCheck"), c.confirm);
        game.tap("Cancel", "ParentCheck");
        game.frames(2);
    }
    if (before != nullptr) {
        ::setenv("LANGUAGE", kept.c_str(), 1);
    } else {
        ::unsetenv("LANGUAGE");
    }
}

}  // namespace
