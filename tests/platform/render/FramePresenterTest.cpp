#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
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

// A small screen drawn by the engine's renderer: a background picture, a hero, a translucent
// cloud over the hero, and a ball.
struct SmallScene {
    Engine engine{EngineConfig{160, 120, {}, {}}};
    Camera* camera = nullptr;
    SpriteRenderer* hero = nullptr;
    SceneObject* ball = nullptr;

    static std::shared_ptr<const Sprite> picture(int size, float units) {
        auto page = std::make_shared<Texture>(size, size);
        auto& px = page->editPixels();
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                std::uint8_t* p = px.data() + static_cast<std::size_t>(y * size + x) * 4;
                p[0] = static_cast<std::uint8_t>(x * 255 / size);
                p[1] = static_cast<std::uint8_t>(y * 255 / size);
                p[2] = static_cast<std::uint8_t>((x ^ y) * 16);
                p[3] = static_cast<std::uint8_t>(128 + (x + y) % 128);
            }
        }
        auto sprite = std::make_shared<Sprite>();
        sprite->width = sprite->height = size;
        sprite->pixelsPerUnit = static_cast<float>(size) / units;
        sprite->texture = page;
        return sprite;
    }

    SpriteRenderer& add(const std::string& name, Vec3 at, std::shared_ptr<const Sprite> image,
                        Color color = Color::white()) {
        SceneObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& r = o.addComponent<SpriteRenderer>();
        r.setSprite(std::move(image));
        r.setColor(color);
        return r;
    }

    SmallScene() {
        SceneObject& eye = engine.createObject("Main Camera");
        eye.setTag("MainCamera");
        eye.transform().setPosition({0, 0, -10});
        camera = &eye.addComponent<Camera>();
        camera->setOrthographicSize(3.0f);
        Renderer::of(engine);
        add("meadow", {0, 0, 5}, picture(32, 8.0f));
        hero = &add("hero", {-1, 0, 2}, picture(16, 1.5f));
        add("cloud", {-0.6f, 0.3f, 1}, picture(8, 1.2f), {1, 1, 1, 0.5f});
        ball = &add("ball", {2, -1, 0}, picture(8, 0.6f)).object();
    }

    const DrawList& frame() {
        engine.step(1.0f / 60.0f);
        return Renderer::of(engine).drawList();
    }
};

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
