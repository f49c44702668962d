#pragma once

#include <cairo.h>

// The Book game's wide strips, 1800 frame pixels across (x -9 .. 9 at 100 pixels a unit).
namespace book_art {

// Far green hills with a little house, 330 pixels high.
void hills(cairo_t* cr);
// The ground: the sandy track (its top line 28 pixels down), the wooden bridge over a brook
// (x -6.5 .. -4.5) and the meadow in front, 330 pixels high.
void ground(cairo_t* cr);

}  // namespace book_art
