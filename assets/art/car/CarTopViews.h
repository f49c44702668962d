#pragma once

#include <cairo.h>

#include <string_view>

// The five cars of the Car game seen from above, facing right (+x), in the units of the art
// library's Shapes.h: (0, 0) in the middle, about ±100 long and ±56 wide, outlines included.
// The hero sits in each, his ears up. `carShadow` is the soft shadow under a car of that kind.
namespace art::car {

void vanTop(cairo_t* cr);
void carTop(cairo_t* cr);
void jeepTop(cairo_t* cr);
void cabrioTop(cairo_t* cr);
void racingCarTop(cairo_t* cr);
// The shadow of the named car ("van", "car", "jeep", "cabrio", "racingcar").
void carShadow(cairo_t* cr, std::string_view car);

}  // namespace art::car
