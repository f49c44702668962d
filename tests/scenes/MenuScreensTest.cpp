#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneDriver.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/Fonts.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/Toggle.h"
#include "scenes/SceneNames.h"
#include "services/SoundManager.h"
#include "services/SpriteAnimator.h"
#include "ui/HeroMoments.h"
#include "ui/TapWiggle.h"

using scenes::SceneNames;

namespace {

class MenuScreensTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers
};

// A small child's finger hits a button of about 2 cm reliably; on the screen of a 10-inch
// tablet (16:10, 21.7 cm wide) and a 9.7-inch one (4:3, 19.7 cm wide) no button is smaller.
TEST_F(MenuScreensTest, EveryButtonIsAtLeastAFingerWide) {
    const struct {
        int width;
        int height;
        float widthCm;
    } tablets[] = {{1280, 800, 21.7f}, {2048, 1536, 19.7f}};
    const std::string_view screens[] = {SceneNames::MainMenu, SceneNames::GameSelectionMenu,
                                        SceneNames::SettingsMenu, SceneNames::CreditsMenu};
    for (const auto& tablet : tablets) {
        const float minimum = 1.9f * static_cast<float>(tablet.width) / tablet.widthCm;
        for (const std::string_view screen : screens) {
            SceneDriver game(tablet.width, tablet.height);
            game.engine.startScene(screen);
            game.frames(3);
            int buttons = 0;
            const auto check = [&](const platform::Component& control) {
                if (!control.object().activeInHierarchy()) {
                    return;
                }
                ++buttons;
                const platform::Vec2 size = game.screenSize(control.object());
                EXPECT_GE(std::min(size.x, size.y), minimum)
                    << control.object().name() << " on " << screen << " at " << tablet.width << "x"
                    << tablet.height;
            };
            for (const auto* b : game.engine.findObjectsOfType<platform::Button>()) {
                check(*b);
            }
            for (const auto* t : game.engine.findObjectsOfType<platform::Toggle>()) {
                check(*t);
            }
            EXPECT_GT(buttons, 0) << screen;
        }
    }
}

TEST_F(MenuScreensTest, TheSettingsShowTheStoredSwitchesAndATapChangesThem) {
    {
        SceneDriver setUp;
        services::SoundManager::Instance().SetEnableSFX(false);
    }
    SceneDriver game(1280, 800, /*freshData=*/false);
    game.engine.startScene(SceneNames::SettingsMenu);
    game.frames(3);
    auto* sound = game.find("SoundOnOff")->getComponent<platform::Toggle>();
    auto* music = game.find("MusicOnOff")->getComponent<platform::Toggle>();
    EXPECT_TRUE(sound->isOn());  // on shows the sound as off
    EXPECT_FALSE(music->isOn());
    EXPECT_FALSE(services::SoundManager::Instance().EnableSFX());

    game.tap("SoundOnOff");
    EXPECT_FALSE(sound->isOn());
    EXPECT_TRUE(services::SoundManager::Instance().EnableSFX());
    game.tap("MusicOnOff");
    EXPECT_TRUE(music->isOn());
    EXPECT_FALSE(services::SoundManager::Instance().EnableMusic());
}

// The credits name the font; it must be the one the words are drawn in, baked with its licence.
TEST_F(MenuScreensTest, TheCreditsAreWrittenInTheBakedAndikaWithItsLicenceBeside) {
    SceneDriver game;
    platform::Renderer::of(game.engine);
    game.engine.startScene(SceneNames::CreditsMenu);
    game.frames(3);
    EXPECT_EQ(platform::Fonts::of(game.engine).familyName(), "Andika");
    const auto font = game.engine.assets().find(platform::AssetKind::Font, "Andika");
    ASSERT_TRUE(font);
    std::ifstream licence(font->parent_path() / "Andika-LICENSE.txt");
    const std::string text((std::istreambuf_iterator<char>(licence)), {});
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE Version 1.1"), std::string::npos);
}

// How far two pictures of the same frame lie apart: the largest difference of a channel,
// counted as much as the pixel shows (each page has a palette of its own); -1 when their frames
// or stored parts differ.
int pictureDistance(const platform::Sprite& a, const platform::Sprite& b) {
    if (a.trimmedRect() != b.trimmedRect() || a.width != b.width || a.height != b.height ||
        a.mirrored != b.mirrored || a.pivot != b.pivot) {
        return -1;
    }
    float worst = 0.0f;
    for (int y = 0; y < a.storedHeight(); ++y) {
        for (int x = 0; x < a.storedWidth(); ++x) {
            const platform::Color p = a.texture->pixel(a.x + x, a.y + y);
            const platform::Color q = b.texture->pixel(b.x + x, b.y + y);
            const float shows = std::max(p.a, q.a);
            worst = std::max({worst, std::abs(p.a - q.a), shows * std::abs(p.r - q.r),
                              shows * std::abs(p.g - q.g), shows * std::abs(p.b - q.b)});
        }
    }
    return static_cast<int>(std::lround(worst * 255.0f));
}

// He pulls up his trousers once, a moment into the menu; their atlas is held while that plays
// and given back after, with him standing on the same picture from the idle atlas. The menu's
// moments after it never wait for a decode.
TEST_F(MenuScreensTest, TheHeroPullsUpHisTrousersOnceAndTheirAtlasGoesAfter) {
    SceneDriver game;
    auto& atlases = platform::Atlases::of(game.engine);
    game.engine.startScene(SceneNames::StartUp);
    game.reach(SceneNames::MainMenu);
    const std::size_t onTheSpot = atlases.decodesOnTheSpot();
    auto* hero = game.find("Pemmo")->getComponent<services::SpriteAnimator>();
    auto* picture = game.find("Pemmo")->getComponent<platform::SpriteRenderer>();
    while (!hero->IsPlaying()) {
        ASSERT_TRUE(atlases.isLoaded("pemmo-trousers")) << "his first picture";
        game.frames(1);
    }
    EXPECT_EQ(hero->CurrentAnimationName(), "pemmo-trousers");
    const std::weak_ptr<const platform::SpriteAtlas> trousers = atlases.find("pemmo-trousers");
    while (hero->IsPlaying()) {
        ASSERT_TRUE(atlases.isLoaded("pemmo-trousers")) << "while it plays";
        game.frames(1);
    }
    EXPECT_TRUE(trousers.expired());
    const std::shared_ptr<const platform::Sprite> standing = picture->sprite();
    game.frames(60 * 20);  // blinks and looks
    EXPECT_EQ(atlases.decodesOnTheSpot(), onTheSpot);
    EXPECT_FALSE(atlases.isLoaded("pemmo-trousers"));

    // Decoded again here only to compare.
    const auto again = atlases.find("pemmo-trousers");
    ASSERT_TRUE(again);
    const auto rest = atlases.sprite(ui::HeroMoments::kIdleAtlas, "rest-1");
    ASSERT_TRUE(rest);
    const int distance = pictureDistance(*rest, *again->frame(again->spriteCount()));
    EXPECT_GE(distance, 0) << "the same frame";
    EXPECT_LE(distance, 40) << "he stands as the animation ended, within the pages' palettes";
    EXPECT_EQ(standing, rest);
}

}  // namespace

namespace {

// The start-up screen asks for nothing of the main menu's before its first frame is shown (that
// frame's set-up has the cores to itself), then has the menu's pictures decoded away from its
// frames and its music opened, so the menu is built without decoding any picture.
TEST_F(MenuScreensTest, TheStartUpScreenGetsTheMenusPicturesReadyBeforeTheMenuOpens) {
    const std::vector<std::string> menuAtlases{"menu", "pemmo-trousers", "pemmo-menu", "ui-kit"};
    SceneDriver game;
    game.engine.startScene(SceneNames::StartUp);
    auto& atlases = platform::Atlases::of(game.engine);
    auto& audio = platform::AudioSystem::of(game.engine);
    game.frames(1);
    for (const std::string& atlas : menuAtlases) {
        EXPECT_FALSE(atlases.isPrefetched(atlas) || atlases.isLoaded(atlas)) << atlas;
    }
    EXPECT_FALSE(audio.isPrepared("menu-music"));
    game.frames(1);
    for (const std::string& atlas : menuAtlases) {
        EXPECT_TRUE(atlases.isPrefetched(atlas)) << atlas;
        EXPECT_FALSE(atlases.isLoaded(atlas)) << atlas;  // not before the menu asks
    }
    EXPECT_TRUE(audio.isPrepared("menu-music")) << "opened, ready to stream";
    const std::size_t onTheSpot = atlases.decodesOnTheSpot();
    game.reach(SceneNames::MainMenu);
    for (const std::string& atlas : menuAtlases) {
        EXPECT_TRUE(atlases.isLoaded(atlas)) << atlas;
    }
    EXPECT_EQ(atlases.decodesOnTheSpot(), onTheSpot);
    EXPECT_EQ(atlases.prefetchedCount(), 0u);
}

}  // namespace

namespace {

platform::Vec2 onScreen(SceneDriver& game, const platform::SceneObject& o) {
    return platform::Camera::main(game.engine)->worldToScreenPoint(o.transform().position()).xy();
}

// Moments of life: the hero cheers when tapped and rests again on his calm stand; the sun
// wiggles and chimes, then rests exactly as it was.
TEST_F(MenuScreensTest, TheHeroCheersAndTheSunWigglesWhenTappedAndBothRestAgain) {
    float loudest = 0.0f;
    SceneDriver game;
    platform::AudioSystem::install(game.engine,
                                   {.openDevice = false,
                                    .clock = {},
                                    .record = [&loudest](const float* samples, std::size_t frames) {
                                        for (std::size_t i = 0; i < 2 * frames; ++i) {
                                            loudest = std::max(loudest, std::abs(samples[i]));
                                        }
                                    }});
    services::SoundManager::Instance().SetEnableMusic(false);  // only the effects are heard
    game.engine.startScene(SceneNames::MainMenu);
    game.frames(200);  // the trousers moment is over
    platform::SceneObject* hero = game.find("Pemmo");
    auto* animator = hero->getComponent<services::SpriteAnimator>();
    const auto rest =
        platform::Atlases::of(game.engine).sprite(ui::HeroMoments::kIdleAtlas, "rest-1");
    ASSERT_TRUE(rest);

    loudest = 0.0f;
    game.tapAt(onScreen(game, *hero));
    EXPECT_EQ(animator->CurrentAnimationName(), "cheer");
    game.frames(30);
    EXPECT_GT(loudest, 0.05f) << "his cry of joy";
    game.frames(120);
    EXPECT_NE(animator->CurrentAnimationName(), "cheer");
    EXPECT_EQ(hero->getComponent<platform::SpriteRenderer>()->sprite(), rest);

    platform::SceneObject* sun = game.find("Sun");
    const platform::Vec3 angles = sun->transform().localEulerAngles();
    const platform::Vec3 scale = sun->transform().localScale();
    loudest = 0.0f;
    game.tapAt(onScreen(game, *sun));
    EXPECT_TRUE(sun->getComponent<ui::TapWiggle>()->isWiggling());
    game.frames(10);
    EXPECT_NE(sun->transform().localEulerAngles(), angles);
    EXPECT_GT(loudest, 0.05f) << "the sun's chime";
    game.frames(60);
    EXPECT_FALSE(sun->getComponent<ui::TapWiggle>()->isWiggling());
    EXPECT_EQ(sun->transform().localEulerAngles(), angles);
    EXPECT_EQ(sun->transform().localScale(), scale);
}

// Between his moments nothing on the main menu changes, so an untouched window draws nothing
// new; the moments come back every few seconds.
TEST_F(MenuScreensTest, TheMainMenuIsStillBetweenTheHerosMoments) {
    SceneDriver game;
    platform::Renderer& renderer = platform::Renderer::of(game.engine);
    game.engine.startScene(SceneNames::MainMenu);
    game.frames(200);  // the trousers moment is over
    platform::DrawList last = renderer.drawList();
    int changed = 0;
    int still = 0;
    int longestStill = 0;
    int moments = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        game.frames(1);
        if (renderer.drawList() == last) {
            longestStill = std::max(longestStill, ++still);
            continue;
        }
        moments += still > 30 ? 1 : 0;
        still = 0;
        ++changed;
        last = renderer.drawList();
    }
    EXPECT_GE(moments, 3) << "a blink or a look every few seconds";
    EXPECT_GE(longestStill, 60 * 3);
    EXPECT_LT(changed, 60 * 20 / 4) << "frames that drew something new";
}

}  // namespace
