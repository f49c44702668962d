/*
 * Drives the game selection screen as a player would: a SceneDriver starts the scene, synthetic
 * touches go into the engine's input queue, and stepped frames let the screen react before
 * anything is checked. The helpers look scene objects up by name at each call, so they need open()
 * to have run first and give current objects after a reopening. Reopening with freshData false
 * keeps what an earlier run saved, which is how the tests on the stored page, the badge and the
 * won stickers carry state from one run to the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "SceneDriver.h"
#include "platform/Random.h"
#include "platform/animation/AnimationController.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RawImage.h"
#include "platform/toolkit/Text.h"
#include "platform/video/VideoPlayer.h"
#include "scenes/SceneNames.h"
#include "services/PreferenceKeys.h"
#include "stickers/StickersManager.h"
#include "ui/SlideView.h"

using platform::Vec2;
using scenes::SceneNames;

namespace {

// The position in this list is the page number, and the text is the scene name of that page's
// card, so page 2 is looked up as "Book". The helpers index it directly, so the order must match
// the cards on the screen.
constexpr const char* kCards[] = {"House", "Car", "Book", "Downhill", "Chase"};
// The cards are drawn at half size on a canvas at 1 pixel a unit (1280 × 800).
constexpr float kPixelsPerCardUnit = 0.5f;

class GameSelectionTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    // Opens the screen (again) in a new run of the game and waits for its fade-in, which
    // holds back touches.
    void open(int width = 1280, int height = 800, bool freshData = true, int settle = 40) {
        // The old driver is destroyed before the new one is built. Assigning alone would construct
        // the second engine while the first was still alive.
        game.reset();
        game = std::make_unique<SceneDriver>(width, height, freshData);
        game->engine.startScene(SceneNames::GameSelectionMenu);
        game->frames(settle);
    }
    // Not to be kept across open(): the reference points into the driver that the next open()
    // destroys.
    ui::SlideView& slides() { return *game->find("SlideView")->getComponent<ui::SlideView>(); }
    // Page n rests at -n times the page width, so at 1280 × 800, with 900 + 180 units a page, page
    // 2 rests at -2160.
    float contentX() { return slides().content()->transform().localPosition().x; }
    // The enlargement is on the card's "Front" child, so that is the object to measure.
    float cardScale(int page) {
        return game->find("Front", kCards[page])->transform().localScale().x;
    }
    platform::VideoPlayer& video(int page) {
        return *game->find("Preview", kCards[page])->getComponent<platform::VideoPlayer>();
    }
    // A finger on the middle of the centred card moves the cards by `pages` (negative: towards
    // the later pages) and lifts, or stays down with `hold`.
    void drag(float pages, bool hold = false) {
        const Vec2 from = game->centreOf(*game->find("Frame", kCards[slides().CurrentPage()]));
        auto& input = game->engine.input();
        // Each phase gets a frame of its own, so the screen sees the press before the movement.
        input.queue({platform::PointerPhase::Down, 0, from});
        game->frames(1);
        // Past the drag threshold first: the cards follow the finger from there on.
        const float start = pages < 0 ? -12.0f : 12.0f;
        input.queue({platform::PointerPhase::Move, 0, {from.x + start, from.y}});
        game->frames(1);
        // Turns pages into finger pixels: half a page is 0.5 * 1080 * 0.5 = 270 pixels. The factor
        // fits the 1280 × 800 canvas, so drags are meant for that size.
        const float dx = pages * slides().pageWidthTotal() * kPixelsPerCardUnit;
        for (int i = 1; i <= 4; ++i) {
            input.queue({platform::PointerPhase::Move, 0, {from.x + start + dx * i / 4, from.y}});
            game->frames(1);
        }
        if (!hold) {
            // Lifts exactly where the last move ended, so the release adds no travel. With `hold`
            // the caller has to queue this lift.
            input.queue({platform::PointerPhase::Up, 0, {from.x + start + dx, from.y}});
            game->frames(30);  // the 0.33 s snap
        }
    }

    std::unique_ptr<SceneDriver> game;
};

TEST_F(GameSelectionTest, ADragSnapsByItsLengthAndStopsAtTheEnds) {
    const struct {
        int from;
        float pages;
        int lands;
    } cases[] = {
        {0, -0.19f, 0}, {0, -0.21f, 1}, {0, -1.6f, 2},  // a fifth of a page moves one; more rounds
        {2, 0.21f, 1},  {2, 0.19f, 2},  {3, 1.6f, 1},   // and the same the other way
        {0, 0.5f, 0},   {4, -0.5f, 4},                  // past the ends it springs back
    };
    for (const auto& c : cases) {
        open();
        slides().GoToPage(c.from, false, true);
        drag(c.pages);
        EXPECT_EQ(slides().CurrentPage(), c.lands) << c.from << " by " << c.pages;
        EXPECT_NEAR(contentX(), -1080.0f * static_cast<float>(c.lands), 0.5f);
        EXPECT_FALSE(slides().wasDragging());
        // The default of -1 is no page, so a value that was never stored fails even in the cases
        // that land on page 0.
        const auto store = platform::PreferenceStore::of(game->engine)
                               .getInt(services::PreferenceKeys::GameSelectionLastPage, -1);
        EXPECT_EQ(store, c.lands);
    }
}

TEST_F(GameSelectionTest, ATapPagesToASideCardButNotAfterADrag) {
    open();
    // The side card's inner part, clear of the page arrow over its outer edge.
    const Vec2 neighbour = game->centreOf(*game->find("Frame", "Car")) - Vec2{150, 0};
    const Vec2 centre = game->centreOf(*game->find("Frame", "House"));
    // Forgets the messages logged while the screen opened, so the checks below see just those
    // caused by the touches.
    platform::Log::clear();
    game->tapAt(centre);
    game->frames(30);
    EXPECT_EQ(slides().CurrentPage(), 0);
    EXPECT_FALSE(platform::Log::contains(platform::LogLevel::Info, "Page changed:0"));

    // Pressed on the neighbour, moved a little (too little to page) and let go there.
    auto& input = game->engine.input();
    input.queue({platform::PointerPhase::Down, 0, neighbour});
    game->frames(1);
    // 40 pixels are about 0.07 of a 540-pixel page: past the 12 pixels that drag() uses to start a
    // drag, yet well under the fifth that turns a page.
    input.queue({platform::PointerPhase::Move, 0, {neighbour.x - 40, neighbour.y}});
    game->frames(1);
    // The finger comes back to where it went down, so its end points look like a tap's and just
    // the movement between them tells the two apart.
    input.queue({platform::PointerPhase::Up, 0, neighbour});
    game->frames(30);
    EXPECT_EQ(slides().CurrentPage(), 0);
    EXPECT_FALSE(platform::Log::contains(platform::LogLevel::Info, "Page changed:1"))
        << "the lift that ended the drag was taken for a tap";

    // The same spot, tapped without moving, does turn the page, which shows that the earlier lift
    // was ignored because of the drag and not because of its place.
    game->tapAt(neighbour);
    game->frames(30);
    EXPECT_EQ(slides().CurrentPage(), 1);
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Info, "Page changed:1"));
    EXPECT_NEAR(contentX(), -1080.0f, 0.5f);
}

TEST_F(GameSelectionTest, TheCentredCardIsEnlargedAndItsVideoPlays) {
    open();
    game->frames(10);
    // Page 0 is in the middle and has the full scale; page 2 is two pages away and has the small
    // one.
    EXPECT_FLOAT_EQ(cardScale(0), 1.3f);
    EXPECT_FLOAT_EQ(cardScale(2), 0.86f);
    EXPECT_TRUE(video(0).object().activeSelf());
    EXPECT_TRUE(video(0).isPlaying());
    EXPECT_FALSE(video(1).object().activeSelf());
    const auto* button = game->find("Button", "House");
    EXPECT_TRUE(button->getComponent<platform::AnimationController>()->getBool("playAnimation"));
    const auto* image = video(0).object().getComponent<platform::RawImage>();
    ASSERT_NE(image->texture(), nullptr);
    EXPECT_EQ(image->texture(), video(0).frame().picture);  // the player's picture, not a copy
    slides().ClearVideoTextures();  // a restarted preview must not flash its old picture
    EXPECT_EQ(image->texture(), nullptr);

    // Held halfway between two cards, both are small and every video waits.
    drag(-0.5f, true);
    EXPECT_NEAR(contentX(), -540.0f, 0.5f);
    // The scale does not grow evenly with nearness: halfway it is 0.022 above the small 0.86, a
    // twentieth of the 0.44 between small and large, where an even growth would give 1.08.
    EXPECT_NEAR(cardScale(0), 0.882f, 0.001f);
    EXPECT_NEAR(cardScale(1), 0.882f, 0.001f);
    EXPECT_FALSE(video(0).isPlaying());
    EXPECT_FALSE(button->getComponent<platform::AnimationController>()->getBool("playAnimation"));

    // Pointer 0 is still down from the held drag, so the lift has to carry the same pointer
    // number.
    game->engine.input().queue({platform::PointerPhase::Up, 0, {0, 0}});
    game->frames(30);
    EXPECT_EQ(slides().CurrentPage(), 1);  // exact halves go to the even page, but b = 0.5 > 0.2
    EXPECT_FLOAT_EQ(cardScale(1), 1.3f);
    EXPECT_TRUE(video(1).isPlaying());
    EXPECT_FALSE(video(0).object().activeSelf());
}

TEST_F(GameSelectionTest, NarrowScreensHaveNarrowerGaps) {
    // The two 4:3 screens get 140 units between cards and the 16:10 one 180, so pages are 1040 or
    // 1080 units wide.
    for (const auto& [width, height, spacing] :
         {std::tuple{1024, 768, 140.0f}, {1280, 800, 180.0f}, {2048, 1536, 140.0f}}) {
        open(width, height);
        EXPECT_FLOAT_EQ(slides().pageSpacing, spacing) << width << "x" << height;
        EXPECT_FLOAT_EQ(slides().pageWidthTotal(), 900.0f + spacing);
        auto* grid = slides().content()->object().getComponent<platform::GridLayoutGroup>();
        // The grid places the cards while the slide view works out where to stop, so both need the
        // same gap; otherwise later pages would drift off the middle.
        EXPECT_FLOAT_EQ(grid->spacingX, spacing);
        slides().GoToPage(2, false, false);
        // Read before any frame has run, so the jump itself must have moved the content. The
        // scales are checked after two more frames.
        EXPECT_FLOAT_EQ(contentX(), -2.0f * (900.0f + spacing));
        game->frames(2);
        EXPECT_FLOAT_EQ(cardScale(2), 1.3f) << "page 2's card sits in the middle";
    }
}

TEST_F(GameSelectionTest, TheLastPageIsShownAgainOnTheNextVisitAndRun) {
    open();
    for (int i = 0; i < 3; ++i) {
        game->tap("NextPage");
        game->frames(30);
    }
    ASSERT_EQ(slides().CurrentPage(), 3);
    game->tap("Home");
    game->reach(SceneNames::MainMenu);
    game->tap("Play");
    // Steps frame by frame and stops on arrival, with a limit of 60, so that the position can be
    // read before a slide from page 0 would have had time to finish.
    for (int i = 0; i < 60 && game->engine.activeSceneName() != SceneNames::GameSelectionMenu;
         ++i) {
        game->frames(1);
    }
    ASSERT_EQ(game->engine.activeSceneName(), SceneNames::GameSelectionMenu);
    game->frames(1);
    EXPECT_EQ(slides().CurrentPage(), 3);
    EXPECT_FLOAT_EQ(contentX(), -3240.0f) << "shown at once, without a slide";

    // Two frames are far fewer than the 30 that a snap is given elsewhere, so a slide to page 3
    // would still be caught under way.
    open(1280, 800, /*freshData=*/false, /*settle=*/2);  // the game started again
    EXPECT_EQ(slides().CurrentPage(), 3);
    EXPECT_FLOAT_EQ(contentX(), -3240.0f);
}

TEST_F(GameSelectionTest, AStoredPageOutsideTheCardsIsHeldToThem) {
    // With five cards the pages run from 0 to 4, so a stored 9 is shown as 4 and -1 as 0.
    for (const auto& [stored, shown] : {std::pair{9, 4}, {-1, 0}}) {
        open();
        auto& store = platform::PreferenceStore::of(game->engine);
        store.setInt(services::PreferenceKeys::GameSelectionLastPage, stored);
        // Written out here because the next open() destroys this engine and starts another on the
        // same data.
        store.save();
        open(1280, 800, false);
        EXPECT_EQ(slides().CurrentPage(), shown) << stored;
    }
}

TEST_F(GameSelectionTest, TheAlbumBadgeCountsStickersWaitingToBeGlued) {
    // The badge shows earned minus glued, so 5 and 2 give "3". When nothing is left to glue, as
    // with 4 and 4, it is hidden and does not show a zero.
    const struct {
        int earned;
        int glued;
        std::optional<std::string> badge;
    } cases[] = {{0, 0, std::nullopt}, {3, 0, "3"}, {4, 4, std::nullopt}, {5, 2, "3"}};
    for (const auto& c : cases) {
        {
            // The inner block ends this driver before the screen is opened, so the badge is worked
            // out from the saved album.
            SceneDriver setUp;
            auto& album = stickers::StickersManager::Instance();
            // Each round takes the next sticker in the album, so `earned` counts different
            // stickers with one copy each, and the first `glued` of them are glued.
            for (int i = 0; i < c.earned; ++i) {
                const std::string name =
                    album.StickersData[static_cast<std::size_t>(i)].stickerName;
                album.IncreaseStickerAmount(name);
                if (i < c.glued) {
                    album.SetStickerGlued(name, true);
                }
            }
        }
        open(1280, 800, false);
        platform::SceneObject* badge = game->find("Badge", "Album");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), c.badge.has_value()) << c.earned << "/" << c.glued;
        if (c.badge) {
            EXPECT_EQ(game->find("BadgeText", "Album")->getComponent<platform::Text>()->text(),
                      *c.badge);
        }
        std::filesystem::remove_all(SceneDriver::dataDir());
    }
}

TEST_F(GameSelectionTest, TheScreenRunsAt60FramesAndReseedsTheSharedRandomNumbers) {
    // Seeded with another number first, so a match below cannot come from an earlier state. It
    // needs the screen to have seeded with 100 and nothing to have drawn a number since.
    platform::Random::shared().seed(7);
    open();
    EXPECT_EQ(game->engine.time().targetFrameRate(), 60);
    platform::Random expected(100);
    EXPECT_EQ(platform::Random::shared().nextUInt(), expected.nextUInt());
}

TEST_F(GameSelectionTest, ThePressedPlayButtonGivesUnderTheFinger) {
    open();
    platform::SceneObject* button = game->find("Button", "House");
    auto* animator = button->getComponent<platform::AnimationController>();
    game->engine.input().queue({platform::PointerPhase::Down, 0, game->centreOf(*button)});
    // The button shrinks through an animation, so a few frames must pass before its scale has
    // dropped below 0.9.
    game->frames(5);
    EXPECT_TRUE(animator->getBool("onPressed"));
    EXPECT_EQ(animator->currentState(), "Pressed");
    EXPECT_LT(button->transform().localScale().x, 0.9f);
    game->engine.input().queue({platform::PointerPhase::Up, 0, game->centreOf(*button)});
    game->frames(1);
    EXPECT_FALSE(animator->getBool("onPressed"));
}

}  // namespace

namespace {

// The star turns the centred card over to the stickers its game gives; the ones won show in
// colour. The card turns back by its own button, or when another card comes to the middle.
TEST_F(GameSelectionTest, TheStarTurnsTheCardOverToItsStickers) {
    {
        SceneDriver setUp;
        // One sticker is won, so the same card back can show a won and an unwon one side by side.
        stickers::StickersManager::Instance().IncreaseStickerAmount("house-frog");
    }
    open(1280, 800, false);
    platform::SceneObject* back = game->find("Back", "House");
    // Looks the front up at each call, so every check reads the angle as it is at that moment.
    const auto turned = [this] { return game->find("Front", "House")->transform(); };
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->activeSelf());

    game->tap("TurnCard");
    game->frames(40);
    EXPECT_TRUE(back->activeSelf());
    EXPECT_FLOAT_EQ(turned().localEulerAngles().y, 180.0f);
    // Gives the picture's alpha alone: a won sticker is fully opaque, one not yet won is faded to
    // less than half.
    const auto colour = [back](const char* sticker) {
        return back->findDescendant(sticker)->getComponent<platform::Image>()->color().a;
    };
    EXPECT_FLOAT_EQ(colour("house-frog"), 1.0f);
    EXPECT_LT(colour("house-ghost"), 0.5f);

    game->tap("TurnBack", "House");
    game->frames(40);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FLOAT_EQ(turned().localEulerAngles().y, 0.0f);

    // Turned over a second time, so that paging away, without the card's own button, is what has
    // to bring the front back.
    game->tap("TurnCard");
    game->frames(40);
    game->tap("NextPage");
    game->frames(40);
    EXPECT_FALSE(back->activeSelf());
    EXPECT_FLOAT_EQ(turned().localEulerAngles().y, 0.0f);
}

}  // namespace
