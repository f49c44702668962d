#pragma once

#include <string_view>

namespace platform {
class Engine;
}

namespace scenes {

// "RenderDemo": one screen showing what the renderer and the interface toolkit draw (sorted and
// masked sprites, a mesh, particles, a trail, turned cards, world and interface text, a button,
// a toggle and a scroll view). Its art is drawn in code, so it needs no baked assets.
class RenderDemo {
public:
    static constexpr std::string_view kName = "RenderDemo";
    static void build(platform::Engine& engine);
};

}  // namespace scenes
