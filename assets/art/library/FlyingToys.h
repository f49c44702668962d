#pragma once

#include <cairo.h>

// The flying toys of the Chase game, in level order, centred on (0, 0) in the units of Shapes.h.
// The bare toys fly level to the right (the rocket points up); the pictures are their stickers:
// the toy tilted in flight, with smoke, motion strokes or twinkles.
namespace art::library {

void helicopter(cairo_t* cr);      // yellow, bubble window, skids; rotor on top
void plane(cairo_t* cr);           // red propeller plane, nose right
void fastPlane(cairo_t* cr);       // blue jet with a flame behind
void fastPlaneSmoke(cairo_t* cr);  // three puffs trailing behind the jet (x -108 .. -40)
void rocket(cairo_t* cr);          // nose up at y -96, flame down to y 106
void ufo(cairo_t* cr);             // saucer with a waving green visitor and a soft beam below

void fastPlanePicture(cairo_t* cr);
void rocketPicture(cairo_t* cr);
void ufoPicture(cairo_t* cr);

}  // namespace art::library
