#pragma once

#include <cairo.h>

#include "Paint.h"
#include "PemmoPose.h"

// Scenery shared by the intro videos, in their 1280×720 space: calm skies and meadows so the
// hero and the game's toy stand out.
namespace scenery {

void sky(cairo_t* cr, art::Rgb top, art::Rgb bottom);
// Its rays turn one ray's width per loop, u counting loops.
void sun(cairo_t* cr, double x, double y, double r, double u);
void cloud(cairo_t* cr, double x, double y, double s);
// A rolling hill line from the left edge to the right, filled down to the bottom.
void hills(cairo_t* cr, double baseY, double height, double waves, double shift, art::Rgb color);
void tree(cairo_t* cr, double x, double groundY, double s);
void flower(cairo_t* cr, double x, double y, double s, art::Rgb petals);
// The hero standing on groundY at x, `scale` times his atlas size; `mirror` faces him left.
void pemmo(cairo_t* cr, double x, double groundY, double scale, const PemmoPose& pose,
           bool mirror = false);
// A running pose at phase 0..1 of a stride.
PemmoPose running(double phase);
// 0 until `from`, easing to 1 at `to`.
double ramp(double t, double from, double to);

}  // namespace scenery

namespace scenery {
// Both hands up, waving: the ending of every intro.
PemmoPose cheering(double t);
}  // namespace scenery
