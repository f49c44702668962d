#pragma once

#include <cairo.h>

#include "PemmoPose.h"

// Draws the hero, a small round cat-like creature in blue trousers, into a 256×300 frame whose
// ground line is y = 288, with room above his ears for jumps. Callers may scale and translate
// the context to place him elsewhere.
class PemmoPainter {
public:
    static constexpr int kWidth = 256;
    static constexpr int kHeight = 300;
    static constexpr double kHeadroom = 44;  // the body is drawn 44 px down the frame
    static constexpr double kGround = 244;   // ground line before that shift

    // Throws std::invalid_argument for a prop the art library does not have.
    static void draw(cairo_t* cr, const PemmoPose& pose);

    // The bodyY that stands the pose on its lower foot: bent or stretched legs lift or lower
    // his body, so a cycle keeps its contact foot on the ground by adding this to its bounce.
    static double footing(const PemmoPose& pose);
};
