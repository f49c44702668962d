// What the SDL back end keeps of the textures it meets: an upload lives as long as its texture,
// and the window's renderer lets textures give their CPU pixels back.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif
#include <memory>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/SdlBackend.h"
#include "platform/render/Texture.h"

using namespace platform;

namespace {

// An OpenGL renderer on the offscreen video driver (Mesa's, with no display), taken down with
// it; `missing` says why there is none.
struct OffscreenGl {
#ifdef __SANITIZE_ADDRESS__
    // Mesa's driver keeps allocations of its own to the end of the process.
    const __lsan::ScopedDisabler driverAllocations;
#endif
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoUp = false;
    std::string missing;

    OffscreenGl() {
        videoUp = SDL_VideoInit("offscreen") == 0;
        if (!videoUp) {
            missing = std::string("no offscreen video: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("backend", 0, 0, 64, 32, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        renderer =
            window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) {
            missing = std::string("no accelerated renderer: ") + SDL_GetError();
        }
    }
    ~OffscreenGl() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        if (videoUp) {
            SDL_VideoQuit();
        }
    }
    OffscreenGl(const OffscreenGl&) = delete;
    OffscreenGl& operator=(const OffscreenGl&) = delete;
};

// Left half opaque red, right half clear.
std::shared_ptr<Texture> halfRed() {
    auto t = std::make_shared<Texture>(8, 8);
    auto& px = t->editPixels();
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 4; ++x) {
            const std::size_t i = static_cast<std::size_t>(y * 8 + x) * 4;
            px[i] = 255;
            px[i + 3] = 255;
        }
    }
    return t;
}

// Each texture drawn as a 16 × 16 square, side by side; `silhouette` draws them in white.
DrawList squares(const std::vector<std::shared_ptr<Texture>>& textures, bool silhouette = false) {
    DrawList list;
    list.width = 64;
    list.height = 32;
    float x = 0;
    for (const auto& t : textures) {
        list.begin("square", t, 0, 0, silhouette);
        const Color c = Color::white();
        list.addQuad({{x, 0}, {0, 0}, c}, {{x + 16, 0}, {1, 0}, c}, {{x + 16, 16}, {1, 1}, c},
                     {{x, 16}, {0, 1}, c});
        x += 16;
    }
    return list;
}

}  // namespace

TEST(SdlBackendTest, AnUploadGoesWithItsTextureAndTheSoftwareRendererKeepsPixels) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    {
        // Screenshots and render targets draw the same textures as the window: they must not
        // take the pixels away, whatever they are asked.
        SdlBackend backend(renderer, SdlBackend::Options{.releasePixels = true});
        EXPECT_FALSE(backend.releasesPixels());
        auto kept = halfRed();
        auto dropped = halfRed();
        backend.draw(squares({kept, dropped}));
        EXPECT_EQ(backend.uploadedCount(), 2u);
        backend.draw(squares({kept, dropped}, true));  // silhouettes are uploads of their own
        EXPECT_EQ(backend.uploadedCount(), 4u);
        dropped.reset();
        backend.draw(squares({kept}));
        EXPECT_EQ(backend.uploadedCount(), 2u);
        EXPECT_TRUE(kept->hasPixels());
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

// The window's case: an OpenGL renderer (Mesa's, with no display) takes the pixels back after
// the upload and still draws the picture and its white silhouette.
TEST(SdlBackendTest, TheWindowsRendererReleasesPixelsAndStillWhitens) {
    const OffscreenGl gl;
    if (gl.renderer == nullptr) {
        GTEST_SKIP() << gl.missing;
    }
    SDL_Renderer* renderer = gl.renderer;
    {
        SdlBackend backend(renderer, SdlBackend::Options{.releasePixels = true});
        if (!backend.releasesPixels()) {
            GTEST_SKIP() << "this renderer cannot whiten on the GPU";
        }
        auto picture = halfRed();
        const std::size_t bytes = Texture::liveBytes();
        backend.draw(squares({picture}));
        EXPECT_FALSE(picture->hasPixels());
        EXPECT_EQ(Texture::liveBytes(), bytes - 8u * 8u * 4u);
        // Drawn again from the GPU's copy, then as a silhouette beside it.
        DrawList list = squares({picture});
        list.begin("white", picture, 0, 0, true);
        const Color c = Color::white();
        list.addQuad({{16, 0}, {0, 0}, c}, {{32, 0}, {1, 0}, c}, {{32, 16}, {1, 1}, c},
                     {{16, 16}, {0, 1}, c});
        backend.draw(list);
        std::vector<std::uint8_t> shown(64 * 32 * 4);
        ASSERT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shown.data(), 64 * 4),
            0);
        const auto at = [&shown](int x, int y) {
            const std::size_t i = static_cast<std::size_t>(y * 64 + x) * 4;
            return std::array<int, 3>{shown[i], shown[i + 1], shown[i + 2]};
        };
        EXPECT_EQ(at(4, 8), (std::array<int, 3>{255, 0, 0}));       // red, from the GPU copy
        EXPECT_EQ(at(12, 8), (std::array<int, 3>{0, 0, 0}));        // its clear half
        EXPECT_EQ(at(20, 8), (std::array<int, 3>{255, 255, 255}));  // the silhouette's white
        EXPECT_EQ(at(28, 8), (std::array<int, 3>{0, 0, 0}));        // and its clear half
    }
}

namespace {

// An 8 × 8 video picture: left half `left`, right half `right` (each 4 × 8 block shares its
// chroma, so the halves stay clean).
std::shared_ptr<Texture> picture(Color left, Color right) {
    auto a = std::make_shared<Texture>(8, 8, Texture::Format::Yuv420);
    auto b = std::make_shared<Texture>(8, 8, Texture::Format::Yuv420);
    a->clear(left);
    b->clear(right);
    auto& out = a->editPixels();
    const auto& from = b->pixels();
    for (int y = 0; y < 8; ++y) {
        for (int x = 4; x < 8; ++x) {
            out[static_cast<std::size_t>(y * 8 + x)] = from[static_cast<std::size_t>(y * 8 + x)];
        }
    }
    for (std::size_t plane : {64u, 80u}) {
        for (int y = 0; y < 4; ++y) {
            for (int x = 2; x < 4; ++x) {
                out[plane + static_cast<std::size_t>(y * 4 + x)] =
                    from[plane + static_cast<std::size_t>(y * 4 + x)];
            }
        }
    }
    return a;
}

// The colour at (x, y) of what `renderer` drew, 0..255.
std::array<int, 3> shownAt(SDL_Renderer* renderer, int x, int y) {
    std::array<std::uint8_t, 4> px{};
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, px.data(), 4);
    return {px[0], px[1], px[2]};
}

void expectNear(const std::array<int, 3>& shown, const std::array<int, 3>& expected) {
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(shown[static_cast<std::size_t>(c)], expected[static_cast<std::size_t>(c)], 4)
            << "channel " << c;
    }
}

// Video pictures go up as YUV planes and come out as their colours, on the software renderer
// (screenshots) and on the window's OpenGL one; a new picture swapped in shows at the next draw.
void drawsPicturesInTheirColours(SDL_Renderer* renderer) {
    SdlBackend backend(renderer, SdlBackend::Options{.releasePixels = true});
    const Color orange = Color::fromBytes(230, 120, 30);
    const Color blue = Color::fromBytes(40, 90, 200);
    auto shown = picture(orange, blue);
    EXPECT_NEAR(shown->pixel(1, 1).r * 255.0f, 230.0f, 2.0f);  // the CPU's reading agrees
    EXPECT_NEAR(shown->pixel(6, 6).b * 255.0f, 200.0f, 2.0f);
    shown->setKeepsPixels(true);
    backend.draw(squares({shown}));
    expectNear(shownAt(renderer, 3, 8), {230, 120, 30});
    expectNear(shownAt(renderer, 12, 8), {40, 90, 200});
    // Silhouettes of a picture are never made: nothing is drawn for one.
    backend.draw(squares({shown}, true));
    expectNear(shownAt(renderer, 3, 8), {0, 0, 0});

    std::vector<std::uint8_t> next = picture(blue, orange)->pixels();
    ASSERT_TRUE(shown->swapPixels(next));
    backend.draw(squares({shown}));
    expectNear(shownAt(renderer, 3, 8), {40, 90, 200});
    expectNear(shownAt(renderer, 12, 8), {230, 120, 30});
    std::vector<std::uint8_t> wrongSize(10);
    EXPECT_FALSE(shown->swapPixels(wrongSize));
    EXPECT_EQ(wrongSize.size(), 10u);
}

}  // namespace

TEST(SdlBackendTest, VideoPicturesDrawInTheirColoursOnTheSoftwareRenderer) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    drawsPicturesInTheirColours(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

TEST(SdlBackendTest, VideoPicturesDrawInTheirColoursOnTheWindowsRenderer) {
    const OffscreenGl gl;
    if (gl.renderer == nullptr) {
        GTEST_SKIP() << gl.missing;
    }
    SDL_Renderer* renderer = gl.renderer;
    drawsPicturesInTheirColours(renderer);
}

// A picture that lives on the GPU only (the browser's video): the back end binds its copy and
// lets the picture's source fill it, once per version, and never makes a silhouette of it.
TEST(SdlBackendTest, AGpuPictureIsFilledByItsSourceOncePerVersion) {
    const OffscreenGl gl;
    if (gl.renderer == nullptr) {
        GTEST_SKIP() << gl.missing;
    }
    SDL_Renderer* renderer = gl.renderer;
    // What a source does in the browser, here with plain GL: writes the bound texture.
    using TexSubImage =
        void (*)(unsigned, int, int, int, int, int, unsigned, unsigned, const void*);
    const auto texSubImage =
        reinterpret_cast<TexSubImage>(SDL_GL_GetProcAddress("glTexSubImage2D"));
    ASSERT_NE(texSubImage, nullptr);
    constexpr unsigned kTexture2d = 0x0DE1;
    constexpr unsigned kRgba = 0x1908;
    constexpr unsigned kUnsignedByte = 0x1401;
    {
        SdlBackend backend(renderer, SdlBackend::Options{.releasePixels = true});
        auto shown = std::make_shared<Texture>(8, 8);
        shown->releasePixels();
        int fills = 0;
        std::array<std::uint8_t, 4> colour{230, 120, 30, 255};
        shown->setGpuSource([&]() {
            ++fills;
            std::vector<std::uint8_t> px;
            for (int i = 0; i < 8 * 8; ++i) {
                px.insert(px.end(), colour.begin(), colour.end());
            }
            texSubImage(kTexture2d, 0, 0, 0, 8, 8, kRgba, kUnsignedByte, px.data());
        });
        // Beside an ordinary texture, so the picture's square is a run of its own.
        backend.draw(squares({halfRed(), shown}));
        EXPECT_EQ(fills, 1);
        expectNear(shownAt(renderer, 4, 8), {255, 0, 0});
        expectNear(shownAt(renderer, 24, 8), {230, 120, 30});
        backend.draw(squares({halfRed(), shown}));
        EXPECT_EQ(fills, 1) << "filled again with no new picture";

        colour = {40, 90, 200, 255};
        shown->markChanged();
        backend.draw(squares({halfRed(), shown}));
        EXPECT_EQ(fills, 2);
        expectNear(shownAt(renderer, 24, 8), {40, 90, 200});
        backend.draw(squares({shown}, true));
        expectNear(shownAt(renderer, 8, 8), {0, 0, 0});
        EXPECT_EQ(fills, 2);
    }
}
