#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallScene.h"
#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/DamageSwap.h"
#include "platform/render/FramePresenter.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

DrawList square(float x) {
    DrawList list;
    list.width = 64;
    list.height = 64;
    list.begin("square", nullptr, 0, 0);
    const Color c{1, 0, 0, 1};
    list.addQuad({{x, 0}, {}, c}, {{x + 8, 0}, {}, c}, {{x + 8, 8}, {}, c}, {{x, 8}, {}, c});
    return list;
}

}  // namespace

TEST(FramePresenterTest, AStillFrameIsNeitherDrawnNorPresented) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        FramePresenter presenter(renderer);
        EXPECT_TRUE(presenter.present(square(0)));
        EXPECT_FALSE(presenter.present(square(0)));
        EXPECT_FALSE(presenter.present(square(0)));
        EXPECT_TRUE(presenter.present(square(1)));
        // The screen shows the moved square.
        const auto* px = static_cast<const Uint8*>(surface->pixels);
        EXPECT_EQ(px[0], 0);        // pixel (0, 0) is background again
        EXPECT_EQ(px[4 * 4], 255);  // pixel (4, 0) is red
        EXPECT_FALSE(presenter.present(square(1)));
        presenter.invalidate();  // the window was uncovered
        EXPECT_TRUE(presenter.present(square(1)));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

namespace {

DrawList picture(const std::shared_ptr<Texture>& texture) {
    DrawList list;
    list.width = 64;
    list.height = 64;
    list.begin("picture", texture, 0, 0);
    const Color c = Color::white();
    list.addQuad({{0, 0}, {0, 0}, c}, {{32, 0}, {1, 0}, c}, {{32, 32}, {1, 1}, c},
                 {{0, 32}, {0, 1}, c});
    return list;
}

}  // namespace

// The last frame's list is the only thing still holding the scene before's pictures once that
// scene is gone: they leave the driver with the next scene's first frame, not a frame later.
TEST(FramePresenterTest, PicturesOfTheSceneBeforeLeaveTheDriverWithTheNextFirstFrame) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        FramePresenter presenter(renderer);
        auto before = std::make_shared<Texture>(16, 16);
        EXPECT_TRUE(presenter.present(picture(before)));
        EXPECT_EQ(presenter.uploadedBytes(), Texture::byteCount(16, 16, Texture::Format::Rgba));
        const std::weak_ptr<Texture> gone = before;
        DrawList next = picture(std::make_shared<Texture>(8, 8));
        before.reset();
        EXPECT_TRUE(presenter.present(next));
        EXPECT_TRUE(gone.expired());
        EXPECT_EQ(presenter.uploadedBytes(), Texture::byteCount(8, 8, Texture::Format::Rgba));
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

namespace {

using testing_support::SmallScene;

// Pixels of the presenter's screen that differ from the list drawn whole on its own.
int differingPixels(SDL_Surface* screen, const DrawList& list) {
    std::string error;
    const auto whole = Screenshot::capture(list, error);
    if (!whole) {
        ADD_FAILURE() << error;
        return -1;
    }
    int differ = 0;
    for (int y = 0; y < list.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(screen->pixels) + y * screen->pitch;
        for (int x = 0; x < list.width; ++x) {
            const std::uint8_t* a = row + x * 4;
            const std::uint8_t* b =
                whole->pixels().data() + static_cast<std::size_t>(y * list.width + x) * 4;
            // The window shows no alpha.
            differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        }
    }
    return differ;
}

}  // namespace

// A part redrawn looks exactly like the frame drawn whole, whether over a kept copy of the screen
// or straight into a target that keeps its picture: for a blink under a translucent cloud, a ball
// on its way, and a camera move (drawn whole); a new screen size is drawn whole too.
TEST(FramePresenterTest, APartRedrawnLooksLikeTheWholeFrame) {
    for (const bool keepsPicture : {false, true}) {
        SCOPED_TRACE(keepsPicture ? "the target keeps its picture" : "a kept copy");
        SmallScene scene;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(renderer, nullptr);
        {
            FramePresenter presenter(renderer, false, keepsPicture);
            EXPECT_TRUE(presenter.present(scene.frame()));
            for (int i = 0; i < FramePresenter::kStillFramesBeforeKeeping; ++i) {
                EXPECT_FALSE(presenter.present(scene.frame()));
            }
            EXPECT_EQ(presenter.wholeFrames(), 1u);

            const auto check = [&](const char* what, std::uint64_t partial, std::uint64_t whole) {
                const DrawList& list = scene.frame();
                EXPECT_TRUE(presenter.present(list)) << what;
                EXPECT_EQ(presenter.partialFrames(), partial) << what;
                EXPECT_EQ(presenter.wholeFrames(), whole) << what;
                EXPECT_EQ(differingPixels(surface, list), 0) << what;
            };
            scene.hero->setColor({0.3f, 0.3f, 0.3f, 1});
            check("blink shut", 1, 1);
            scene.hero->setColor(Color::white());
            check("blink open", 2, 1);
            for (int step = 1; step <= 4; ++step) {
                scene.ball->transform().setPosition({2.0f - 0.37f * static_cast<float>(step),
                                                     -1.0f + 0.11f * static_cast<float>(step), 0});
                check("ball", 2 + static_cast<std::uint64_t>(step), 1);
            }
            scene.camera->object().transform().setPosition({0.5f, 0, -10});
            check("camera", 6, 2);
            // Partial again after standing still; then a screen-size change is drawn whole.
            for (int i = 0; i < FramePresenter::kStillFramesBeforeKeeping; ++i) {
                EXPECT_FALSE(presenter.present(scene.frame()));
            }
            scene.hero->setColor({0.3f, 0.3f, 0.3f, 1});
            check("blink after the camera", 7, 2);
            scene.engine.setScreenSize(120, 100);
            check("smaller screen", 7, 3);
        }
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
}

// EGL counts rows from the bottom: a rectangle near the top of the window is near the end of its
// rows; parts off the target are cut away, and a rectangle wholly off it is empty.
TEST(DamageSwapTest, RectanglesAreWholePixelsCountedFromTheBottom) {
    const struct {
        ScreenRect area;
        DamageSwap::Rects rect;
    } cases[] = {
        {{10, 20, 40, 50}, {10, 70, 30, 30}},
        {{0, 0, 160, 120}, {0, 0, 160, 120}},
        {{10.5f, 20.25f, 39.5f, 49.75f}, {10, 70, 30, 30}},
        {{-5, 110, 20, 130}, {0, 0, 20, 10}},
        {{150, -8, 170, 4}, {150, 116, 10, 4}},
        {{200, 20, 220, 40}, {160, 80, 0, 20}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DamageSwap::eglRect(c.area, 160, 120), c.rect)
            << c.area.left << " " << c.area.top << " " << c.area.right << " " << c.area.bottom;
    }
}

// A part redrawn straight into a window that keeps its picture is shown by a swap with that part
// as the damage; a frame drawn whole, or one whose swap with damage fails, is presented as usual.
TEST(DamageSwapTest, APartRedrawnIsSwappedWithItsDamageAlone) {
    struct Seen {
        std::vector<DamageSwap::Rects> swaps;
        bool fail = false;
    } seen;
    const DamageSwap::Swap record = [](void* context, const DamageSwap::Rects& rect) {
        auto* s = static_cast<Seen*>(context);
        s->swaps.push_back(rect);
        return !s->fail;
    };
    SmallScene scene;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 160, 120, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        FramePresenter presenter(renderer, false, true);
        presenter.setDamageSwap(DamageSwap(record, &seen));
        const DrawList first = scene.frame();
        EXPECT_TRUE(presenter.present(first));
        EXPECT_TRUE(seen.swaps.empty()) << "the first frame is drawn whole";

        scene.ball->transform().setPosition({1.6f, -0.9f, 0});
        const DrawList& moved = scene.frame();
        const ScreenRect damage = moved.damageSince(first);
        EXPECT_TRUE(presenter.present(moved));
        ASSERT_EQ(seen.swaps.size(), 1u);
        EXPECT_EQ(seen.swaps.back(), DamageSwap::eglRect(damage, 160, 120));
        EXPECT_GT(damage.top, 60.0f) << "the ball is in the lower half";
        EXPECT_LT(seen.swaps.back()[1], 60) << "so its rows count from the bottom";
        EXPECT_EQ(presenter.damageSwaps(), 1u);

        seen.fail = true;
        scene.hero->setColor({0.3f, 0.3f, 0.3f, 1});
        EXPECT_TRUE(presenter.present(scene.frame()));
        EXPECT_EQ(seen.swaps.size(), 2u);
        EXPECT_EQ(presenter.damageSwaps(), 1u) << "failed: presented as usual";
        EXPECT_EQ(differingPixels(surface, scene.frame()), 0);

        seen.fail = false;
        scene.camera->object().transform().setPosition({0.5f, 0, -10});
        EXPECT_TRUE(presenter.present(scene.frame()));
        EXPECT_EQ(seen.swaps.size(), 2u) << "drawn whole: swapped whole";
        EXPECT_EQ(presenter.wholeFrames(), 2u);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
