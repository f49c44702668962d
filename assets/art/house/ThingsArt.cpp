// The things' animations: a peek up from behind furniture, a happy hop where they sit in the
// open, and the ghost's float.
#include <cmath>

#include "HouseArt.h"
#include "Shapes.h"

namespace houseart {

using namespace art;
namespace lib = art::library;

namespace {

constexpr double kThingSize = 120;  // pixels across

struct Pose {
    double y;  // the thing's centre, pixels from the top of the frame
    double angle = 0;
    double sx = 1, sy = 1;
    double twinkle = 0;  // 0 none, up to 1 bright
};

void twinkles(cairo_t* cr, double x, double y, double strength) {
    if (strength <= 0) {
        return;
    }
    lib::sparkle(cr, x - 62, y - 40, 12 * strength);
    lib::sparkle(cr, x + 64, y - 18, 9 * strength, lib::kWhite);
    lib::sparkle(cr, x + 50, y - 58, 7 * strength);
}

// Peeking up from behind something: frames 1 and 2 rest low (only the top shows above the
// edge, 92 pixels above the frame's bottom), then it rises, looks about and sinks back.
std::vector<Piece> peek(Thing thing) {
    const Pose poses[] = {{150},
                          {150},
                          {122, -4, 1.05, 0.95},
                          {80, 3, 0.94, 1.08},
                          {64, -8, 1.04, 0.96, 0.8},
                          {68, 9, 1, 1, 1},
                          {72, -3, 1, 1, 0.4},
                          {112, 0, 0.96, 1.04},
                          {150}};
    std::vector<Piece> frames;
    for (const Pose& p : poses) {
        frames.push_back({"", 170, 230, 0.5, 0.0, [thing, p](cairo_t* cr) {
                              twinkles(cr, 85, p.y, p.twinkle);
                              drawThing(cr, thing, 85, p.y, kThingSize, p.angle, p.sx, p.sy);
                          }});
    }
    return frames;
}

// Sitting in the open (in a cupboard, on a sill): a squash, a hop with a twinkle, a landing.
// Its base stays on the frame's bottom edge (10 pixels of margin).
std::vector<Piece> hop(Thing thing) {
    const Pose poses[] = {{120},
                          {120},
                          {126, 0, 1.12, 0.9},
                          {78, -4, 0.92, 1.1, 0.6},
                          {72, 6, 1, 1, 1},
                          {126, 0, 1.1, 0.9},
                          {120}};
    std::vector<Piece> frames;
    for (const Pose& p : poses) {
        frames.push_back({"", 170, 190, 0.5, 10.0 / 190.0, [thing, p](cairo_t* cr) {
                              twinkles(cr, 85, p.y, p.twinkle);
                              drawThing(cr, thing, 85, p.y, kThingSize, p.angle, p.sx, p.sy);
                          }});
    }
    return frames;
}

// The ghost's float: a slow bob and sway, looping.
std::vector<Piece> ghostFloat() {
    std::vector<Piece> frames;
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * M_PI * i / 8.0;
        frames.push_back({"", 190, 190, 0.5, 0.5, [a](cairo_t* cr) {
                              const double breathe = 1 + 0.035 * std::sin(2 * a);
                              drawThing(cr, Thing::Ghost, 95, 95 + 6 * std::sin(a), 136,
                                        6 * std::sin(a + 0.8), breathe, 2 - breathe);
                          }});
    }
    return frames;
}

}  // namespace

bool thingPieces(const std::string& atlas, std::vector<Piece>& pieces) {
    if (atlas == "house-ghost-float") {
        pieces = ghostFloat();
        return true;
    }
    for (Thing thing : {Thing::Book, Thing::Butterfly, Thing::Frog, Thing::Scarf, Thing::Scissors,
                        Thing::Socks}) {
        const std::string base = std::string("house-") + thingName(thing);
        if (atlas == base + "-peek") {
            pieces = peek(thing);
            return true;
        }
        if (atlas == base + "-hop") {
            pieces = hop(thing);
            return true;
        }
    }
    return false;
}

}  // namespace houseart
