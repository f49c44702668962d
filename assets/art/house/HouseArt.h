#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "Paint.h"

// The House game's drawings: rooms, furniture, doors and the things that hide, in pixels at 100
// per world unit, with the art library's ink outline and palette.
namespace houseart {

using art::Rgb;

constexpr double kOutline = 5;  // every furniture outline, as on the hero and the things

// The things, in the game's item order (ghost included).
enum class Thing { Book, Butterfly, Frog, Ghost, Scarf, Scissors, Socks };
const char* thingName(Thing thing);  // "book", "butterfly", ...

// A thing from the art library drawn `size` pixels across (its ±100 units), centred on
// (x, y), turned by `angle` degrees and squashed by (sx, sy).
void drawThing(cairo_t* cr, Thing thing, double x, double y, double size, double angle = 0,
               double sx = 1, double sy = 1);

// Furniture vocabulary. Paths are filled and outlined in ink.
void inked(cairo_t* cr, Rgb fill);
void panel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill);
// A panel with a soft highlight along its top and a shade along its bottom.
void woodPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgb fill);
void knob(cairo_t* cr, double x, double y, double r = 9, Rgb fill = art::hex(0xFFD43B));
void handleBar(cairo_t* cr, double x, double y, double w, Rgb fill = art::hex(0xF1F3F5));
// A soft round shadow, darkest in the middle.
void softShadow(cairo_t* cr, double x, double y, double rx, double ry, double alpha);
// Glass: a pale pane with two diagonal glints.
void glassPane(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);
Rgb darker(Rgb c, double amount);
Rgb lighter(Rgb c, double amount);

// One sprite of an atlas: name (empty for the next numbered frame), size, pivot, drawing.
struct Piece {
    std::string name;
    int w = 0, h = 0;
    double pivotX = 0.5, pivotY = 0.5;
    std::function<void(cairo_t*)> draw;
};

// The atlases of the game by name, each a list of pieces (frames have no name).
std::vector<Piece> atlasPieces(const std::string& atlas);
// Every atlas the game bakes.
const std::vector<std::string>& atlasNames();

// Rooms (house-common and one atlas per room), the moving furniture and effects, the things'
// animations: each fills the pieces of the atlases it knows, and returns false for others.
bool roomPieces(const std::string& atlas, std::vector<Piece>& pieces);
bool motionPieces(const std::string& atlas, std::vector<Piece>& pieces);
bool thingPieces(const std::string& atlas, std::vector<Piece>& pieces);
bool interfacePieces(const std::string& atlas, std::vector<Piece>& pieces);

}  // namespace houseart
