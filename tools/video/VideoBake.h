#pragma once

#include <cairo.h>

#include <functional>
#include <string>

// The whole main() of a game's video program:
//   program OUTPUT_DIR SCORE [STORYBOARD.png]
// draws the game's scene into "video-<game>.webm" (1280×720, 4 s, the score as its sound track)
// and "preview-<game>.webm" (624×346, the shape of a game card's window, a 3 s loop, the same
// music quieter). The scene draws in a
// 1280×720 space at time t; its motion must repeat every 3 s so the preview loops, and `intro`
// tells it the last second of the intro is its ending. The storyboard shows five moments of
// the intro in one picture.
namespace video {

using Scene = std::function<void(cairo_t* cr, double t, bool intro)>;

constexpr double kIntroSeconds = 4.0;
constexpr int kPreviewWidth = 624;
constexpr int kPreviewHeight = 346;
constexpr double kLoopSeconds = 3.0;

int bakeVideos(int argc, char** argv, const std::string& game, const Scene& scene);

}  // namespace video
