#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Vec2.h"

namespace platform {
class Engine;
class Texture;
}  // namespace platform

namespace screens {

// Something a child cannot press as the screen shows it.
struct Finding {
    std::string element;  // its path from the scene's root
    std::string problem;
    platform::Vec2 min;  // where it is, screen pixels from the top left
    platform::Vec2 max;
};

// One state a scene is looked at in: the scene as it opens, a page, the pause screen. A scene's
// views are reached one after the other in one run of it.
struct View {
    std::string name;  // "opened" for the scene as it opens
    // Brings the scene there from the view before.
    std::function<void(platform::Engine&)> reach;
    int frames = 20;  // run after `reach`, so what it started has settled
    // Only drawn for people to look at, not checked (a moment with nothing to press).
    bool pictureOnly = false;
};

// What a scene looked like in one view at one screen size.
struct Look {
    std::string scene;
    std::string view;
    int width = 0;
    int height = 0;
    std::vector<Finding> findings;
    std::shared_ptr<platform::Texture> picture;  // when asked for
};

// Looks at every scene at every screen shape a child's device has, from a 4:3 tablet to a
// 19.5:9 phone, and reports what a child could not press:
// - a pressable element (a button, a switch, anything that answers a press, click or drag, or
//   a collider that answers presses) with any part of it, its own pictures included, outside
//   the screen; elements on a scrolling page count only while their page is in view;
// - one lying under another that takes the touch first (a screen-wide shade that holds every
//   touch, such as a pause screen's, is not a fault: what is under it waits);
// - one lying across a picture it does not belong to (a panel's corner, a row of stickers).
class ScreenCheck {
public:
    static constexpr std::array<std::pair<int, int>, 5> kSizes{
        {{1024, 768}, {1280, 800}, {1560, 720}, {2340, 1080}, {2732, 2048}}};

    // What is wrong on the screen as the engine's last frame left it.
    static std::vector<Finding> check(platform::Engine& engine);
    // The views a scene is checked in.
    static std::vector<View> viewsOf(std::string_view scene);
    // Builds the scene at that size in a fresh engine with a fresh data folder (made under
    // `scratch`), brings it into each of its views in turn and checks it there; with
    // `pictures`, also draws each view (and takes the views that are only drawn).
    static std::vector<Look> looks(const std::filesystem::path& assets,
                                   const std::filesystem::path& scratch, std::string_view scene,
                                   int width, int height, bool pictures);
    // One scene's looks in one picture: a row per view, a column per size, each problem
    // outlined in red.
    static bool writeContactSheet(const std::vector<Look>& looks, const std::filesystem::path& file,
                                  std::string& error);
    // "<scene> <view> <w>x<h>: <element>: <problem>", a line each.
    static std::string report(const std::vector<Look>& looks);
};

}  // namespace screens
