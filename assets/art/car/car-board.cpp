// The things on a board of the Car game, seen from above: the smiling star and the gift to
// reach, the finish line (a chequered strip between two flag posts, with arrows on the side a
// road comes in from), the red sign of a road that went wrong, the sparkle of a star picked up
// and the cars' shadows ("<car>-shadow"); and the menu's padlock and tick, which lie over
// pictures of the menu's atlas. Things drawn over each other come from different atlases: SDL's
// software renderer (screenshots) may reorder overlapping pieces of one draw call. 150 pixels a
// unit.
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "CarTopViews.h"
#include "Shapes.h"

using namespace art;
using namespace art::library;

namespace {

void star(cairo_t* cr) {
    cairo_translate(cr, 75, 78);
    starPath(cr, 0, 0, 64, 31);
    fillOutlined(cr, kYellow, 5, kInk);
    starPath(cr, 0, 0, 50, 24);
    fillFlat(cr, kLemon, 0.7);
    sheen(cr, -14, -24, 10, 6, 0.6);
    face(cr, 0, 4, 0.62);
}

void gift(cairo_t* cr) {
    cairo_translate(cr, 75, 75);
    roundedRect(cr, -52, -52, 104, 104, 14);
    shape(cr, kPurple);
    sheen(cr, -24, -28, 16, 9, 0.35);
    // The ribbon crossing over the lid, and the bow on top.
    roundedRect(cr, -13, -52, 26, 104, 3);
    fillOutlined(cr, kLemon, 3, kInk);
    roundedRect(cr, -52, -13, 104, 26, 3);
    fillOutlined(cr, kLemon, 3, kInk);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 22, -6, 20, 13);
        fillOutlined(cr, kYellow, 3.5, kInk);
        ellipse(cr, side * 22, -6, 8, 5);
        fillFlat(cr, outlineOf(kYellow), 0.7);
    }
    circle(cr, 0, -4, 11);
    fillOutlined(cr, kYellow, 3.5, kInk);
}

// The strip is 264 × 66 pixels round the frame's middle; a road comes in from the top.
void finish(cairo_t* cr) {
    constexpr double kCell = 22;
    cairo_translate(cr, 160, 90);
    roundedRect(cr, -134, -36, 268, 72, 8);
    fillOutlined(cr, kInk, 3, kInk);
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 12; ++col) {
            if ((row + col) % 2 == 0) {
                roundedRect(cr, -132 + col * kCell, -33 + row * kCell, kCell, kCell, 2);
                fillFlat(cr, kWhite);
            }
        }
    }
    // Flag posts at the ends, their pennants blowing the way the cars go.
    for (double side : {-1.0, 1.0}) {
        const double x = side * 148;
        cairo_move_to(cr, x, -4);
        cairo_line_to(cr, x + side * 6, 40);
        cairo_line_to(cr, x - side * 22, 22);
        cairo_close_path(cr);
        fillOutlined(cr, side < 0 ? kRed : kBlue, 3, kInk);
        circle(cr, x, -4, 11);
        fillOutlined(cr, kSilver, 3.5, kInk);
    }
    // Arrows on the way in.
    for (double x : {-80.0, 0.0, 80.0}) {
        cairo_move_to(cr, x - 18, -78);
        cairo_line_to(cr, x, -58);
        cairo_line_to(cr, x + 18, -78);
        strokeRound(cr, kInk, 14);
        cairo_move_to(cr, x - 18, -78);
        cairo_line_to(cr, x, -58);
        cairo_line_to(cr, x + 18, -78);
        strokeRound(cr, kWhite, 7);
    }
}

void oops(cairo_t* cr) {
    cairo_translate(cr, 75, 75);
    circle(cr, 0, 4, 62);
    fillFlat(cr, kInk, 0.25);
    circle(cr, 0, 0, 60);
    fillOutlined(cr, kRed, 6, kInk);
    circle(cr, 0, 0, 46);
    fillFlat(cr, mix(kRed, kWhite, 0.15));
    for (double a : {M_PI / 4, -M_PI / 4}) {
        const double c = std::cos(a) * 28, s = std::sin(a) * 28;
        capsule(cr, -c, -s, c, s, 20);
        fillOutlined(cr, kWhite, 4, outlineOf(kRed));
    }
}

void padlock(cairo_t* cr) {
    cairo_translate(cr, 64, 70);
    cairo_arc(cr, 0, -14, 26, M_PI, 2 * M_PI);
    strokeRound(cr, kInk, 20);
    cairo_arc(cr, 0, -14, 26, M_PI, 2 * M_PI);
    strokeRound(cr, kSilver, 10);
    roundedRect(cr, -40, -16, 80, 62, 14);
    shape(cr, kYellow);
    sheen(cr, -14, -4, 16, 6, 0.5);
    circle(cr, 0, 10, 9);
    fillFlat(cr, kInk);
    roundedRect(cr, -4, 12, 8, 18, 3);
    fillFlat(cr, kInk);
}

void mark(cairo_t* cr) {
    circle(cr, 48, 52, 40);
    fillFlat(cr, kInk, 0.25);
    circle(cr, 48, 48, 40);
    fillOutlined(cr, kGreen, 5, kInk);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 68, 34);
    strokeRound(cr, outlineOf(kGreen), 17);
    cairo_move_to(cr, 28, 50);
    cairo_line_to(cr, 42, 64);
    cairo_line_to(cr, 68, 34);
    strokeRound(cr, kWhite, 9);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "car-board",
        [](AtlasWriter& atlas) {
            atlas.add("board-star", 150, 150, star);
            atlas.add("board-gift", 150, 150, gift);
            atlas.add("board-finish", 320, 180, finish);
            atlas.add("board-oops", 150, 150, oops);
            atlas.add("board-sparkle", 72, 72, [](cairo_t* cr) { sparkle(cr, 36, 36, 30); });
            for (const char* name : {"van", "car", "jeep", "cabrio", "racingcar"}) {
                const std::string n = name;
                atlas.add(n + "-shadow", 220, 136, [n](cairo_t* cr) {
                    cairo_translate(cr, 110, 68);
                    cairo_scale(cr, 0.96, 0.96);
                    car::carShadow(cr, n);
                });
            }
            atlas.add("lock", 128, 128, padlock);
            atlas.add("board-mark", 96, 100, mark);
        },
        150);
}
