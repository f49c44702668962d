#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "SceneDriver.h"
#include "TestGame.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "scenes/SceneNames.h"
#include "services/GameSounds.h"
#include "stickers/GamesTable.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"

using scenes::SceneNames;

namespace {

class GameKitTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    // A fresh game on the test game's scene (or the one with the ball covered).
    static void start(SceneDriver& game, std::string_view scene = TestGame::kScene) {
        game.engine.scenes().add(std::string(TestGame::kScene),
                                 [](platform::Engine& e) { TestGame::build(e, false); });
        game.engine.scenes().add(std::string(TestGame::kCoveredScene),
                                 [](platform::Engine& e) { TestGame::build(e, true); });
        game.engine.startScene(scene);
        game.frames(3);
    }
    static TestGame& controller(SceneDriver& game) {
        return *game.engine.findObjectOfType<TestGame>();
    }
    static ui::GameScreen& screen(SceneDriver& game) {
        return *game.engine.findObjectOfType<ui::GameScreen>();
    }
    static void tapBall(SceneDriver& game) {
        const platform::Vec3 at = platform::Camera::main(game.engine)->worldToScreenPoint({});
        game.tapAt({at.x, at.y});
    }
};

TEST_F(GameKitTest, ATestGameTapsPausesWinsItsStickerAndGoesHome) {
    SceneDriver game;
    start(game);
    TestGame& test = controller(game);
    auto& album = stickers::StickersManager::Instance();

    tapBall(game);
    EXPECT_EQ(test.taps, 1) << "collider presses need no set-up in the scene";

    // Paused, the pause screen takes every touch and time stands still.
    game.tap("PauseButton");
    EXPECT_EQ(test.pauses, 1);
    EXPECT_TRUE(screen(game).IsPauseMenuShowing());
    EXPECT_EQ(game.engine.time().timeScale(), 0.0f);
    EXPECT_EQ(game.find("PauseButton"), nullptr) << "no pause button over the pause screen";
    tapBall(game);
    EXPECT_EQ(test.taps, 1) << "the pause screen's shade took the press";
    game.tap("Resume");
    EXPECT_FALSE(screen(game).IsPauseMenuShowing());
    EXPECT_EQ(game.engine.time().timeScale(), 1.0f);

    // The application sent to the background pauses through the controller, once.
    game.engine.notifyApplicationPause(true);
    game.frames(1);
    game.engine.notifyApplicationPause(false);
    game.frames(1);
    EXPECT_EQ(test.pauses, 2);
    EXPECT_TRUE(screen(game).IsPauseMenuShowing()) << "coming back does not resume by itself";
    game.tap("Resume");

    // The third tap wins: counted twice and saved before the popup shows; pausing is ignored
    // while it shows; the game goes on once it has hidden.
    tapBall(game);
    tapBall(game);
    EXPECT_EQ(album.GetStickerAmount("chase-helicopter"), 2);
    EXPECT_TRUE(screen(game).IsRewardPopupShowing());
    game.tap("PauseButton");
    EXPECT_FALSE(screen(game).IsPauseMenuShowing());
    for (int i = 0; i < 600 && !test.rewarded; ++i) {
        game.frames(1);
    }
    EXPECT_TRUE(test.rewarded);
    EXPECT_FALSE(screen(game).IsRewardPopupShowing());

    game.tap("PauseButton");
    game.tap("Home", "PauseMenu");
    game.reach(SceneNames::GameSelectionMenu);
    EXPECT_EQ(game.engine.time().timeScale(), 1.0f);
    stickers::StickersManager::resetInstance();
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("chase-helicopter"), 2)
        << "read back from the save file";
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

TEST_F(GameKitTest, AButtonOverAColliderTakesThePress) {
    SceneDriver game;
    start(game, TestGame::kCoveredScene);
    tapBall(game);
    EXPECT_EQ(controller(game).taps, 0);
}

TEST_F(GameKitTest, StickersAreAwardedByTheGamesRules) {
    const struct {
        ui::AwardRule rule;
        int before;
        int after;
        bool popup;
    } cases[] = {
        {ui::AwardRule::OnlyFirstTime, 0, 1, true},
        {ui::AwardRule::OnlyFirstTime, 1, 1, false},
        {ui::AwardRule::DoubleFirstTime, 0, 2, true},
        {ui::AwardRule::DoubleFirstTime, 2, 3, false},
    };
    for (const auto& c : cases) {
        SceneDriver game;
        start(game);
        auto& album = stickers::StickersManager::Instance();
        for (int i = 0; i < c.before; ++i) {
            album.IncreaseStickerAmount("chase-rocket");
        }
        int wentOn = 0;
        const bool shown = screen(game).AwardSticker(*album.GetSticker("chase-rocket"), c.rule,
                                                     [&wentOn] { ++wentOn; });
        EXPECT_EQ(shown, c.popup);
        EXPECT_EQ(album.GetStickerAmount("chase-rocket"), c.after);
        EXPECT_EQ(screen(game).IsRewardPopupShowing(), c.popup);
        EXPECT_EQ(wentOn, c.popup ? 0 : 1) << "without a popup the game goes on at once";
        game.frames(600);
        EXPECT_EQ(wentOn, 1) << "and exactly once";
    }
    // A sticker the catalogue does not know is not counted, and the game goes on.
    SceneDriver game;
    start(game);
    int wentOn = 0;
    EXPECT_FALSE(screen(game).AwardSticker({"chase-nothing", "chase-nothing"},
                                           ui::AwardRule::OnlyFirstTime, [&wentOn] { ++wentOn; }));
    EXPECT_EQ(wentOn, 1);
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("chase-nothing"), 0);
}

// The pause button sits in its corner, clear of the edges, and every button of the pause
// screen is big enough for a small finger: about 2 cm on tablets (16:10 21.7 cm wide, 4:3
// 19.7 cm wide), 1.2 cm on a 19.5:9 phone (14.1 cm wide).
TEST_F(GameKitTest, PauseControlsAreFingerSizedAtEveryScreenShape) {
    const struct {
        int width;
        int height;
        float widthCm;
        float minimumCm;
    } screens[] = {{1280, 800, 21.7f, 1.9f}, {2048, 1536, 19.7f, 1.9f}, {2340, 1080, 14.1f, 1.2f}};
    for (const auto& s : screens) {
        SceneDriver game(s.width, s.height);
        start(game);
        const float minimum = s.minimumCm * static_cast<float>(s.width) / s.widthCm;
        const auto check = [&](const char* name) {
            platform::SceneObject* button = game.find(name);
            ASSERT_NE(button, nullptr) << name;
            const platform::Vec2 size = game.screenSize(*button);
            EXPECT_GE(std::min(size.x, size.y), minimum) << name << " at " << s.width;
            const platform::Vec2 centre = game.centreOf(*button);
            const float half = std::max(size.x, size.y) * 0.5f;
            EXPECT_GE(std::min(centre.x - half, centre.y - half), 0.1f * half) << name;
            EXPECT_LE(centre.x + half, static_cast<float>(s.width) - 0.1f * half) << name;
            EXPECT_LE(centre.y + half, static_cast<float>(s.height)) << name;
        };
        check("PauseButton");
        game.tap("PauseButton");
        game.frames(30);  // the panel has popped up
        check("Resume");
        check("Home");
    }
}

}  // namespace

namespace {

// Every name the games table gives is something the build made, so a typo shows here and not
// as a blank card or a silent game.
TEST(GamesTableTest, EveryEntryNamesARegisteredSceneAndBakedAssets) {
    SceneDriver game;
    std::string error;
    const auto sounds = services::GameSounds::load(game.engine.assets(), error);
    ASSERT_TRUE(sounds) << error;
    auto& atlases = platform::Atlases::of(game.engine);
    std::set<stickers::Minigame> seen;
    for (const stickers::GamesTable::Entry& entry : stickers::GamesTable::kGames) {
        SCOPED_TRACE(std::string(entry.name));
        EXPECT_TRUE(seen.insert(entry.game).second) << "listed twice";
        EXPECT_TRUE(game.engine.scenes().contains(entry.scene));
        EXPECT_TRUE(game.engine.assets().find(platform::AssetKind::Video, entry.introVideo));
        EXPECT_TRUE(game.engine.assets().find(platform::AssetKind::Video, entry.preview));
        EXPECT_TRUE(
            std::any_of(sounds->music.begin(), sounds->music.end(),
                        [&](const services::SoundClip& c) { return c.name == entry.music; }));
        EXPECT_NE(atlases.sprite("menu", entry.cardFrame), nullptr);
        const stickers::Sticker* poster =
            stickers::StickersManager::Instance().GetSticker(entry.poster);
        ASSERT_NE(poster, nullptr);
        EXPECT_TRUE(poster->name.starts_with(stickers::lowercaseName(entry.game)))
            << "the poster is one of the game's own stickers";
    }
    EXPECT_EQ(seen.size(), 5u);
}

}  // namespace
