#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace scenes {

// A scene that shows the interface the games share, for people to watch
// (`pemmo --scene UiShowcase`).
class UiShowcase {
public:
    static constexpr std::string_view kName = "UiShowcase";
    static void build(platform::Engine& engine);
};

}  // namespace scenes
