#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/FramePresenter.h"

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
