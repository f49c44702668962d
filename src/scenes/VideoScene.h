#pragma once

namespace platform {
class Engine;
}

namespace scenes {

// The intro-video scene: the video covering the screen on black, the music stopped so that the
// video's own sound is heard.
class VideoScene {
public:
    static void build(platform::Engine& engine);
};

}  // namespace scenes
