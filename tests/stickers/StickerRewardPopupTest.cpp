/*
 * Plays the sticker reward popup frame by frame on a real engine and checks what a child would
 * see: the sticker's flight, its grid entry turning earned, the album counter and the closing. The
 * fixture builds an engine with one canvas, puts a popup under it, and the tests then award a
 * sticker and advance the clock to chosen moments. The sticker store and the log settings outlive
 * a single test, so the fixture resets them on both sides. A second fixture repeats the award at
 * several screen sizes and reads the renderer's draw list to check position and drawing order.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/GridLayoutGroup.h"
#include "platform/toolkit/RectTransform.h"
#include "stickers/FloatingStickerAnimation.h"
#include "stickers/StickerRewardPopupAnimationV2.h"
#include "stickers/StickerRewardPopupTemplate.h"
#include "stickers/StickersManager.h"

using platform::Engine;
using platform::SceneObject;
using namespace stickers;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A game screen with a canvas, over the baked assets and a fresh data folder.
class StickerRewardPopupTest : public ::testing::Test {
protected:
    explicit StickerRewardPopupTest(int width = 1280, int height = 800)
        : engine(config(width, height)) {
        // The store is one shared instance. Dropping the one an earlier test may have left makes
        // the next use load from this test's own data folder.
        StickersManager::resetInstance();
        canvas = &engine.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        // As every game screen's: laid out for 1280 × 800, following both sides.
        auto& scaler = canvas->addComponent<platform::CanvasScaler>();
        scaler.referenceResolution = {1280, 800};
        scaler.matchWidthOrHeight = 0.5f;
        if (std::getenv("PEMMO_POPUP_SHOT") != nullptr) {
            platform::Renderer::of(engine);  // draws the frames, to look at the popup
        }
        platform::Log::setEcho(false);
    }
    // This body runs before the members are destroyed, so the store is dropped while the engine
    // still exists.
    ~StickerRewardPopupTest() override {
        platform::Log::setEcho(true);
        StickersManager::resetInstance();
    }
    // Static because it runs in the constructor's initialiser list, before any member exists. The
    // process id in the path keeps test processes running side by side apart, and the folder is
    // emptied first so no save file from an earlier run counts as earned stickers. For a
    // parameterised test the name holds a slash, such as
    // "TheStickerIsSeenAllTheWayOntoItsPlace/1024x768", which simply gives one more folder level.
    static platform::EngineConfig config(int width, int height) {
        platform::EngineConfig c;
        c.screenWidth = width;
        c.screenHeight = height;
        c.assetDir = PEMMO_BAKED_ASSETS;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        c.dataDir = std::filesystem::path(::testing::TempDir()) / "popup" /
                    std::to_string(::getpid()) / info->name();
        std::filesystem::remove_all(c.dataDir);
        std::filesystem::create_directories(c.dataDir);
        return c;
    }
    // The engine owns the placed object, so the reference is good only while the engine keeps it.
    // The component is dereferenced unchecked: the template has to carry it on its root object.
    StickerRewardPopupAnimationV2& place(Minigame game) {
        platform::InstantiateOptions under;
        under.parent = canvas;
        SceneObject& o = engine.instantiate(StickerRewardPopupTemplate::popup(game), under);
        return *o.getComponent<StickerRewardPopupAnimationV2>();
    }
    // Awards a sticker the way every game does.
    void award(StickerRewardPopupAnimationV2& popup, const std::string& name) {
        StickersManager& store = StickersManager::Instance();
        store.IncreaseStickerAmount(name);
        popup.Init(*store.GetSticker(name));
        popup.object().setActive(true);
        popup.OnPopupHide([this] { ++completions; });
    }
    // Steps whole frames until the clock reaches the end time, so 0.7 s is 42 frames. The small
    // slack stops a rounding error in the summed time from costing one extra frame.
    void runFor(double seconds) {
        const double end = engine.time().time() + seconds;
        while (engine.time().time() + 1e-6 < end) {
            engine.step(kFrame);
        }
    }
    // Finds a grid entry by index: the container's children have to stand in the same order as the
    // store's list for that game. Call it after Init has filled the grid. An unknown name throws,
    // which fails the test.
    SceneObject& entry(StickerRewardPopupAnimationV2& popup, const std::string& name) {
        const auto all = StickersManager::Instance().StickersForGame(popup.CurrentMinigame);
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i].name == name) {
                return popup.StickersContainer->child(i);
            }
        }
        throw std::runtime_error("no entry " + name);
    }

    Engine engine;
    // Points to an object owned by the engine; never deleted here.
    SceneObject* canvas = nullptr;
    int completions = 0;
};

// Checkpoints in seconds after the award: cheering at 1.0, mid-flight at 2.5, landed at 3.2,
// counter raised at 3.6, closed with the callback run at 5.6. A change to any duration in the
// popup can move a checkpoint into the wrong phase.
TEST_F(StickerRewardPopupTest, APlacedPopupWaitsHiddenAndTheFirstStickerFliesOntoItsPlace) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::Chase);
    EXPECT_FALSE(popup.object().activeSelf());

    award(popup, "chase-plane");
    ASSERT_EQ(popup.StickersContainer->childCount(), 5u);
    SceneObject& plane = entry(popup, "chase-plane");
    SceneObject& rocket = entry(popup, "chase-rocket");
    // Child 0 of an entry is its unearned look and child 1 its earned look.
    EXPECT_TRUE(plane.child(0).activeSelf());  // looks unearned until the landing
    EXPECT_FALSE(plane.child(1).activeSelf());
    EXPECT_FALSE(rocket.child(1).activeSelf());
    // The store already holds one new sticker, but the one still to fly is left out: 1 - 1 = 0.
    EXPECT_EQ(popup.AlbumNumberText->text(), "0");
    EXPECT_EQ(popup.NumberOfRows, 1);

    runFor(1.0);
    EXPECT_TRUE(popup.pemmoSpriteAnimator->IsPlaying());  // the hero cheers
    if (const char* shot = std::getenv("PEMMO_POPUP_SHOT")) {
        std::string error;
        auto image =
            platform::Screenshot::capture(platform::Renderer::of(engine).drawList(), error);
        ASSERT_TRUE(image && platform::Screenshot::writePng(*image, shot, error)) << error;
    }
    runFor(1.5);  // mid-flight
    EXPECT_GT(popup.FloatingSticker->transform().localScale().x, 1.5f);
    runFor(0.7);  // landed
    EXPECT_FALSE(plane.child(0).activeSelf());
    EXPECT_TRUE(plane.child(1).activeSelf());
    EXPECT_FALSE(popup.FloatingSticker->activeSelf());
    EXPECT_TRUE(popup.RewardParticleEffect->activeSelf());
    runFor(0.4);
    EXPECT_EQ(popup.AlbumNumberText->text(), "1");
    EXPECT_EQ(completions, 0);
    runFor(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(popup.object().activeSelf());
}

TEST_F(StickerRewardPopupTest, TheCounterStartsFromTheStickersAlreadyWaitingInTheAlbum) {
    StickersManager& store = StickersManager::Instance();
    store.IncreaseStickerAmount("house-frog");
    store.IncreaseStickerAmount("house-ghost");
    StickerRewardPopupAnimationV2& popup = place(Minigame::House);
    award(popup, "house-book");
    // Two stickers were waiting and the award makes three; less the one in flight, the counter
    // opens at 2 and reaches 3 after the landing.
    EXPECT_EQ(popup.AlbumNumberText->text(), "2");
    SceneObject& frog = entry(popup, "house-frog");
    EXPECT_FALSE(frog.child(0).activeSelf());  // earned before: shown earned
    EXPECT_TRUE(frog.child(1).activeSelf());
    runFor(5.0);
    EXPECT_EQ(popup.AlbumNumberText->text(), "3");
    EXPECT_EQ(completions, 1);
}

TEST_F(StickerRewardPopupTest, AGameWithThreeRowsGetsTheCompactGrid) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::Downhill);
    award(popup, "downhill-football");
    EXPECT_EQ(popup.NumberOfRows, 3);
    const auto* grid = popup.StickersContainer->getComponent<platform::GridLayoutGroup>();
    EXPECT_EQ(grid->cellSize, (platform::Vec2{120, 120}));
    EXPECT_EQ(grid->spacingX, 55.0f);
    EXPECT_EQ(grid->spacingY, 10.0f);
    EXPECT_EQ(popup.StickersContainer->childCount(), 12u);
}

TEST_F(StickerRewardPopupTest, TheBlackClosingRunsTheCallbackAtOnceAndHidesLater) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::House);
    award(popup, "house-socks");
    popup.SetFadeOutAnimationType(true);
    // With this closing the callback and the hiding are separate moments: no callback at 3.5 s,
    // callback done but popup still active at 4.5 s, hidden by 5.35 s.
    runFor(3.5);  // landed and popped
    EXPECT_EQ(completions, 0);
    runFor(1.0);  // the fade reaches its call
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(popup.object().activeSelf());  // the game's next step starts under it
    runFor(0.85);
    EXPECT_FALSE(popup.object().activeSelf());
}

TEST_F(StickerRewardPopupTest, ASecondAwardStartsFromACleanGridAndAFreshFlight) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::Chase);
    award(popup, "chase-plane");
    runFor(6.0);
    award(popup, "chase-rocket");
    // Still 5, not 10: the entries of the first show are gone as soon as Init returns, without a
    // frame in between. The index lookup in entry() depends on that.
    EXPECT_EQ(popup.StickersContainer->childCount(), 5u);
    EXPECT_TRUE(popup.FloatingSticker->activeSelf());
    // The first landing switched the floating sticker off, so a new award has to bring it back
    // active and under its starting parent.
    EXPECT_EQ(popup.FloatingSticker->parent(), popup.floatingStickerDefaultParent.get());
    runFor(6.0);
    // One closing for each award. Had the first callback stayed registered beside the second, the
    // count would be 3.
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(entry(popup, "chase-rocket").child(1).activeSelf());
}

TEST_F(StickerRewardPopupTest, TheFlightSwellsHalfwayAndFinishesOneFrameAfterArriving) {
    SceneObject& flying = engine.createObject("Sticker", canvas);
    flying.addComponent<platform::RectTransform>().setSizeDelta({100, 100});
    auto& flight = flying.addComponent<FloatingStickerAnimation>();
    SceneObject& target = engine.createObject("Target", canvas);
    target.addComponent<platform::RectTransform>().setAnchoredPosition({300, -200});
    engine.step(kFrame);

    // Negative means not finished yet. The callback writes to these locals by reference, so they
    // have to outlive the flight.
    double finishedAt = -1.0;
    const double start = engine.time().time();
    flight.Init(target.transform().position(), [&] { finishedAt = engine.time().time() - start; });
    float largest = 0.0f;
    double largestAt = 0.0;
    // The 2 s limit keeps a flight that never ends from hanging the test; finishedAt then stays at
    // -1 and the check for at least 1.0 fails.
    while (finishedAt < 0.0 && engine.time().time() - start < 2.0) {
        engine.step(kFrame);
        // The strict comparison keeps the first frame that reaches the peak, so a plateau would
        // not shift the measured time.
        if (flying.transform().localScale().x > largest) {
            largest = flying.transform().localScale().x;
            largestAt = engine.time().time() - start;
        }
    }
    EXPECT_NEAR(largest, 1.77f, 0.01f);
    EXPECT_NEAR(largestAt, 0.5, 0.02);
    // The flight lasts 1 s and the callback comes a frame later, at about 1.017 s, inside the
    // window from 1.0 to 1.033.
    EXPECT_GE(finishedAt, 1.0);
    EXPECT_LT(finishedAt, 1.0 + 2 * kFrame);
    EXPECT_FALSE(flying.activeSelf());
    EXPECT_EQ(flight.endPosition.xy(), (platform::Vec2{300, -200}));
}

TEST_F(StickerRewardPopupTest, ACounterShownWithoutTheStickerCountedNeverGoesBelowNought) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::Chase);
    StickersManager& store = StickersManager::Instance();
    popup.Init(*store.GetSticker("chase-rocket"));  // shown without raising its count
    popup.object().setActive(true);
    // No new sticker in the store less the one being shown would be -1; the counter stops at 0.
    EXPECT_EQ(popup.AlbumNumberText->text(), "0");
    runFor(6.0);  // it has no place to land on: the show ends after its wait
    EXPECT_EQ(popup.AlbumNumberText->text(), "1");
}

// The moment the child is rewarded, at every screen shape: the hero and the album in view, and
// the sticker drawn above the popup's shade and panel, inside the screen, all the way onto its
// place.
class RewardMomentTest : public StickerRewardPopupTest,
                         public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    // GetParam() is static, so it can already be used while the base fixture is being built.
    // Asking for the renderer here gives every run a draw list, which the test below reads.
    RewardMomentTest() : StickerRewardPopupTest(GetParam().first, GetParam().second) {
        platform::Renderer::of(engine);
    }
    // The element's rectangle on the screen (top left origin), as drawn.
    static std::array<float, 4> onScreen(const SceneObject& o) {
        // Starts from one corner and widens over all four, so the result is right whatever order
        // the corners come in, and encloses the element even if it is rotated.
        platform::Vec2 corners[4];
        platform::Canvas::screenCorners(*o.getComponent<platform::RectTransform>(), corners);
        std::array<float, 4> box{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
        for (const platform::Vec2& c : corners) {
            box = {std::min(box[0], c.x), std::min(box[1], c.y), std::max(box[2], c.x),
                   std::max(box[3], c.y)};
        }
        return box;
    }
    // Allows half a pixel on each side for rounding.
    void expectInside(const SceneObject& o, const char* what) {
        const auto box = onScreen(o);
        const auto w = static_cast<float>(engine.screenWidth());
        const auto h = static_cast<float>(engine.screenHeight());
        EXPECT_GE(box[0], -0.5f) << what;
        EXPECT_GE(box[1], -0.5f) << what;
        EXPECT_LE(box[2], w + 0.5f) << what;
        EXPECT_LE(box[3], h + 0.5f) << what;
    }
};

TEST_P(RewardMomentTest, TheStickerIsSeenAllTheWayOntoItsPlace) {
    StickerRewardPopupAnimationV2& popup = place(Minigame::Chase);
    award(popup, "chase-plane");
    runFor(1.0);
    expectInside(*popup.pemmoSpriteAnimator->object().parent()->findDescendant("Panel"), "panel");
    SceneObject* album = popup.object().findDescendant("AlbumIcon");
    ASSERT_NE(album, nullptr);
    expectInside(*album, "album");
    // The hero's picture as drawn.
    const platform::DrawItem* hero = platform::Renderer::of(engine).drawList().find("Pemmo");
    ASSERT_NE(hero, nullptr);
    const auto& vertices = platform::Renderer::of(engine).drawList().vertices();
    const auto& indices = platform::Renderer::of(engine).drawList().indices();
    for (std::uint32_t i = hero->firstIndex; i < hero->firstIndex + hero->indexCount; ++i) {
        const platform::Vec2 p = vertices[indices[i]].position;
        EXPECT_GE(p.x, -0.5f) << "the hero";
        EXPECT_LE(p.x, static_cast<float>(engine.screenWidth()) + 0.5f) << "the hero";
    }

    SceneObject& big = *popup.FloatingSticker;
    int flying = 0;
    // The limit is absolute engine time and stops the loop if the sticker never lands.
    while (big.activeInHierarchy() && engine.time().time() < 8.0) {
        engine.step(kFrame);
        // Only frames with the sticker enlarged count. It can also be switched off by the step
        // just made, so its state is asked again before measuring.
        if (!big.activeInHierarchy() || big.transform().localScale().x <= 1.0f) {
            continue;
        }
        ++flying;
        expectInside(big, "the flying sticker");
        const std::vector<std::string> order = platform::Renderer::of(engine).drawList().labels();
        // Gives a label's first place in drawing order; later items cover earlier ones. A missing
        // label gives the list's size, so the sticker's place is asserted first, and a missing
        // panel, shade or hero fails its comparison instead of passing unseen.
        const auto at = [&order](const std::string& label) {
            return std::find(order.begin(), order.end(), label) - order.begin();
        };
        const auto sticker = at("Image");
        ASSERT_LT(sticker, static_cast<std::ptrdiff_t>(order.size()));
        EXPECT_GT(sticker, at("Panel"));
        EXPECT_GT(sticker, at(popup.object().name()));  // the shade
        EXPECT_GT(sticker, at("Pemmo"));
    }
    // Also proves that the checks in the loop really ran: 30 frames at 60 a second are half a
    // second.
    EXPECT_GT(flying, 30);  // about half a second at its largest
    EXPECT_TRUE(entry(popup, "chase-plane").child(1).activeSelf());  // it landed
}

// From 4:3 over 16:10 to a wide 19.5:9, and 4:3 again at a much higher resolution.
INSTANTIATE_TEST_SUITE_P(ScreenShapes, RewardMomentTest,
                         ::testing::Values(std::pair{1024, 768}, std::pair{1280, 800},
                                           std::pair{2340, 1080}, std::pair{2732, 2048}),
                         [](const auto& shape) {
                             // Test names may hold only letters, digits and underscores, hence
                             // "1024x768" with a plain x.
                             return std::to_string(shape.param.first) + "x" +
                                    std::to_string(shape.param.second);
                         });

}  // namespace
