/*
 * Builds the parts of a sticker album by hand in a bare engine and checks them one by one, from
 * page lookup and draw order to gluing, placeholders and dragging. The fixture gives each test its
 * own emptied data folder and resets the sticker store, which is reached through one process-wide
 * instance. Tests set up objects and progress first, then activate the book or step the engine,
 * and read the result back from the components. That order matters: progress and the counter's
 * resting size have to be in place before the book opens.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"
#include "platform/toolkit/Text.h"
#include "stickers/AlbumBook.h"
#include "stickers/DraggableUIComponent.h"
#include "stickers/StickerPictures.h"
#include "stickers/StickerPlaceholder.h"
#include "stickers/StickerToStick.h"
#include "stickers/StickersManager.h"

using platform::SceneObject;
using platform::Vec3;
using stickers::AlbumBook;
using stickers::Minigame;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The pieces of the album on their own, over the baked catalogue and pictures.
class AlbumPartsTest : public ::testing::Test {
protected:
    // The engine is built from its config before this body runs. The store is reset here because
    // its instance outlives a fixture, and awards made by an earlier test in the same process
    // would change which stickers show and what the counter says.
    AlbumPartsTest() : engine(config()) {
        stickers::StickersManager::resetInstance();
        platform::Log::clear();
        platform::Log::setEcho(false);
    }
    // Runs before the engine member is destroyed, so the store is let go while the engine still
    // exists. Echo is global too and is switched back on for whatever test follows.
    ~AlbumPartsTest() override {
        platform::Log::setEcho(true);
        stickers::StickersManager::resetInstance();
    }
    // Static because it is called from the constructor's initialiser list, before the engine
    // exists. The process id and the test name in the path keep parallel runs and neighbouring
    // tests apart, and emptying the folder keeps a repeated test from loading old progress.
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = PEMMO_BAKED_ASSETS;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        c.dataDir = std::filesystem::path(::testing::TempDir()) / "album-parts" /
                    std::to_string(::getpid()) / info->name();
        std::filesystem::remove_all(c.dataDir);
        std::filesystem::create_directories(c.dataDir);
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(kFrame);
        }
    }
    // With no tag given the object keeps the tag it was created with.
    SceneObject& child(SceneObject& parent, const std::string& name, const std::string& tag = {}) {
        SceneObject& o = engine.createObject(name, &parent);
        o.addComponent<platform::SpriteRenderer>();
        if (!tag.empty()) {
            o.setTag(tag);
        }
        return o;
    }
    // A left page with every kind of child the book sorts, and one place per face.
    SceneObject& fullPage(SceneObject& root, const std::string& name) {
        SceneObject& page = engine.createObject(name, &root);
        for (const char* part : {"album-blank-front", "album-blank-back", "content-front",
                                 "content-back", "counter-icon", "decoration"}) {
            child(page, part);
        }
        // The counter has a canvas instead of a sprite renderer, so its draw order has to be read
        // from the canvas; order() below would not work on it.
        SceneObject& text = engine.createObject("counter-text", &page);
        text.addComponent<platform::Canvas>().setMode(platform::Canvas::Mode::WorldSpace);
        text.addComponent<platform::Text>();
        // One sticker place tagged for the front, one for the back and one with a tag that is
        // neither, which the sorting has to leave down at the bare offset.
        child(page, "house-book", "sticker-front");
        child(page, "house-frog", "sticker-back");
        child(page, "house-ghost", "sticker-other");
        return page;
    }
    // A book of the five double pages in card order, made before the book opens.
    AlbumBook& book(bool withOpening = true) {
        SceneObject& o = engine.createObject("AlbumBook");
        // Kept inactive while it is put together: PagesRoot has to be set before activation opens
        // the book. With withOpening false the caller can still change the pages and activates the
        // object itself.
        o.setActive(false);
        SceneObject& root = engine.createObject("PagesRoot", &o);
        // Two pages a game, so game number g has its left page at 2g and its right page at 2g + 1:
        // house 0 and 1, car 2 and 3, up to chase 8 and 9.
        for (const char* game : {"house", "car", "book", "downhill", "chase"}) {
            fullPage(root, std::string("page-") + game + "-left");
            engine.createObject(std::string("page-") + game + "-right", &root);
        }
        auto& b = o.addComponent<AlbumBook>();
        b.PagesRoot = root;
        if (withOpening) {
            o.setActive(true);
        }
        return b;
    }
    // The name must exist below the page and carry a sprite renderer, since neither pointer is
    // checked.
    static int order(SceneObject& page, const char* name) {
        return page.findDescendant(name)->getComponent<platform::SpriteRenderer>()->sortingOrder();
    }

    platform::Engine engine;
};

TEST_F(AlbumPartsTest, APageNamesItsGame) {
    AlbumBook& b = book();
    // Chase is not a right answer for any of the valid names below, so getting it back can only
    // mean the fallback was used.
    b.CurrentMinigame = Minigame::Chase;
    const struct {
        const char* name;
        Minigame game;
    } cases[] = {
        {"page-downhill-left", Minigame::Downhill},
        {"page-car-right", Minigame::Car},
        {"page-house-left", Minigame::House},
        {"page-book", Minigame::Book},
        {"page-boat-left", Minigame::Chase},  // no such game: the current one
        {"pagecar", Minigame::Chase},
    };
    for (const auto& c : cases) {
        // Made outside PagesRoot, so the game has to come from the page's name and not from its
        // position in the book.
        SceneObject& page = engine.createObject(c.name);
        EXPECT_EQ(b.GetMinigameFromPage(page), c.game) << c.name;
    }
    // Neighbours stop at the ends of the book.
    SceneObject& first = b.PagesRoot->child(0);
    SceneObject& last = b.PagesRoot->child(9);
    EXPECT_EQ(b.GetPreviousPage(first), nullptr);
    EXPECT_EQ(b.GetNextPage(last), nullptr);
    EXPECT_EQ(b.GetNextPage(first), &b.PagesRoot->child(1));
    // Downhill is the fourth game, number 3 counting from 0, so its left page is 2 * 3 = 6; chase
    // is number 4, so its right page is 2 * 4 + 1 = 9.
    EXPECT_EQ(b.LeftPageIndexForMinigame(Minigame::Downhill), 6);
    EXPECT_EQ(b.RightPageIndexForMinigame(Minigame::Chase), 9);
}

// Which face shows decides what is drawn above the blank paper.
TEST_F(AlbumPartsTest, APageSortsItsShowingFaceAboveThePaper) {
    AlbumBook& b = book();
    SceneObject& page = b.PagesRoot->child(0);
    // The layers from the offset up are: hidden face at + 0, blank paper at + 1, showing face at +
    // 2, its sticker places at + 3. With offset 10 and the front showing that gives 10, 11, 12 and
    // 13, so the paper covers everything on the hidden side.
    const struct {
        float turn;
        int offset;
        int front;    // content-front
        int back;     // content-back
        // The counter goes with the back: it stays at the bare offset while the front shows and
        // rises to offset + 3 once the back does.
        int counter;  // counter-icon and the counter's canvas, above the printed page
        int frontPlace;
        int backPlace;
    } cases[] = {
        {0.0f, 0, 2, 0, 0, 3, 0},
        {89.9f, 10, 12, 10, 10, 13, 10},
        {90.0f, 0, 0, 2, 3, 0, 3},  // from 90 on the back shows
        {180.0f, 10, 10, 12, 13, 10, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.turn << " offset " << c.offset);
        // The same page is sorted again for every row without a reset, so each sort must overwrite
        // the one before: content-front is left at 12 by the second row and has to be back at 0 in
        // the third.
        page.transform().setLocalEulerAngles({0, c.turn, 0});
        b.SortPageSprites(page, c.offset);
        EXPECT_EQ(order(page, "album-blank-front"), c.offset + 1);
        EXPECT_EQ(order(page, "album-blank-back"), c.offset + 1);
        EXPECT_EQ(order(page, "content-front"), c.front);
        EXPECT_EQ(order(page, "content-back"), c.back);
        EXPECT_EQ(order(page, "counter-icon"), c.counter);
        EXPECT_EQ(
            page.findDescendant("counter-text")->getComponent<platform::Canvas>()->sortingOrder(),
            c.counter);
        EXPECT_EQ(order(page, "house-book"), c.frontPlace);
        EXPECT_EQ(order(page, "house-frog"), c.backPlace);
        EXPECT_EQ(order(page, "house-ghost"), c.offset) << "another sticker tag stays below";
        EXPECT_EQ(order(page, "decoration"), 0) << "not the book's to sort";
    }
}

// Opening shows glued stickers in their places, hides the others and names the stickers the
// book has no place for.
TEST_F(AlbumPartsTest, OpeningShowsGluedStickersAndNamesMissingPlaces) {
    auto& progress = stickers::StickersManager::Instance();
    progress.IncreaseStickerAmount("house-frog");
    progress.SetStickerGlued("house-frog", true);
    // Awarded but not glued, so its place has to stay hidden.
    progress.IncreaseStickerAmount("house-book");
    AlbumBook& b = book();
    SceneObject& page = b.PagesRoot->child(0);
    EXPECT_TRUE(
        page.findDescendant("house-frog")->getComponent<platform::SpriteRenderer>()->enabled());
    EXPECT_FALSE(
        page.findDescendant("house-book")->getComponent<platform::SpriteRenderer>()->enabled());
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Warning, "Cannot find gameObject:car-van"));
    EXPECT_FALSE(
        platform::Log::contains(platform::LogLevel::Warning, "Cannot find gameObject:house-book"));
    // One glued sticker out of the seven house stickers in the catalogue; the unglued house-book
    // does not count.
    EXPECT_EQ(page.findDescendant("counter-text")->getComponent<platform::Text>()->text(), "1/7");
}

// Two glues in quick succession bounce the counter from its resting size each time, so it
// never grows past one and a half times that size and always comes back to it.
TEST_F(AlbumPartsTest, TheCounterBouncesFromItsRestingSize) {
    AlbumBook& b = book(false);
    SceneObject& counter = *b.PagesRoot->child(0).findDescendant("counter-text");
    // Set before the book is activated, so that 0.01 is the size the counter rests at when the
    // book opens.
    counter.transform().setLocalScale({0.01f, 0.01f, 0.01f});
    b.object().setActive(true);
    SceneObject& place = *b.PagesRoot->child(0).findDescendant("house-book");
    float biggest = 0.0f;
    b.OnStickerPlaced(place);
    for (int i = 0; i < 60; ++i) {
        // The second glue comes 12 frames, or 0.2 s, after the first, and the 48 frames that
        // remain give the counter 0.8 s to settle.
        if (i == 12) {
            b.OnStickerPlaced(place);
        }
        frames(1);
        biggest = std::max(biggest, counter.transform().localScale().x);
    }
    EXPECT_GT(biggest, 0.013f);
    // One and a half times 0.01, with a little room for float rounding. A bounce that started from
    // an already enlarged counter, say at 0.013, could reach 0.0195 and fail here.
    EXPECT_LE(biggest, 0.015f + 1e-6f);
    EXPECT_FLOAT_EQ(counter.transform().localScale().x, 0.01f);
}

// A pile sticker knows it lies over its own place: named like it, tagged with a tag holding
// "sticker"; other places, and objects merely named like it, are not its place.
TEST_F(AlbumPartsTest, APileStickerFindsOnlyItsOwnPlace) {
    const struct {
        const char* name;
        const char* tag;
        bool target;
    } cases[] = {
        {"house-book", "sticker-front", true},
        {"house-book", "sticker-back", true},
        {"house-book", "Untagged", false},
        {"house-frog", "sticker-front", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.tag);
        SceneObject& place = engine.createObject(c.name);
        place.setTag(c.tag);
        place.transform().setPosition({5, 0, 0});
        place.addComponent<platform::BoxCollider2D>().setTrigger(true);
        SceneObject& sticker = engine.createObject("PileSticker");
        sticker.addComponent<platform::CircleCollider2D>().setTrigger(true);
        auto& piece = sticker.addComponent<stickers::StickerToStick>();
        piece.Init(*stickers::StickersManager::Instance().GetSticker("house-book"));
        // The sticker is still at the origin, five units from the place, so even a matching one
        // must not be ready to glue.
        frames(3);
        EXPECT_FALSE(piece.CanBeGlued());

        sticker.transform().setPosition({5.2f, 0.1f, 0});
        frames(3);
        EXPECT_EQ(piece.CanBeGlued(), c.target);
        EXPECT_EQ(piece.TargetPlaceholder(), c.target ? &place : nullptr);

        sticker.transform().setPosition({0, 0, 0});
        frames(3);
        EXPECT_FALSE(piece.CanBeGlued()) << "moved off again";
        // Both go at once, because the next row puts its place at the same spot: a house-book
        // place left from the first rows would give the later ones a target they must not have.
        engine.destroyImmediate(sticker);
        engine.destroyImmediate(place);
    }
}

TEST_F(AlbumPartsTest, APlaceholderShowsItsStickersPicture) {
    SceneObject& o = engine.createObject("Placeholder");
    auto& image = o.addComponent<platform::Image>();
    auto& placeholder = o.addComponent<stickers::StickerPlaceholder>();
    placeholder.ImageEmpty = image;
    const stickers::Sticker& rocket =
        *stickers::StickersManager::Instance().GetSticker("chase-rocket");
    placeholder.Init(rocket);
    EXPECT_EQ(placeholder.Sticker.name, "chase-rocket");
    // Stops the test on a missing picture; otherwise two null pointers would pass as equal in the
    // next check.
    ASSERT_NE(image.sprite(), nullptr);
    EXPECT_EQ(image.sprite(), stickers::StickerPictures::of(engine, rocket));
}

// The development aid follows the finger that pressed it, enlarged while held.
TEST_F(AlbumPartsTest, ADraggableElementFollowsTheFinger) {
    SceneObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    canvas.addComponent<platform::CanvasScaler>().referenceResolution = {640, 400};  // 2 px a unit
    SceneObject& o = engine.createObject("Card", &canvas);
    auto& rect = o.addComponent<platform::RectTransform>();
    rect.setSizeDelta({100, 100});
    o.addComponent<platform::Image>();
    auto& drag = o.addComponent<stickers::DraggableUIComponent>();
    drag.pressScale = 1.2f;
    frames(1);

    auto& input = engine.input();
    // Pixel (640, 400) is the spot the card is pressed at; the drag is measured from here. Queued
    // input is taken up by the frames stepped after it.
    input.queue({platform::PointerPhase::Down, 0, {640, 400}});
    frames(1);
    EXPECT_TRUE(drag.IsHolding());
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.2f);
    // The finger goes 100 px right and 100 px up, as screen y grows downwards. At 2 px a unit that
    // is 50 units each way, and canvas y grows upwards, so both coordinates end at + 50.
    input.queue({platform::PointerPhase::Move, 0, {740, 300}});
    frames(2);
    EXPECT_NEAR(o.transform().localPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(o.transform().localPosition().y, 50.0f, 1e-3f);
    input.queue({platform::PointerPhase::Up, 0, {740, 300}});
    frames(2);
    EXPECT_FALSE(drag.IsHolding());
    EXPECT_FLOAT_EQ(o.transform().localScale().x, 1.0f);
    EXPECT_NEAR(o.transform().localPosition().x, 50.0f, 1e-3f) << "stays where it was let go";
}

}  // namespace
