#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SceneDriver.h"
#include "platform/toolkit/Text.h"
#include "scenes/SceneNames.h"
#include "scenes/UiShowcase.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickersManager.h"

namespace {

// The showcase awards its stickers as a game does, so its popup counts as a game's would: from
// the stickers waiting in the album, up by one as the sticker lands. It keeps that progress of
// its own: the child's stickers stay as they were.
TEST(ShowcaseTest, ThePopupCountsUpFromTheShowcasesOwnProgressAndLeavesTheChildsAlone) {
    {
        SceneDriver child;
        stickers::StickersManager::Instance().IncreaseStickerAmount("house-frog");
    }
    SceneDriver game(1280, 800, /*freshData=*/false);
    game.engine.startScene(scenes::UiShowcase::kName);
    game.frames(1);
    auto* popup = game.engine.findObjectOfType<stickers::StickerRewardPopupAnimationV2>(true);
    ASSERT_NE(popup, nullptr);
    platform::Text& counter = *popup->AlbumNumberText;

    for (const char* counts : {"01", "12"}) {
        int frames = 0;
        while (!popup->object().activeSelf() && frames++ < 60 * 30) {
            game.frames(1);
        }
        ASSERT_TRUE(popup->object().activeSelf());
        EXPECT_EQ(counter.text(), std::string(1, counts[0]));
        while (popup->object().activeSelf() && frames++ < 60 * 30) {
            game.frames(1);
            if (counter.text() != std::string(1, counts[0])) {
                break;
            }
        }
        EXPECT_EQ(counter.text(), std::string(1, counts[1]));
        while (popup->object().activeSelf() && frames++ < 60 * 30) {
            game.frames(1);
        }
    }
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("chase-plane"), 1);
    EXPECT_EQ(stickers::StickersManager::Instance().GetStickerAmount("house-frog"), 0);

    game.engine.loadScene(std::string(scenes::SceneNames::MainMenu));
    game.frames(2);
    auto& child = stickers::StickersManager::Instance();
    EXPECT_EQ(child.GetStickerAmount("house-frog"), 1);
    EXPECT_EQ(child.GetStickerAmount("chase-helicopter"), 0);
    EXPECT_EQ(child.savegameFilepath, game.engine.dataDir() / "data.gd");
    std::filesystem::remove_all(SceneDriver::dataDir());
}

}  // namespace
