#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "ChasePages.h"
#include "PemmoPose.h"

// The hero's atlases of the chase. Every frame is the same big canvas with its pivot in the
// middle and his ground line 2.4 units below it, so that switching animations never shifts him;
// the baker keeps only the visible pixels. Things he meets (the toy car, the bucket, the
// sparkles of a catch) are drawn into his frames around the painter's pose.
namespace chase_art {

// His frames are drawn at four fifths of the painter's size, 80 pixels to the unit, so that he
// stands as tall as the painter's frame at 100 while his many frames fit the memory budget.
constexpr int kHeroPixelsPerUnit = 80;
constexpr double kHeroScale = 0.8;
constexpr int kHeroCanvasW = 512;
constexpr int kHeroCanvasH = 480;
constexpr double kHeroGround = 48;  // pixels from the canvas's bottom edge to his ground line

// Drawn in the painter's frame space (256 × 300, ground y = 288), before or after the hero.
using Decor = std::function<void(cairo_t*)>;

struct HeroFrame {
    PemmoPose pose;
    Decor behind;
    Decor front;
};

void addHeroFrame(Frames& atlas, const HeroFrame& frame);

std::vector<std::string> heroAtlases();
void drawHeroAtlas(const std::string& atlas, Frames& writer);

}  // namespace chase_art
