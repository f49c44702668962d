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

    static void draw(cairo_t* cr, const PemmoPose& pose);
};
