#pragma once

#include <cairo.h>

#include "Paint.h"

// Books, centred on (0, 0) in the units of Shapes.h. A winged book is about 120 × 130 (spine on
// the left at x -58, wings reaching x ±110 when flapped); the open book lies flat, 184 wide.
namespace art::library {

// A closed book with small white wings, seen a little from the side; `flap` (degrees) lifts
// both wings, 8 is at rest.
void wingedBook(cairo_t* cr, Rgb cover, double flap);

// The Book game's letter tasks, one cover each, in award order.
enum class BookCover { Star, Heart, Moon, Sun, Flower, Rainbow, Balloon, Crown, Snowflake };

// A winged book in the colour of `cover` with its emblem on the front.
void coverBook(cairo_t* cr, BookCover cover, double flap = 8);
// Its sticker: tilted a little, with a twinkle.
void coverBookPicture(cairo_t* cr, BookCover cover);

// A green book flapping open like a bird, one page caught mid-turn.
void flappingBook(cairo_t* cr);
// Its sticker: with a loose page fluttering off, motion strokes and a twinkle.
void flappingBookPicture(cairo_t* cr);

// A red book lying open, pages fanning up, a ribbon bookmark hanging below.
void openBook(cairo_t* cr);

}  // namespace art::library
