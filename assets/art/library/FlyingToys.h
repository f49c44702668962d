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

// The toys' moving parts, for their flight animations. Each bare toy above is its body with its
// parts at rest: phase, flicker or light shift 0, the rocket's flame size 1, the beam 0.6.
void helicopterBody(cairo_t* cr, double tailPhase);  // all but the main rotor
void helicopterRotor(cairo_t* cr, double phase);     // phase of a turn, 0..1
void planeBody(cairo_t* cr);                         // all but the propeller
void planePropeller(cairo_t* cr, double phase);
void fastPlaneBody(cairo_t* cr);  // all but the jet flame
void fastPlaneFlame(cairo_t* cr, double flicker);
void rocketBody(cairo_t* cr);  // all but the flame
void rocketFlame(cairo_t* cr, double size);
void ufoLit(cairo_t* cr, int lightShift, double beam);  // lights moved round, the beam's alpha

void fastPlanePicture(cairo_t* cr);
void rocketPicture(cairo_t* cr);
void ufoPicture(cairo_t* cr);

}  // namespace art::library
