#pragma once

#include <cairo.h>

// The Book game's things that also appear in the hero's frames, drawn about their foot point
// (0, 0) in frame pixels, y down: the stool (seat 90 pixels up), the ball and the basket.
namespace book_art {

constexpr double kStoolHeight = 90;

// A three-legged wooden stool standing on (0, 0), tipped by `angle` degrees about the foot of
// its right leg (positive tips it over to the right).
void stool(cairo_t* cr, double angle = 0);
// A striped ball of radius `r` resting on (0, 0), rolled by `spin` degrees.
void ball(cairo_t* cr, double r = 30, double spin = 0);
// A wicker basket standing on (0, 0), or upside down over a head when `upsideDown`.
void basket(cairo_t* cr, bool upsideDown = false);
// A puff of dust of radius r.
void dust(cairo_t* cr, double x, double y, double r, double alpha);

}  // namespace book_art
