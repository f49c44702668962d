#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "ChasePages.h"

// The toys lying about the Chase meadow, drawn in the units of the art library's Shapes.h
// (about (0, 0), y down, within ±120): the ones the library lacks, and the frames of every toy's
// reaction to being tripped over. Frame 1 of each toy's atlas is the toy at rest.
namespace chase_art {

// Drawn at this many frame pixels per library unit (a toy is about 1.2 units across).
constexpr double kToyScale = 0.62;

void sandBucket(cairo_t* cr, double tilt = 0);  // blue with a yellow rim and a handle, open up
void toyBox(cairo_t* cr, double lidOpen = 0);   // wooden crate with painted stars
void jackInTheBox(cairo_t* cr, double rise);    // the spring clown, popping up to `rise`
void brick(cairo_t* cr, int colour);            // one building block with a letter-like dot
void basket(cairo_t* cr);                       // woven, with two balls peeking out
void skate(cairo_t* cr, double wheelTurn);      // a red roller skate, wheels turned 0..1

// The atlases of the toys ("toy-car", "toy-bucket", "toy-basketball", ...).
std::vector<std::string> toyAtlases();
void drawToyAtlas(const std::string& atlas, Frames& writer);

}  // namespace chase_art
