#pragma once

#include <cairo.h>

// The things that bounce or fly into the Downhill cart, in level order, centred on (0, 0) in the
// units of Shapes.h. Balls are circles of radius 84 about the centre. The bare things lie flat
// and upright; the pictures are their stickers: tilted in flight with motion strokes, a dashed
// flight path, twinkles or crumbs.
namespace art::library {

void basketball(cairo_t* cr);
void football(cairo_t* cr);
void paperPlane(cairo_t* cr);  // folded blue paper, nose right
void tshirt(cairo_t* cr);      // yellow with orange stripes and a heart
void beachBall(cairo_t* cr);
void paperSheet(cairo_t* cr);    // a lined sheet with a folded corner
void fork(cairo_t* cr);          // tines up
void towel(cairo_t* cr);         // teal with white stripes and fringes
void underpants(cairo_t* cr);    // red with white polka dots
void eraser(cairo_t* cr);        // pink block in a blue sleeve with a star
void shootingStar(cairo_t* cr);  // smiling star with a rainbow tail behind (the ramp prize)

void paperPlanePicture(cairo_t* cr);
void tshirtPicture(cairo_t* cr);
void paperSheetPicture(cairo_t* cr);
void forkPicture(cairo_t* cr);
void towelPicture(cairo_t* cr);
void underpantsPicture(cairo_t* cr);
void eraserPicture(cairo_t* cr);
void shootingStarPicture(cairo_t* cr);

}  // namespace art::library
