#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/system/ConfirmDialog.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneNames.h"
#include "services/SceneTransitionManager.h"
#include "services/SoundManager.h"
#include "stickers/StickersManager.h"
#include "ui/SlideView.h"

using scenes::SceneNames;
using services::SceneTransitionManager;
using History = std::vector<std::string>;

namespace {

constexpr const char* kLeave = "pause, then home";

class NavigationWalkTest : public ::testing::Test {
protected:
    NavigationWalkTest() { game.engine.startScene(SceneNames::StartUp); }
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    const History& history() { return SceneTransitionManager::Instance().previousStates(); }
    // The centred card's play button, after paging there with the arrow.
    void playCard(const char* card, int pagesOn) {
        for (int i = 0; i < pagesOn; ++i) {
            game.tap("NextPage");
            game.frames(30);
        }
        game.tap("Button", card);
    }

    // Out of a game the way a child goes: the pause button, then home on the pause screen.
    void leaveGame() {
        game.tap("PauseButton");
        // A game may show its pause screen a moment after the press (the Book game: 0.15 s).
        game.frames(12);
        game.tap("Home", "PauseMenu");
    }

    int currentPage() {
        platform::SceneObject* view = game.find("SlideView");
        return view != nullptr ? view->getComponent<ui::SlideView>()->CurrentPage() : -1;
    }

    SceneDriver game;
};

TEST_F(NavigationWalkTest, FromStartUpThroughAnIntroVideoIntoAGameAndBack) {
    game.reach(SceneNames::MainMenu);
    services::SoundManager& sounds = services::SoundManager::Instance();
    ASSERT_NE(sounds.currentMusicClip(), nullptr);
    EXPECT_EQ(sounds.currentMusicClip()->name, "menu-music");
    EXPECT_TRUE(sounds.isMusicPlaying());

    game.tap("Play");
    game.reach(SceneNames::GameSelectionMenu);
    game.tap("Button", "House");
    game.reach(SceneNames::VideoPlaybackScene, 60);
    const auto* player = game.engine.findObjectOfType<platform::VideoPlayer>();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->clipName(), "video-house");
    EXPECT_TRUE(player->isPlaying());
    EXPECT_FALSE(sounds.isMusicPlaying()) << "the video's own sound is heard";

    game.skipVideo();
    game.reach(SceneNames::HouseGame, 3);  // the 4 s video was cut short
    EXPECT_EQ(sounds.currentMusicClip()->name, "house-music");

    leaveGame();
    game.reach(SceneNames::GameSelectionMenu);
    game.tap("Home");
    game.reach(SceneNames::MainMenu);
    EXPECT_EQ(history(), (History{"StartUp", "MainMenu", "GameSelectionMenu", "HouseGame",
                                  "GameSelectionMenu", "MainMenu"}));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

// Every way between the screens, one tap each (and the arrow to the card), from the main menu.
TEST_F(NavigationWalkTest, EveryPathBetweenTheScreensIsOneTap) {
    game.reach(SceneNames::MainMenu);
    const struct {
        const char* button;
        const char* card;  // the play button of this card, paged to first
        int pagesOn;
        std::string_view arrives;
    } walk[] = {
        {"Settings", nullptr, 0, SceneNames::SettingsMenu},
        {"Credits", nullptr, 0, SceneNames::CreditsMenu},
        {"Back", nullptr, 0, SceneNames::MainMenu},  // the credits lead to the main menu
        {"Album", nullptr, 0, SceneNames::Album},
        {"Back", nullptr, 0, SceneNames::MainMenu},
        {"Play", nullptr, 0, SceneNames::GameSelectionMenu},
        {"Album", nullptr, 0, SceneNames::Album},
        {"Back", nullptr, 0, SceneNames::GameSelectionMenu},
        {nullptr, "Car", 1, SceneNames::RoadDrawingGame},
        {kLeave, nullptr, 0, SceneNames::GameSelectionMenu},  // back on the car's page
        {nullptr, "Book", 1, SceneNames::FlyingBookGame},
        {kLeave, nullptr, 0, SceneNames::GameSelectionMenu},
        {nullptr, "Downhill", 1, SceneNames::DownhillDrivingGame},
        {kLeave, nullptr, 0, SceneNames::GameSelectionMenu},
        {nullptr, "Chase", 1, SceneNames::ChasingFlyingObjectsGame},
        {kLeave, nullptr, 0, SceneNames::GameSelectionMenu},
        {"Home", nullptr, 0, SceneNames::MainMenu},
    };
    for (const auto& step : walk) {
        if (step.card != nullptr) {
            playCard(step.card, step.pagesOn);
            game.reach(SceneNames::VideoPlaybackScene, 30);
            game.skipVideo();
        } else if (step.button == kLeave) {
            leaveGame();
        } else {
            game.tap(step.button);
        }
        game.reach(step.arrives, step.card != nullptr ? 3 : 60);
        ASSERT_FALSE(HasFailure()) << "stopped after " << (step.card ? step.card : step.button);
    }
    // Each Back took its screen and the one before off the history and entered that one again.
    EXPECT_EQ(history(), (History{"StartUp", "MainMenu", "SettingsMenu", "CreditsMenu", "MainMenu",
                                  "GameSelectionMenu", "RoadDrawingGame", "GameSelectionMenu",
                                  "FlyingBookGame", "GameSelectionMenu", "DownhillDrivingGame",
                                  "GameSelectionMenu", "ChasingFlyingObjectsGame",
                                  "GameSelectionMenu", "MainMenu"}));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

// Into a game and out again, then the settings: a reset cancelled keeps the album, a reset
// confirmed empties it and starts the game selection at its first page again.
TEST_F(NavigationWalkTest, AGameThenTheSettingsResetCancelledAndConfirmed) {
    auto& album = stickers::StickersManager::Instance();
    album.IncreaseStickerAmount("car-car");
    album.SetStickerGlued("car-car", true);
    game.reach(SceneNames::MainMenu);
    game.tap("Play");
    game.reach(SceneNames::GameSelectionMenu);
    playCard("Car", 1);
    game.reach(SceneNames::VideoPlaybackScene, 30);
    game.skipVideo();
    game.reach(SceneNames::RoadDrawingGame, 3);
    leaveGame();
    game.reach(SceneNames::GameSelectionMenu);
    EXPECT_EQ(currentPage(), 1);  // the car's page again
    game.tap("Home");
    game.reach(SceneNames::MainMenu);
    game.tap("Settings");
    game.reach(SceneNames::SettingsMenu);

    platform::ConfirmDialog::setResponder(
        [](const platform::ConfirmDialog::Request&) { return false; });
    game.tap("Reset");
    EXPECT_EQ(album.GetStickerAmount("car-car"), 1);
    EXPECT_TRUE(album.IsStickerGlued("car-car"));

    platform::ConfirmDialog::setResponder(
        [](const platform::ConfirmDialog::Request&) { return true; });
    game.tap("Reset");
    EXPECT_EQ(album.GetStickerAmount("car-car"), 0);
    EXPECT_FALSE(album.IsStickerGlued("car-car"));

    game.tap("Back");
    game.reach(SceneNames::MainMenu);
    game.tap("Play");
    game.reach(SceneNames::GameSelectionMenu);
    EXPECT_EQ(currentPage(), 0);
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

}  // namespace
