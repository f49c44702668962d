#pragma once

#include <cairo.h>

// The cars of the Car game, in level order: side views facing right (+x) in the units of
// Shapes.h, (0, 0) in the middle of the body. The number after each is where its tyres touch the
// ground (outline included), to stand it on a road. Top views, when a game needs them, go here
// beside their side views under the same names with "Top" added.
namespace art::library {

void van(cairo_t* cr);        // green, yellow stripe; ground y = 69
void car(cairo_t* cr);        // the small red car; ground y = 69
void jeep(cairo_t* cr);       // open top, roll bar, spare wheel behind; ground y = 70
void cabrio(cairo_t* cr);     // long cherry convertible, a heart on the door; ground y = 64
void racingCar(cairo_t* cr);  // blue with red wings and a helmeted driver; ground y = 53

}  // namespace art::library
