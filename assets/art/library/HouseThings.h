#pragma once

#include <cairo.h>

#include "Paint.h"

// The things that hide in the House game, in item order (the open book is in Books.h), centred
// on (0, 0) in the units of Shapes.h.
namespace art::library {

void butterfly(cairo_t* cr);  // orange and pink wings spread, smiling
void frog(cairo_t* cr);       // sitting, facing us
void ghost(cairo_t* cr);      // a friendly sheet ghost waving both arms
void scarf(cairo_t* cr);      // red and yellow striped, curled in an S
void scissors(cairo_t* cr);   // blades up, orange and green rings
// One striped sock, cuff up at y -80, toe pointing right at the bottom (y 70).
void sock(cairo_t* cr, Rgb base, Rgb stripe);
void socks(cairo_t* cr);  // a blue and a pink sock side by side

}  // namespace art::library
