// What a real window shows, read back from the X server: run under Xvfb (xvfb-run); without a
// display the tests skip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SmallScene.h"
#include "platform/WindowDriver.h"
#include "platform/render/FramePresenter.h"

// Last: Xlib's macros (None, Bool, Status) would clash with names above.
// clang-format off
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

using namespace platform;
using testing_support::SmallScene;

namespace {

// A window of the scene's size with the accelerated renderer on EGL, as the game opens it.
class TestWindow {
public:
    TestWindow(int width, int height) {
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            error = std::string("no video: ") + SDL_GetError();
            return;
        }
        window = SDL_CreateWindow("present", 0, 0, width, height, SDL_WINDOW_SHOWN);
        renderer =
            window != nullptr ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (renderer == nullptr) {
            error = std::string("no accelerated window: ") + SDL_GetError();
            return;
        }
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
            error = "not an X11 window";
            return;
        }
        display = info.info.x11.display;
        xwindow = info.info.x11.window;
        // Mapped before anything is drawn, so that nothing shown is lost.
        for (int i = 0; i < 20; ++i) {
            SDL_PumpEvents();
            SDL_Delay(5);
        }
    }
    ~TestWindow() {
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    // The window's pixels as the X server holds them, 0xRRGGBB row by row.
    std::vector<unsigned long> shown(int width, int height) const {
        XSync(display, False);
        XImage* image = XGetImage(display, xwindow, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        std::vector<unsigned long> pixels;
        if (image == nullptr) {
            return pixels;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                pixels.push_back(XGetPixel(image, x, y) & 0xffffffUL);
            }
        }
        XDestroyImage(image);
        return pixels;
    }

    std::string error;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Display* display = nullptr;
    ::Window xwindow = 0;
};

int differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b) {
    if (a.size() != b.size() || a.empty()) {
        return -1;
    }
    int count = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i];
    }
    return count;
}

}  // namespace

// After frames redrawn in part (shown by a swap with damage where the system offers one, else
// by the ordinary swap of a window that keeps its picture), the screen holds exactly what the
// same frame drawn whole puts there: a blink under a translucent cloud, a ball on its way across
// both halves, a blink at the same time as a move.
TEST(WindowPresentTest, TheScreenAfterPartsRedrawnEqualsTheWholeFrame) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no X display (run under xvfb-run)";
    }
    SmallScene scene;
    TestWindow window(160, 120);
    if (!window.error.empty()) {
        GTEST_SKIP() << window.error;
    }
    {
        // The renderer's context is current since it was made.
        if (!WindowDriver::keepPicture(window.renderer)) {
            GTEST_SKIP() << "this window's swaps keep nothing";
        }
        FramePresenter presenter(window.renderer, false);
        ASSERT_TRUE(presenter.present(scene.frame()));

        const auto check = [&](const char* what) {
            const DrawList& list = scene.frame();
            const std::uint64_t partial = presenter.partialFrames();
            ASSERT_TRUE(presenter.present(list)) << what;
            ASSERT_EQ(presenter.partialFrames(), partial + 1) << what << ": drawn in part";
            const auto afterParts = window.shown(160, 120);
            presenter.invalidate();
            ASSERT_TRUE(presenter.present(list));
            EXPECT_EQ(differing(afterParts, window.shown(160, 120)), 0) << what;
        };
        scene.hero->setColor({0.3f, 0.3f, 0.3f, 1});
        check("blink shut");
        scene.hero->setColor(Color::white());
        check("blink open");
        for (int step = 1; step <= 6; ++step) {
            scene.ball->transform().setPosition({2.0f - 0.37f * static_cast<float>(step),
                                                 -1.0f + 0.35f * static_cast<float>(step), 0});
            check("ball");
        }
        scene.hero->setColor({0.3f, 0.3f, 0.3f, 1});
        scene.ball->transform().setPosition({1.0f, -1.0f, 0});
        check("blink and ball");
        // Where the system offers it, every part was shown by a swap with damage alone.
        if (DamageSwap::find(window.renderer).available()) {
            EXPECT_EQ(presenter.damageSwaps(), presenter.partialFrames());
        } else {
            EXPECT_EQ(presenter.damageSwaps(), 0u);
        }
        RecordProperty("damage_swaps", static_cast<int>(presenter.damageSwaps()));
    }
}
