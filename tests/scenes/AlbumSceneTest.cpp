#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Text.h"
#include "scenes/AlbumScene.h"
#include "scenes/SceneNames.h"
#include "services/DraggableComponent.h"
#include "services/PreferenceKeys.h"
#include "stickers/Album.h"
#include "stickers/AlbumBook.h"
#include "stickers/AlbumLayout.h"
#include "stickers/StickerToStick.h"
#include "stickers/StickersManager.h"

using platform::SceneObject;
using platform::Vec2;
using platform::Vec3;
using scenes::SceneNames;
using stickers::AlbumLayout;
using stickers::Minigame;

namespace {

constexpr float kW = AlbumLayout::kPageWidth;
// The album built with another game configured, so that opening at it shows it was chosen.
constexpr const char* kConfiguredCar = "AlbumConfiguredCar";

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The album over the baked assets at 1280 × 800, driven by a finger.
class AlbumSceneTest : public ::testing::Test {
protected:
    TestDataFolder dataFolder_;  // first: it goes after the drivers

    // Earned (and glued) stickers, the stored game page, then the album opens and its pile
    // has flown in.
    void open(std::optional<int> storedPage = 0, const std::vector<std::string>& earned = {},
              const std::vector<std::string>& glued = {},
              std::string_view scene = SceneNames::Album) {
        driver.reset();
        driver = std::make_unique<SceneDriver>();
        SceneDriver& game = *driver;
        game.engine.scenes().add(kConfiguredCar, [](platform::Engine& e) {
            scenes::AlbumScene::buildConfigured(e, Minigame::Car);
        });
        auto& album = stickers::StickersManager::Instance();
        for (const std::string& name : earned) {
            album.IncreaseStickerAmount(name);
        }
        for (const std::string& name : glued) {
            album.IncreaseStickerAmount(name);
            album.SetStickerGlued(name, true);
        }
        if (storedPage) {
            platform::PreferenceStore::of(driver->engine)
                .setInt(services::PreferenceKeys::GameSelectionLastPage, *storedPage);
        }
        driver->engine.startScene(scene);
        driver->frames(40);
    }

    stickers::AlbumBook& book() { return *driver->engine.findObjectOfType<stickers::AlbumBook>(); }
    stickers::Album& album() { return *driver->engine.findObjectOfType<stickers::Album>(); }
    SceneObject& page(const std::string& name) { return *book().PagesRoot->findChild(name); }
    float turn(const std::string& name) { return page(name).transform().localEulerAngles().y; }
    std::vector<std::string> activePages() {
        std::vector<std::string> names;
        const SceneObject& root = *book().PagesRoot;
        for (std::size_t i = 0; i < root.childCount(); ++i) {
            if (root.child(i).activeSelf()) {
                names.push_back(root.child(i).name());
            }
        }
        return names;
    }
    static bool shown(const SceneObject& place) {
        return place.activeInHierarchy() &&
               place.getComponent<platform::SpriteRenderer>()->enabled();
    }
    bool draggable(const SceneObject& sticker) {
        return sticker.getComponent<services::DraggableComponent>()->enabled();
    }
    std::string gameName(const SceneObject& sticker) {
        return sticker.getComponent<stickers::StickerToStick>()->Sticker()->name;
    }
    std::vector<std::string> pileNames() {
        std::vector<std::string> names;
        for (SceneObject* s : album().Pile()) {
            names.push_back(gameName(*s));
        }
        return names;
    }

    Vec2 screenOf(Vec3 world) {
        const Vec3 p = platform::Camera::main(driver->engine)->worldToScreenPoint(world);
        return {p.x, p.y};
    }
    // The middle of a page of the open double page, as the child sees it.
    Vec3 pageMiddle(AlbumLayout::Side side) {
        const Vec3 b = scenes::AlbumScene::kBookPosition;
        return {b.x + (side == AlbumLayout::Side::Left ? -kW : kW) * 0.5f, b.y, 0};
    }
    // A finger goes down at `from`, slides by `by` (world units) in `steps` frames and rests
    // there for `rest` frames; then it lifts, unless `keepHolding`. `eachFrame` runs after
    // every frame the finger is down.
    void drag(Vec3 from, Vec3 by, int steps = 10, int rest = 4, bool keepHolding = false,
              const std::function<void()>& eachFrame = {}) {
        auto& input = driver->engine.input();
        input.queue({platform::PointerPhase::Down, 0, screenOf(from)});
        driver->frames(1);
        const auto step = [&] {
            if (eachFrame) {
                eachFrame();
            }
        };
        step();
        Vec3 at = from;
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(steps);
            at = from + by * k;
            input.queue({platform::PointerPhase::Move, 0, screenOf(at)});
            driver->frames(1);
            step();
        }
        for (int i = 0; i < rest; ++i) {
            driver->frames(1);
            step();
        }
        if (!keepHolding) {
            input.queue({platform::PointerPhase::Up, 0, screenOf(at)});
            driver->frames(1);
        }
    }
    // The top of the pile dragged onto a world point and let go.
    void dropTopAt(Vec3 target) {
        SceneObject* top = album().Pile().back();
        const Vec3 from = top->transform().position();
        drag(from, target - from);
    }
    Vec3 placeOf(const std::string& sticker) {
        return book().PagesRoot->findDescendant(sticker)->transform().position();
    }
    std::filesystem::path saveFile() { return driver->engine.dataDir() / "data.gd"; }

    // Counts of the book's three events.
    struct Heard {
        int started = 0;
        int stopped = 0;
        int changed = 0;
    };
    Heard listen() {
        heard = {};
        book().OnPageStartedChanging.addListener([this](SceneObject&) { ++heard.started; });
        book().OnPageStoppedChanging.addListener([this](SceneObject&) { ++heard.stopped; });
        book().OnPageChangedEvent.addListener([this](SceneObject&) { ++heard.changed; });
        return heard;
    }

    std::unique_ptr<SceneDriver> driver;
    Heard heard;
};

TEST_F(AlbumSceneTest, OpensAtTheGameTheGameSelectionShowedLast) {
    const struct {
        std::optional<int> stored;
        Minigame opens;
        const char* left;
        const char* right;
    } cases[] = {
        {3, Minigame::Downhill, "page-downhill-left", "page-downhill-right"},  // card 3
        {std::nullopt, Minigame::Car, "page-car-left", "page-car-right"},      // configured
        {9, Minigame::Car, "page-car-left", "page-car-right"},  // no such page: configured
        {0, Minigame::House, "page-house-left", "page-house-right"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        open(c.stored, {}, {}, kConfiguredCar);
        EXPECT_EQ(book().CurrentMinigame, c.opens);
        EXPECT_EQ(activePages(), (std::vector<std::string>{c.left, c.right}));
        EXPECT_EQ(turn(c.left), 180.0f) << "the left page lies turned over the spine";
        EXPECT_EQ(turn(c.right), 0.0f);
        EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
    }
}

// A press on a place grabs the page (the grab areas lie in front of the places); past half the
// grab area's width the leaf turns, short of it it falls back; a lost lift lets go like a lift.
TEST_F(AlbumSceneTest, TheRightPageTurnsPastHalfTheGrabWidthAndFallsBackShortOfIt) {
    const struct {
        float share;
        bool liftLost;
        int stopped;
        int changed;
        Minigame after;
    } cases[] = {
        {0.4f, false, 1, 0, Minigame::House},
        {0.6f, false, 0, 1, Minigame::Car},
        {0.6f, true, 0, 1, Minigame::Car},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.share << (c.liftLost ? " lift lost" : ""));
        open(0);
        listen();
        bool leafBackShown = false;
        float held = 0.0f;
        drag(placeOf("house-ghost"), {-c.share * kW, 0, 0}, 10, 4, c.liftLost, [&] {
            held = turn("page-house-right");
            if (held > 90.0f) {
                // Past the vertical the leaf shows its back: the next game's left page.
                SceneObject& back = page("page-car-left");
                EXPECT_TRUE(back.activeSelf());
                EXPECT_EQ(turn("page-car-left"), turn("page-house-right"));
                EXPECT_GT(back.findChild("content-back")
                              ->getComponent<platform::SpriteRenderer>()
                              ->sortingOrder(),
                          page("page-house-right")
                              .findChild("album-blank-back")
                              ->getComponent<platform::SpriteRenderer>()
                              ->sortingOrder());
                leafBackShown = true;
            }
        });
        EXPECT_NEAR(held, c.share * 180.0f, 0.01f) << "the leaf follows the finger";
        EXPECT_GT(heard.started, 10) << "raised on every frame of the drag";
        if (c.liftLost) {
            driver->engine.input().cancelAll();
            driver->frames(1);
        }
        driver->frames(30);
        EXPECT_EQ(heard.stopped, c.stopped);
        EXPECT_EQ(heard.changed, c.changed);
        EXPECT_EQ(leafBackShown, c.changed == 1);
        EXPECT_EQ(book().CurrentMinigame, c.after);
        const std::string game(stickers::lowercaseName(c.after));
        EXPECT_EQ(activePages(),
                  (std::vector<std::string>{"page-" + game + "-left", "page-" + game + "-right"}));
        EXPECT_FALSE(book().IsAnimating());
    }
}

// At the first game the left page and at the last the right page only lift, at most 72 degrees,
// and always fall back.
TEST_F(AlbumSceneTest, TheFirstAndLastPagesOnlyLift) {
    const struct {
        int stored;
        AlbumLayout::Side side;
        const char* held;
        float direction;
        Minigame game;
    } cases[] = {
        {0, AlbumLayout::Side::Left, "page-house-left", 1.0f, Minigame::House},
        {4, AlbumLayout::Side::Right, "page-chase-right", -1.0f, Minigame::Chase},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.held);
        open(c.stored);
        listen();
        float lifted = 0.0f;
        // Far past the screen's edge: 7 % of the movement would be a whole turn.
        drag(pageMiddle(c.side), {c.direction * 20.0f * kW, 0, 0}, 20, 2, false, [&] {
            const float y = turn(c.held);
            lifted = std::max(lifted, c.side == AlbumLayout::Side::Left ? 180.0f - y : y);
        });
        EXPECT_NEAR(lifted, 72.0f, 1e-3f);
        driver->frames(30);
        EXPECT_EQ(heard.stopped, 1);
        EXPECT_EQ(heard.changed, 0);
        EXPECT_EQ(book().CurrentMinigame, c.game);
        EXPECT_EQ(turn(c.held), c.side == AlbumLayout::Side::Left ? 180.0f : 0.0f);
    }
}

// Glued stickers show in their places, earned ones wait in the pile; gluing one raises the
// open game's counter with a bounce, sparkles and saves.
TEST_F(AlbumSceneTest, GluingRaisesTheCounterWithABounce) {
    open(0, {"house-book"}, {"house-frog", "house-scarf", "house-ghost"});
    for (const AlbumLayout::Place& place : AlbumLayout::kPlaces) {
        const bool glued = place.sticker == "house-frog" || place.sticker == "house-scarf" ||
                           place.sticker == "house-ghost";
        EXPECT_EQ(shown(*book().PagesRoot->findDescendant(place.sticker)), glued) << place.sticker;
    }
    EXPECT_EQ(pileNames(), (std::vector<std::string>{"house-book"}));
    SceneObject& counter = *page("page-house-left").findDescendant("counter-text");
    const auto& text = *counter.getComponent<platform::Text>();
    EXPECT_EQ(text.text(), "3/7");
    const float rest = counter.transform().localScale().x;

    dropTopAt(placeOf("house-book"));
    float biggest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        driver->frames(1);
        biggest = std::max(biggest, counter.transform().localScale().x);
    }
    EXPECT_EQ(text.text(), "4/7");
    EXPECT_GT(biggest, rest * 1.3f);
    EXPECT_FLOAT_EQ(counter.transform().localScale().x, rest);
    EXPECT_TRUE(shown(*book().PagesRoot->findDescendant("house-book")));
    EXPECT_TRUE(stickers::StickersManager::Instance().IsStickerGlued("house-book"));
    EXPECT_NEAR((driver->find("Stars")->transform().position() - placeOf("house-book")).length(),
                0.0f, 1e-4f);
}

// Only the top of the pile can be dragged; once it is glued the next one can.
TEST_F(AlbumSceneTest, OnlyTheTopOfThePileIsDraggable) {
    open(0, {"house-book", "house-ghost", "house-socks"});
    ASSERT_EQ(pileNames(), (std::vector<std::string>{"house-book", "house-ghost", "house-socks"}));
    const auto draggableNames = [&] {
        std::vector<std::string> names;
        for (SceneObject* s : album().Pile()) {
            if (draggable(*s)) {
                names.push_back(gameName(*s));
            }
        }
        return names;
    };
    EXPECT_EQ(draggableNames(), (std::vector<std::string>{"house-socks"}));
    dropTopAt(placeOf("house-socks"));
    driver->frames(30);
    EXPECT_EQ(pileNames(), (std::vector<std::string>{"house-book", "house-ghost"}));
    EXPECT_EQ(draggableNames(), (std::vector<std::string>{"house-ghost"}));
    EXPECT_TRUE(shown(*book().PagesRoot->findDescendant("house-socks")));
}

// A sticker dropped on another sticker's place slides back and nothing is saved.
TEST_F(AlbumSceneTest, AWrongDropSlidesBackAndSavesNothing) {
    open(0, {"house-book", "house-ghost"});
    const std::string before = readFile(saveFile());
    dropTopAt(placeOf("house-book"));  // the ghost on the book's place
    driver->frames(40);
    EXPECT_EQ(readFile(saveFile()), before);
    ASSERT_EQ(pileNames(), (std::vector<std::string>{"house-book", "house-ghost"}));
    const Vec3 back = album().Pile().back()->transform().localPosition();
    EXPECT_NEAR(back.x, 0.0f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
    EXPECT_FALSE(shown(*book().PagesRoot->findDescendant("house-book")));
    EXPECT_FALSE(shown(*book().PagesRoot->findDescendant("house-ghost")));
}

// The glue is in the save file the moment the finger lets go, before the sticker lands.
TEST_F(AlbumSceneTest, TheGlueIsSavedBeforeTheFlight) {
    open(0, {"house-book"});
    dropTopAt(placeOf("house-book"));
    ASSERT_EQ(album().Pile().size(), 1u) << "still on its way in";
    EXPECT_TRUE(album().Pile().back()->getComponent<stickers::StickerToStick>()->Flying);
    EXPECT_NE(readFile(saveFile()).find(R"({"stickerName":"house-book","amount":1,"glued":true})"),
              std::string::npos);
    driver->frames(30);
    EXPECT_TRUE(album().Pile().empty());
    EXPECT_TRUE(shown(*book().PagesRoot->findDescendant("house-book")));
}

// A page drag sends the pile down out of view; a fall-back brings it back at new spots; a
// completed turn shows the next game's pile and lights its dot.
TEST_F(AlbumSceneTest, ThePileLeavesWithThePageAndComesBack) {
    open(0, {"house-book", "house-ghost", "car-van"});
    const auto dots = [&] {
        std::vector<float> alpha;
        const SceneObject& row = *album().PageIndicatorObject;
        for (std::size_t i = 0; i < row.childCount(); ++i) {
            alpha.push_back(row.child(i).getComponent<platform::SpriteRenderer>()->color().a);
        }
        return alpha;
    };
    EXPECT_EQ(dots(), (std::vector<float>{1.0f, 0.2f, 0.2f, 0.2f, 0.2f}));
    std::vector<Vec3> resting;
    for (SceneObject* s : album().Pile()) {
        resting.push_back(s->transform().position());
    }
    const Vec3 below = album().OffscreenStickerPosition();

    drag(pageMiddle(AlbumLayout::Side::Right), {-0.3f * kW, 0, 0}, 10, 30, true);
    for (SceneObject* s : album().Pile()) {
        EXPECT_NEAR(s->transform().position().y, below.y, 1e-3f) << "out of view";
    }
    driver->engine.input().queue(
        {platform::PointerPhase::Up, 0, screenOf(pageMiddle(AlbumLayout::Side::Right))});
    driver->frames(50);
    const Vec3 pile = scenes::AlbumScene::kPilePosition;
    std::size_t moved = 0;
    for (std::size_t i = 0; i < album().Pile().size(); ++i) {
        const Vec3 at = album().Pile()[i]->transform().position();
        EXPECT_LT(Vec2(at.x - pile.x, at.y - pile.y).length(), 0.501f) << "back in the pile";
        moved += (at - resting[i]).length() > 1e-3f ? 1 : 0;
    }
    EXPECT_GT(moved, 0u) << "at new spots";
    EXPECT_EQ(pileNames(), (std::vector<std::string>{"house-book", "house-ghost"}));

    drag(pageMiddle(AlbumLayout::Side::Right), {-0.7f * kW, 0, 0});
    driver->frames(40);
    EXPECT_EQ(pileNames(), (std::vector<std::string>{"car-van"}));
    EXPECT_EQ(dots(), (std::vector<float>{0.2f, 1.0f, 0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(platform::Log::count(platform::LogLevel::Error), 0u);
}

}  // namespace
