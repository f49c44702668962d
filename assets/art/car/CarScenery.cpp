/*
 * Draws the roadside pieces of five settings (meadow, beach, snow, farm and speedway) with Cairo,
 * and offers them as a table that can be searched by name. A drawing function works in the pixels
 * of its own canvas, with y growing downward, and later shapes cover earlier ones, so the order of
 * calls is part of the picture. makeScenery ties the functions to names, canvas sizes and anchor
 * points; scenery builds that table once, and sceneryPiece looks things up in it. The functions
 * share just the palette and the context they are given. Several move the origin and leave it
 * moved, so a caller that goes on drawing must save and restore the context around them.
 */
#include "CarScenery.h"

#include <cmath>

namespace art::car {

using namespace art::library;

namespace {

constexpr Rgb kBark = hex(0xA9713F);
// Shared beyond the meadow: palm fronds and sunflower leaves use it too, so a change here shows in
// three settings.
constexpr Rgb kLeaf = hex(0x51CF66);
constexpr Rgb kLeafDark = hex(0x37B24D);
constexpr Rgb kLeafLight = hex(0x8CE99A);
constexpr Rgb kStone = hex(0xC3BCB5);
constexpr Rgb kSand = hex(0xF2CB7C);
constexpr Rgb kSnow = hex(0xFFFFFF);
constexpr Rgb kSnowShade = hex(0xD0E2F7);
constexpr Rgb kPine = hex(0x2F9E44);
constexpr Rgb kWood = hex(0xD9A066);
constexpr Rgb kBarn = hex(0xE8590C);
constexpr Rgb kHay = hex(0xF5C85B);

// A dark ellipse at 18 percent opacity, so the ground shows through. Pieces call it before the
// parts that stand on it, or the shadow would darken them.
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipse(cr, x, y, rx, ry);
    fillFlat(cr, hex(0x2B1A10), 0.18);
}

// --- Meadow ---------------------------------------------------------------------------------

void meadowTree(cairo_t* cr) {
    groundShadow(cr, 115, 246, 66, 13);
    // The trunk narrows from 32 pixels at the foot to 26 at y 160. Its flat top is hidden by the
    // crown, whose lowest disc reaches down to y 198.
    cairo_move_to(cr, 100, 246);
    cairo_curve_to(cr, 104, 210, 104, 190, 102, 160);
    cairo_line_to(cr, 128, 160);
    cairo_curve_to(cr, 126, 190, 126, 210, 132, 246);
    cairo_close_path(cr);
    shape(cr, kBark);
    const double blobs[][3] = {{115, 92, 66}, {62, 128, 46}, {168, 128, 46}, {115, 146, 52}};
    for (const auto& b : blobs) {
        circle(cr, b[0], b[1], b[2]);
        shape(cr, kLeaf);
    }
    // A second pass repaints the discs one pixel smaller and flat, covering the edges the first
    // pass left inside the crown, so that the four read as one mass. It has to wait until the
    // first loop is done; merged into it, a later disc's edge would again cut across an earlier
    // one.
    for (const auto& b : blobs) {
        circle(cr, b[0], b[1], b[2] - 1);
        fillFlat(cr, kLeaf);
    }
    circle(cr, 92, 74, 26);
    fillFlat(cr, kLeafLight, 0.7);
    circle(cr, 150, 116, 14);
    fillFlat(cr, kLeafLight, 0.6);
    // The first entry names std::pair to give the list its element type; the bare braces after it
    // convert to that type.
    for (const auto& a : {std::pair{80.0, 118.0}, {140.0, 86.0}, {158.0, 146.0}, {100.0, 152.0}}) {
        circle(cr, a.first, a.second, 9);
        fillOutlined(cr, kRed, 2.5, kInk);
        circle(cr, a.first - 3, a.second - 3, 2.5);
        fillFlat(cr, kWhite, 0.8);
    }
}

void meadowBush(cairo_t* cr) {
    groundShadow(cr, 88, 112, 70, 9);
    const double blobs[][3] = {{52, 76, 36}, {92, 58, 44}, {128, 78, 34}, {88, 86, 38}};
    for (const auto& b : blobs) {
        circle(cr, b[0], b[1], b[2]);
        shape(cr, kLeafDark);
    }
    for (const auto& b : blobs) {
        circle(cr, b[0], b[1], b[2] - 1);
        fillFlat(cr, kLeafDark);
    }
    circle(cr, 80, 44, 16);
    fillFlat(cr, kLeaf, 0.8);
    for (const auto& f : {std::pair{60.0, 70.0}, {100.0, 50.0}, {122.0, 82.0}, {86.0, 92.0}}) {
        // Five petals, 72 degrees apart on a ring of radius 6. Neighbours are about 7 apart and 9
        // wide, so they touch, and the yellow heart painted afterwards closes the small gap in the
        // middle.
        for (int i = 0; i < 5; ++i) {
            const double a = i * 2 * M_PI / 5;
            circle(cr, f.first + 6 * std::cos(a), f.second + 6 * std::sin(a), 4.5);
            fillFlat(cr, kWhite);
        }
        circle(cr, f.first, f.second, 3.5);
        fillFlat(cr, kYellow);
    }
}

// x and y are the foot of the stem, and height is its length upward. The stem is a 7 wide dark
// line under a 3.5 wide green one, which leaves a rim of 1.75 on both sides. The flower reaches 26
// above the stem: with y 122 and height 74 its tip is at y 22, which limits how tall a tulip can
// be on this canvas.
void tulip(cairo_t* cr, double x, double y, double height, Rgb colour) {
    line(cr, x, y, x, y - height, kInk, 7);
    line(cr, x, y, x, y - height, kLeafDark, 3.5);
    cairo_move_to(cr, x - 14, y - height - 4);
    cairo_line_to(cr, x - 14, y - height - 22);
    cairo_line_to(cr, x - 6, y - height - 14);
    cairo_line_to(cr, x, y - height - 26);
    cairo_line_to(cr, x + 6, y - height - 14);
    cairo_line_to(cr, x + 14, y - height - 22);
    cairo_line_to(cr, x + 14, y - height - 4);
    cairo_curve_to(cr, x + 10, y - height + 6, x - 10, y - height + 6, x - 14, y - height - 4);
    cairo_close_path(cr);
    fillOutlined(cr, colour, 3, kInk);
}

void meadowFlowers(cairo_t* cr) {
    groundShadow(cr, 75, 122, 54, 7);
    // One leaf shape serves both sides: the sign mirrors it about x 75, so the tips land at x 27
    // and x 123. The leaves come before the tulips, which therefore stand in front.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 75, 122);
        cairo_curve_to(cr, 75 + side * 20, 110, 75 + side * 40, 96, 75 + side * 48, 80);
        cairo_curve_to(cr, 75 + side * 30, 92, 75 + side * 14, 104, 75, 122);
        fillOutlined(cr, kLeaf, 3, kInk);
    }
    tulip(cr, 48, 120, 52, kPink);
    tulip(cr, 76, 122, 74, kYellow);
    tulip(cr, 104, 120, 48, kPurple);
}

void meadowRock(cairo_t* cr) {
    groundShadow(cr, 76, 90, 62, 9);
    cairo_move_to(cr, 22, 88);
    cairo_curve_to(cr, 14, 60, 34, 30, 66, 32);
    cairo_curve_to(cr, 96, 34, 108, 62, 102, 88);
    cairo_close_path(cr);
    shape(cr, kStone);
    sheen(cr, 52, 48, 16, 8, 0.5);
    // The smaller stone starts at x 92, inside the big one that ends near x 102, and is painted
    // later, so it lies in front.
    cairo_move_to(cr, 92, 90);
    cairo_curve_to(cr, 90, 70, 104, 58, 120, 60);
    cairo_curve_to(cr, 136, 62, 142, 78, 138, 90);
    cairo_close_path(cr);
    shape(cr, mix(kStone, kInk, 0.1));
}

void meadowButterfly(cairo_t* cr) {
    // With the origin on the body's axis, multiplying x by side is enough to mirror wings and
    // feelers.
    cairo_translate(cr, 45, 40);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 18, -10, 18, 16);
        fillOutlined(cr, kPink, 3, kInk);
        ellipse(cr, side * 14, 12, 12, 10);
        fillOutlined(cr, kPurple, 3, kInk);
        circle(cr, side * 20, -12, 5);
        fillFlat(cr, kWhite, 0.9);
    }
    // The upper wings meet at x 0; the body goes on after them to cover that seam.
    ellipse(cr, 0, 0, 5, 20);
    fillOutlined(cr, kInk, 2, kInk);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -18);
        cairo_curve_to(cr, side * 4, -28, side * 10, -32, side * 12, -30);
        strokeRound(cr, kInk, 2.5);
    }
}

void daisy(cairo_t* cr, Rgb petals, Rgb heart) {
    // Moves to the centre of the 44 pixel canvas. Petals of radius 7 sit 9 out, so they reach 16
    // of the 22 available, and the heart of radius 6 hides their inner ends.
    cairo_translate(cr, 22, 22);
    for (int i = 0; i < 6; ++i) {
        const double a = i * M_PI / 3;
        ellipse(cr, 9 * std::cos(a), 9 * std::sin(a), 7, 7);
        fillOutlined(cr, petals, 1.8, mix(petals, kInk, 0.45));
    }
    circle(cr, 0, 0, 6);
    fillOutlined(cr, heart, 1.8, kInk);
}

// Rows of blades hold the tip, with negative y pointing up. A root lies at 0.3 of its tip's x, so
// the blades fan out: the tip at -14 grows from -4.2. The dark strokes are finished before the
// coloured ones start, so no dark edge crosses a neighbouring blade; the widths 6 and 3 leave a
// rim of 1.5.
void tuft(cairo_t* cr, Rgb colour) {
    cairo_translate(cr, 25, 34);
    const double blades[][2] = {{-14, -14}, {-6, -26}, {2, -30}, {9, -22}, {16, -12}};
    for (const auto& b : blades) {
        cairo_move_to(cr, b[0] * 0.3, 0);
        cairo_curve_to(cr, b[0] * 0.6, b[1] * 0.5, b[0], b[1] * 0.8, b[0], b[1]);
        strokeRound(cr, mix(colour, kInk, 0.35), 6);
    }
    for (const auto& b : blades) {
        cairo_move_to(cr, b[0] * 0.3, 0);
        cairo_curve_to(cr, b[0] * 0.6, b[1] * 0.5, b[0], b[1] * 0.8, b[0], b[1]);
        strokeRound(cr, colour, 3);
    }
}

// --- Beach ----------------------------------------------------------------------------------

void beachPalm(cairo_t* cr) {
    groundShadow(cr, 130, 288, 60, 11);
    // A trunk that leans, in rings.
    for (int i = 0; i < 8; ++i) {
        // Squaring t makes the lean grow with height. The rings are 24.5 apart and 30 tall, so
        // they overlap without gaps. The last has t 0.875; t = 1 would land at (154, 88), close to
        // the crown's centre below, so trunk and crown must be moved together.
        const double t = i / 8.0;
        const double x = 124 + 30 * t * t;
        const double y = 284 - t * 196;
        ellipse(cr, x, y, 17 - t * 4, 15);
        fillOutlined(cr, i % 2 ? kBark : mix(kBark, kWhite, 0.25), 3, kInk);
    }
    const double cx = 156, cy = 84;
    for (int i = 0; i < 7; ++i) {
        // Frond 3 points straight up and the others step away by 0.5 radians. The extra 0.35
        // pushes both sides outward, so the gap next to the middle frond is 0.85 and the crown
        // spreads to the sides.
        const double a = -M_PI / 2 + (i - 3) * 0.5 + (i > 3 ? 0.35 : 0) - (i < 3 ? 0.35 : 0);
        const double l = 96;
        // The tip lies 96 out from the centre and then drops 40, which makes the fronds hang. The
        // middle one ends at y 84 - 96 + 40 = 28.
        const double ex = cx + l * std::cos(a), ey = cy + l * std::sin(a) + 40;
        // Unit vector at right angles to the frond. The outline goes out on its positive side,
        // bulging by 22, and comes back on the other, bulging by 8; the unequal amounts bend the
        // blade.
        const double nx = -std::sin(a), ny = std::cos(a);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, cx + 0.5 * l * std::cos(a) + nx * 22,
                       cy + 0.5 * l * std::sin(a) + ny * 22, ex + nx * 10, ey + ny * 10, ex, ey);
        cairo_curve_to(cr, ex - nx * 4, ey - ny * 4, cx + 0.5 * l * std::cos(a) - nx * 8,
                       cy + 0.5 * l * std::sin(a) - ny * 8, cx, cy);
        fillOutlined(cr, i % 2 ? kLeaf : kLeafDark, 3.5, kInk);
    }
    for (const auto& c : {std::pair{146.0, 96.0}, {166.0, 98.0}, {156.0, 108.0}}) {
        circle(cr, c.first, c.second, 11);
        fillOutlined(cr, hex(0x8D5A2B), 3, kInk);
    }
}

void beachUmbrella(cairo_t* cr) {
    cairo_translate(cr, 100, 100);
    // A towel under it, and the parasol from above in red and white wedges.
    cairo_save(cr);
    // The turn, about 29 degrees, is for the towel and its stripes alone; the restore below ends
    // it before the parasol is drawn.
    cairo_rotate(cr, 0.5);
    roundedRect(cr, -36, -10, 72, 110, 6);
    fillOutlined(cr, kBlue, 3, kInk);
    for (int i = 0; i < 4; ++i) {
        cairo_rectangle(cr, -36, 10 + i * 22, 72, 9);
        fillFlat(cr, kWhite, 0.9);
    }
    cairo_restore(cr);
    // Painted between towel and parasol: it darkens the towel, and the canopy then covers it
    // except where the shift of 10 right and down lets it show.
    groundShadow(cr, 10, 10, 76, 70);
    for (int i = 0; i < 8; ++i) {
        const double a0 = i * M_PI / 4, a1 = a0 + M_PI / 4;
        // Starting at the centre makes a pie slice: cairo_arc joins the current point to the start
        // of the arc, and closing the path draws the other straight side.
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 76, a0, a1);
        cairo_close_path(cr);
        fillFlat(cr, i % 2 ? kWhite : kRed);
    }
    // The wedges carry no outline, so the rim is stroked once over their finished edges.
    circle(cr, 0, 0, 76);
    strokeRound(cr, kInk, 5);
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        line(cr, 0, 0, 76 * std::cos(a), 76 * std::sin(a), mix(kRed, kInk, 0.4), 2);
    }
    circle(cr, 0, 0, 9);
    fillOutlined(cr, kYellow, 3, kInk);
}

// x is the middle of the tower and bottom its base line. The outline runs up the left side, along
// the battlements and down the right side as one path. The battlements stand 10 above h, so a
// tower takes h + 10 in height.
void tower(cairo_t* cr, double x, double bottom, double w, double h) {
    cairo_move_to(cr, x - w / 2, bottom);
    cairo_line_to(cr, x - w / 2, bottom - h);
    for (int i = 0; i < 3; ++i) {
        // One third of the width holds a raised block and a gap of equal size: for w 60 that is 10
        // and 10. The third gap ends exactly at x + w / 2, where the right side begins.
        const double s = x - w / 2 + i * w / 3;
        cairo_line_to(cr, s, bottom - h - 10);
        cairo_line_to(cr, s + w / 6, bottom - h - 10);
        cairo_line_to(cr, s + w / 6, bottom - h);
        cairo_line_to(cr, s + w / 3, bottom - h);
    }
    cairo_line_to(cr, x + w / 2, bottom);
    cairo_close_path(cr);
    shape(cr, kSand);
}

void beachCastle(cairo_t* cr) {
    groundShadow(cr, 90, 160, 76, 9);
    tower(cr, 42, 158, 44, 70);
    tower(cr, 138, 158, 44, 70);
    // The middle tower comes last because it overlaps the side towers by 4 pixels and should stand
    // in front.
    tower(cr, 90, 158, 60, 100);
    // The pole starts at the top of the middle tower's battlements, 158 - 100 - 10 = 48.
    line(cr, 90, 48, 90, 16, kInk, 4);
    cairo_move_to(cr, 90, 16);
    cairo_line_to(cr, 116, 24);
    cairo_line_to(cr, 90, 32);
    cairo_close_path(cr);
    fillOutlined(cr, kRed, 2.5, kInk);
    cairo_move_to(cr, 78, 158);
    cairo_line_to(cr, 78, 132);
    // An end angle below the start is raised by a full turn, so this runs from pi to 2 pi: left,
    // over the top, right. Radius 12 makes it meet the door sides at x 78 and x 102.
    cairo_arc(cr, 90, 132, 12, M_PI, 0);
    cairo_line_to(cr, 102, 158);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xB7893F), 3, kInk);
    for (const auto& d : {std::pair{42.0, 120.0}, {138.0, 120.0}, {70.0, 96.0}, {112.0, 100.0}}) {
        circle(cr, d.first, d.second, 4);
        fillFlat(cr, mix(kSand, kInk, 0.3));
    }
}

void starfish(cairo_t* cr) {
    cairo_translate(cr, 45, 47);
    starPath(cr, 0, 0, 38, 17);
    fillOutlined(cr, kOrange, 4, kInk);
    for (int i = 0; i < 5; ++i) {
        // Starting at -pi / 2 puts the first spot straight above the centre.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(cr, 20 * std::cos(a), 20 * std::sin(a), 2.5);
        fillFlat(cr, kLemon);
    }
    face(cr, 0, 2, 0.35, false);
}

void bucket(cairo_t* cr) {
    groundShadow(cr, 56, 100, 44, 7);
    // A yellow spade leaning on a red bucket.
    rod(cr, 96, 20, 80, 80, 8, kWood);
    cairo_move_to(cr, 76, 74);
    cairo_line_to(cr, 92, 80);
    cairo_line_to(cr, 84, 104);
    cairo_line_to(cr, 66, 98);
    cairo_close_path(cr);
    fillOutlined(cr, kYellow, 3, kInk);
    // The bucket is painted over the spade, so its wall hides part of the blade and the spade
    // seems to stand behind it.
    cairo_move_to(cr, 20, 44);
    cairo_line_to(cr, 88, 44);
    cairo_line_to(cr, 80, 98);
    cairo_line_to(cr, 28, 98);
    cairo_close_path(cr);
    shape(cr, kRed);
    ellipse(cr, 54, 44, 34, 9);
    fillOutlined(cr, mix(kRed, kInk, 0.3), 3, kInk);
    // The handle is the upper half circle over the middle of the rim. It relies on an empty path
    // here, since cairo_arc would join a leftover current point to its start.
    cairo_arc(cr, 54, 44, 30, M_PI, 2 * M_PI);
    strokeRound(cr, kInk, 4);
    line(cr, 26, 66, 84, 66, kWhite, 5);
}

void crab(cairo_t* cr) {
    cairo_translate(cr, 55, 46);
    // A pass draws the legs, claw and eye of one side, mirrored by the sign. The legs and eye
    // stalks start inside the body's ellipse, and the body painted after the loop hides those
    // ends; painted first, it would show them lying on top.
    for (double side : {-1.0, 1.0}) {
        for (int leg = 0; leg < 3; ++leg) {
            line(cr, side * 18, 6 + leg * 6, side * 36, 16 + leg * 8, kInk, 7);
            line(cr, side * 18, 6 + leg * 6, side * 36, 16 + leg * 8, kRed, 3.5);
        }
        rod(cr, side * 20, -6, side * 34, -22, 7, kRed);
        ellipse(cr, side * 38, -28, 12, 10);
        fillOutlined(cr, kRed, 3, kInk);
        cairo_move_to(cr, side * 38, -28);
        cairo_line_to(cr, side * 52, -34);
        strokeRound(cr, kInk, 3);
        line(cr, side * 8, -14, side * 10, -30, kInk, 3);
        circle(cr, side * 10, -32, 6);
        fillOutlined(cr, kWhite, 2, kInk);
        circle(cr, side * 10, -31, 2.5);
        fillFlat(cr, kEye);
    }
    ellipse(cr, 0, 4, 28, 20);
    shape(cr, kRed);
    cairo_move_to(cr, -7, 8);
    cairo_curve_to(cr, -3, 13, 3, 13, 7, 8);
    strokeRound(cr, kEye, 2.5);
}

void shell(cairo_t* cr) {
    cairo_translate(cr, 22, 24);
    cairo_move_to(cr, 0, 12);
    cairo_curve_to(cr, -22, 4, -18, -16, 0, -16);
    cairo_curve_to(cr, 18, -16, 22, 4, 0, 12);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xFFC9D6), 2, kInk);
    // The ribs share one foot at (0, 10) and fan out to the upper edge.
    for (double x : {-8.0, 0.0, 8.0}) {
        line(cr, 0, 10, x, -12, mix(kPink, kInk, 0.2), 1.6);
    }
}

void pebble(cairo_t* cr, Rgb colour) {
    ellipse(cr, 18, 14, 13, 9);
    fillOutlined(cr, colour, 2, mix(colour, kInk, 0.5));
    ellipse(cr, 14, 11, 4, 2.5);
    fillFlat(cr, kWhite, 0.5);
}

// --- Snow -----------------------------------------------------------------------------------

void snowPine(cairo_t* cr) {
    groundShadow(cr, 100, 290, 56, 10);
    roundedRect(cr, 88, 240, 24, 50, 5);
    shape(cr, kBark);
    // Rows are base line, half width and height, from the lowest tier up. The base of a higher
    // tier hangs below the tip of the one beneath, 188 against 250 - 86 = 164, so painting in this
    // order covers the lower tips.
    const double tiers[][3] = {{250, 86, 86}, {188, 70, 80}, {128, 52, 74}};
    for (const auto& t : tiers) {
        cairo_move_to(cr, 100 - t[1], t[0]);
        cairo_line_to(cr, 100, t[0] - t[2]);
        cairo_line_to(cr, 100 + t[1], t[0]);
        cairo_close_path(cr);
        shape(cr, kPine);
        // Snow on the branches.
        cairo_move_to(cr, 100 - t[1] * 0.55, t[0] - t[2] * 0.45);
        // The snow cap keeps to the slopes of the tier because its corners use 0.55 of the half
        // width and 0.45 of the height, which add up to 1. Change one factor alone and the snow
        // leaves the edge of the branches.
        cairo_line_to(cr, 100, t[0] - t[2]);
        cairo_line_to(cr, 100 + t[1] * 0.55, t[0] - t[2] * 0.45);
        cairo_curve_to(cr, 100 + t[1] * 0.3, t[0] - t[2] * 0.3, 100 + t[1] * 0.1, t[0] - t[2] * 0.5,
                       100, t[0] - t[2] * 0.42);
        cairo_curve_to(cr, 100 - t[1] * 0.1, t[0] - t[2] * 0.5, 100 - t[1] * 0.3, t[0] - t[2] * 0.3,
                       100 - t[1] * 0.55, t[0] - t[2] * 0.45);
        cairo_close_path(cr);
        fillOutlined(cr, kSnow, 2.5, kSnowShade);
    }
}

void snowMan(cairo_t* cr) {
    groundShadow(cr, 75, 204, 58, 9);
    circle(cr, 75, 160, 44);
    fillOutlined(cr, kSnow, 4, kInk);
    ellipse(cr, 75, 176, 38, 20);
    fillFlat(cr, kSnowShade, 0.6);
    // The head reaches down to y 124 and the body up to y 116; the scarf covers that overlap, so
    // it has to come after both.
    circle(cr, 75, 92, 32);
    fillOutlined(cr, kSnow, 4, kInk);
    // Scarf, buttons, carrot nose, coal eyes and a red hat.
    roundedRect(cr, 42, 116, 66, 14, 7);
    fillOutlined(cr, kRed, 3, kInk);
    roundedRect(cr, 88, 118, 14, 36, 6);
    fillOutlined(cr, kRed, 3, kInk);
    for (double y : {146.0, 166.0}) {
        circle(cr, 75, y, 5);
        fillFlat(cr, kEye);
    }
    cairo_move_to(cr, 75, 90);
    cairo_line_to(cr, 102, 96);
    cairo_line_to(cr, 75, 100);
    cairo_close_path(cr);
    fillOutlined(cr, kOrange, 2.5, kInk);
    face(cr, 75, 84, 0.45);
    roundedRect(cr, 46, 56, 58, 12, 6);
    fillOutlined(cr, kBlue, 3, kInk);
    cairo_move_to(cr, 52, 58);
    cairo_curve_to(cr, 52, 30, 98, 30, 98, 58);
    cairo_close_path(cr);
    fillOutlined(cr, kBlue, 3, kInk);
    // The dome of the hat peaks at y 37, so a bobble centred at 30 with radius 9 just overlaps it.
    circle(cr, 75, 30, 9);
    fillOutlined(cr, kWhite, 2.5, kInk);
}

void snowDrift(cairo_t* cr) {
    cairo_move_to(cr, 10, 90);
    cairo_curve_to(cr, 20, 50, 60, 30, 100, 40);
    cairo_curve_to(cr, 130, 18, 190, 36, 210, 90);
    cairo_close_path(cr);
    fillOutlined(cr, kSnow, 4, kSnowShade);
    // The shade is closed along y 90, the same base line as the drift, so it stays inside the
    // lower edge.
    cairo_move_to(cr, 40, 90);
    cairo_curve_to(cr, 80, 70, 150, 70, 200, 90);
    cairo_close_path(cr);
    fillFlat(cr, kSnowShade, 0.7);
    sheen(cr, 80, 52, 22, 7, 0.9);
}

void snowFlake(cairo_t* cr) {
    cairo_translate(cr, 25, 25);
    // The six arms form one path, drawn twice: blue at width 6, then white at width 3. The blue
    // stays visible as an edge of 1.5, without which white on snow would hardly show.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double c = std::cos(a), s = std::sin(a);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 20 * c, 20 * s);
            cairo_move_to(cr, 12 * c, 12 * s);
            // Side twigs leave the arm 12 out of 20 from the centre, 6 long and turned 0.8
            // radians, about 46 degrees, to either side.
            cairo_line_to(cr, 12 * c + 6 * std::cos(a + 0.8), 12 * s + 6 * std::sin(a + 0.8));
            cairo_move_to(cr, 12 * c, 12 * s);
            cairo_line_to(cr, 12 * c + 6 * std::cos(a - 0.8), 12 * s + 6 * std::sin(a - 0.8));
        }
        strokeRound(cr, pass == 0 ? hex(0x74A9E0) : kSnow, pass == 0 ? 6 : 3);
    }
}

void snowTuft(cairo_t* cr) {
    cairo_translate(cr, 24, 34);
    for (const auto& t : {std::pair{-10.0, -20.0}, {-2.0, -28.0}, {8.0, -22.0}}) {
        line(cr, t.first * 0.3, 0, t.first, t.second, kInk, 5);
        line(cr, t.first * 0.3, 0, t.first, t.second, kBark, 2.5);
    }
    // The mound goes on last to bury the roots of the twigs at y 0.
    ellipse(cr, 0, 0, 18, 6);
    fillOutlined(cr, kSnow, 2, kSnowShade);
}

// --- Farm -----------------------------------------------------------------------------------

void farmBarn(cairo_t* cr) {
    groundShadow(cr, 120, 222, 100, 12);
    cairo_move_to(cr, 30, 220);
    cairo_line_to(cr, 30, 110);
    cairo_line_to(cr, 120, 50);
    cairo_line_to(cr, 210, 110);
    cairo_line_to(cr, 210, 220);
    cairo_close_path(cr);
    shape(cr, kBarn);
    cairo_move_to(cr, 16, 118);
    cairo_line_to(cr, 120, 40);
    cairo_line_to(cr, 224, 118);
    strokeRound(cr, kInk, 22);
    cairo_move_to(cr, 16, 118);
    cairo_line_to(cr, 120, 40);
    cairo_line_to(cr, 224, 118);
    // The roof is one open line stroked twice: 13 of colour over 22 of ink leaves an edge of 4.5.
    // It runs from x 16 to x 224, so the eaves reach 14 past the walls at 30 and 210.
    strokeRound(cr, hex(0x9C3D0B), 13);
    // The big door with its white cross and a hayloft window.
    roundedRect(cr, 84, 146, 72, 74, 4);
    fillOutlined(cr, kWhite, 3.5, kInk);
    roundedRect(cr, 92, 154, 56, 62, 2);
    fillFlat(cr, mix(kBarn, kInk, 0.15));
    // The ends of the cross are the corners of the dark panel, 92 + 56 = 148 and 154 + 62 = 216.
    // Resize the panel and both lines need new numbers.
    line(cr, 92, 154, 148, 216, kWhite, 7);
    line(cr, 148, 154, 92, 216, kWhite, 7);
    roundedRect(cr, 104, 92, 32, 32, 4);
    fillOutlined(cr, kHay, 3, kInk);
    line(cr, 106, 116, 134, 100, mix(kHay, kInk, 0.3), 3);
    sheen(cr, 60, 140, 14, 26, 0.2);
}

void farmFence(cairo_t* cr) {
    for (double y : {42.0, 70.0}) {
        roundedRect(cr, 8, y, 224, 14, 5);
        shape(cr, kWood);
    }
    // The posts come after the rails and cover them where they cross.
    for (double x : {24.0, 120.0, 216.0}) {
        cairo_move_to(cr, x - 10, 96);
        cairo_line_to(cr, x - 10, 22);
        cairo_line_to(cr, x, 10);
        cairo_line_to(cr, x + 10, 22);
        cairo_line_to(cr, x + 10, 96);
        cairo_close_path(cr);
        shape(cr, mix(kWood, kWhite, 0.15));
    }
}

void farmSunflower(cairo_t* cr) {
    groundShadow(cr, 60, 226, 30, 5);
    // The stem ends at y 90, behind the flower head painted later, so its upper end doesn't show.
    line(cr, 60, 226, 60, 90, kInk, 11);
    line(cr, 60, 226, 60, 90, kLeafDark, 6);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 60, 176);
        cairo_curve_to(cr, 60 + side * 24, 160, 60 + side * 44, 164, 60 + side * 50, 150);
        cairo_curve_to(cr, 60 + side * 40, 178, 60 + side * 20, 184, 60, 180);
        fillOutlined(cr, kLeaf, 3, kInk);
    }
    // Twelve petals, 30 degrees apart on a ring of radius 32. Their centres are about 17 apart and
    // they are 30 wide, so they overlap into a full ring. Their inner edges reach in to 17 and are
    // hidden by the disc of radius 26.
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        ellipse(cr, 60 + 32 * std::cos(a), 64 + 32 * std::sin(a), 15, 15);
        fillOutlined(cr, kYellow, 3, kInk);
    }
    circle(cr, 60, 64, 26);
    fillOutlined(cr, hex(0x8D5A2B), 3.5, kInk);
    face(cr, 60, 62, 0.5);
}

void farmHay(cairo_t* cr) {
    groundShadow(cr, 75, 112, 64, 8);
    roundedRect(cr, 14, 34, 122, 76, 18);
    shape(cr, kHay);
    for (int i = 0; i < 6; ++i) {
        // Straw lines run from x 28 to x 123, inside the bale's 14 to 136; the two bands are drawn
        // over them afterwards.
        const double x = 28 + i * 19;
        cairo_move_to(cr, x, 44);
        cairo_curve_to(cr, x - 4, 60, x + 4, 80, x, 100);
        strokeRound(cr, mix(kHay, kInk, 0.25), 2.5);
    }
    for (double y : {54.0, 90.0}) {
        line(cr, 14, y, 136, y, hex(0xE03131), 5);
    }
    sheen(cr, 50, 46, 22, 6, 0.4);
}

void farmPumpkin(cairo_t* cr) {
    groundShadow(cr, 55, 92, 44, 7);
    // Pairs are centre x and half width. The middle rib is last, so it lies over the two outer
    // ones.
    for (const auto& p : {std::pair{34.0, 18.0}, {76.0, 18.0}, {55.0, 22.0}}) {
        ellipse(cr, p.first, 60, p.second, 30);
        shape(cr, kOrange);
    }
    ellipse(cr, 55, 60, 22, 30);
    fillFlat(cr, mix(kOrange, kWhite, 0.1));
    rod(cr, 55, 30, 62, 16, 9, hex(0x5C940D));
    sheen(cr, 44, 44, 6, 10, 0.4);
}

void farmHen(cairo_t* cr) {
    groundShadow(cr, 55, 96, 36, 6);
    // The legs start at y 80, above the body's lowest point at 86, and the body then covers their
    // tops.
    line(cr, 46, 80, 44, 96, kOrange, 4);
    line(cr, 62, 80, 64, 96, kOrange, 4);
    ellipse(cr, 52, 62, 34, 24);
    shape(cr, kWhite);
    cairo_move_to(cr, 22, 56);
    cairo_curve_to(cr, 10, 40, 16, 30, 26, 44);
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, 3, kInk);
    circle(cr, 80, 40, 16);
    fillOutlined(cr, kWhite, 3, kInk);
    // The comb sits on the top edge of the head, 40 - 16 = 24.
    for (double x : {74.0, 82.0, 90.0}) {
        circle(cr, x, 24, 5);
        fillOutlined(cr, kRed, 2, kInk);
    }
    cairo_move_to(cr, 94, 40);
    cairo_line_to(cr, 104, 44);
    cairo_line_to(cr, 94, 48);
    cairo_close_path(cr);
    fillOutlined(cr, kYellow, 2, kInk);
    circle(cr, 84, 38, 3);
    fillFlat(cr, kEye);
    ellipse(cr, 48, 62, 16, 10);
    fillOutlined(cr, hex(0xF1F3F5), 2.5, kInk);
}

// --- Speedway -------------------------------------------------------------------------------

void speedStand(cairo_t* cr) {
    groundShadow(cr, 150, 162, 140, 10);
    // Stepped rows of cheering dots under a striped roof.
    roundedRect(cr, 20, 60, 260, 100, 6);
    shape(cr, hex(0xADB5BD));
    const Rgb crowd[] = {kRed, kYellow, kBlue, kGreen, kPink, kOrange, kPurple};
    // Counts on through the rows instead of starting again. With 11 dots and 7 colours, the second
    // row starts at colour 4 and the third at colour 1, so the colours don't line up in columns.
    int k = 0;
    for (int row = 0; row < 3; ++row) {
        roundedRect(cr, 28, 70 + row * 30, 244, 24, 4);
        fillFlat(cr, mix(hex(0xADB5BD), kWhite, 0.3 - row * 0.1));
        for (int i = 0; i < 11; ++i) {
            circle(cr, 42 + i * 22 + (row % 2) * 8, 80 + row * 30, 8);
            fillOutlined(cr, crowd[(k++) % 7], 2, kInk);
        }
    }
    cairo_move_to(cr, 10, 62);
    cairo_line_to(cr, 34, 26);
    cairo_line_to(cr, 266, 26);
    cairo_line_to(cr, 290, 62);
    cairo_close_path(cr);
    shape(cr, kWhite);
    for (int i = 0; i < 7; ++i) {
        // The stripes repeat every 33 pixels and are 16.5 wide, so white of the same width shows
        // between them. Their lower ends shift by (i - 3) * 3.5: none for the middle stripe, -10.5
        // and 10.5 for the outer two, so they spread as the roof widens.
        const double x0 = 34 + i * 33.0;
        cairo_move_to(cr, x0, 26);
        cairo_line_to(cr, x0 + 16.5, 26);
        cairo_line_to(cr, x0 + 16.5 + (i - 3) * 3.5, 62);
        cairo_line_to(cr, x0 + (i - 3) * 3.5, 62);
        cairo_close_path(cr);
        fillFlat(cr, kRed);
    }
    // The stripes reach the upper and lower edges and paint over the first outline, so it is
    // traced again on top.
    cairo_move_to(cr, 10, 62);
    cairo_line_to(cr, 34, 26);
    cairo_line_to(cr, 266, 26);
    cairo_line_to(cr, 290, 62);
    cairo_close_path(cr);
    strokeRound(cr, kInk, 5);
    for (double x : {40.0, 150.0, 260.0}) {
        line(cr, x, 26, x, 6, kInk, 4);
        cairo_move_to(cr, x, 6);
        cairo_line_to(cr, x + 20, 11);
        cairo_line_to(cr, x, 16);
        cairo_close_path(cr);
        fillOutlined(cr, kYellow, 2, kInk);
    }
}

void speedFlag(cairo_t* cr) {
    groundShadow(cr, 24, 194, 18, 4);
    rod(cr, 24, 194, 24, 16, 8, kSilver);
    // A chequered flag, rippling.
    cairo_save(cr);
    cairo_translate(cr, 28, 22);
    // Height offset of the cloth at x, up to 6 either way. Outline and squares both use it; with
    // separate formulas the pattern would slip off the cloth.
    const auto wave = [](double x) { return 6 * std::sin(x / 18.0); };
    cairo_move_to(cr, 0, 0);
    for (double x = 0; x <= 90; x += 5) {
        cairo_line_to(cr, x, wave(x));
    }
    // The lower edge is walked back from right to left, so the outline closes without crossing
    // itself. Steps of 5 are exact in a double, so both loops do reach 0 and 90.
    for (double x = 90; x >= 0; x -= 5) {
        cairo_line_to(cr, x, 60 + wave(x));
    }
    cairo_close_path(cr);
    fillOutlined(cr, kWhite, 4, kInk);
    // Six columns by four rows of 15 fill the 90 by 60 cloth. The corners fall at multiples of 15,
    // which are also points of the outline, so the outer squares meet its edge.
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            if ((row + col) % 2 == 0) {
                const double x = col * 15.0;
                cairo_move_to(cr, x, row * 15 + wave(x));
                cairo_line_to(cr, x + 15, row * 15 + wave(x + 15));
                cairo_line_to(cr, x + 15, row * 15 + 15 + wave(x + 15));
                cairo_line_to(cr, x, row * 15 + 15 + wave(x));
                cairo_close_path(cr);
                fillFlat(cr, kInk);
            }
        }
    }
    cairo_restore(cr);
    // Drawn after the restore, in canvas pixels again, to cap the pole at x 24.
    circle(cr, 24, 14, 8);
    fillOutlined(cr, kYellow, 2.5, kInk);
}

void speedTyres(cairo_t* cr) {
    // A stack of tyres from above, painted red and white.
    const double spots[][2] = {{42, 74}, {88, 74}, {65, 38}};
    // The shadows get a loop of their own, because the tyres overlap and a shadow drawn later
    // would fall on a neighbour.
    for (const auto& s : spots) {
        circle(cr, s[0], s[1] + 4, 32);
        fillFlat(cr, hex(0x2B1A10), 0.2);
    }
    int i = 0;
    for (const auto& s : spots) {
        circle(cr, s[0], s[1], 30);
        shape(cr, kTyre);
        circle(cr, s[0], s[1], 22);
        // Smaller discs over larger ones make the rings: 30, 22, then 10. The counter gives red,
        // white, red.
        fillOutlined(cr, (i++ % 2) ? kWhite : kRed, 3, kInk);
        circle(cr, s[0], s[1], 10);
        fillOutlined(cr, hex(0x3B2A20), 2.5, kInk);
    }
}

void speedBarrier(cairo_t* cr) {
    roundedRect(cr, 8, 12, 224, 36, 8);
    shape(cr, kWhite);
    // The body is seven fields of 32, 7 * 32 = 224. Painting fields 0, 2, 4 and 6 puts red at both
    // ends, the last one from x 200 to x 232.
    for (int i = 0; i < 7; i += 2) {
        cairo_save(cr);
        roundedRect(cr, 8, 12, 224, 36, 8);
        // The clip keeps the end stripes inside the rounded corners. Clips can only shrink until a
        // restore, so without the one below, the final outline would lose its outer half.
        cairo_clip(cr);
        cairo_rectangle(cr, 8 + i * 32.0, 12, 32, 36);
        fillFlat(cr, kRed);
        cairo_restore(cr);
    }
    // Traced again because the red stripes cover the first outline.
    roundedRect(cr, 8, 12, 224, 36, 8);
    strokeRound(cr, kInk, 5);
}

// A row gives the name, canvas width and height, the anchor x and y in canvas pixels, and the
// function that draws it. The anchor repeats numbers fixed inside the function: the meadow tree's
// (115, 246) is the centre of its ground shadow. Moving a drawing therefore means changing its row
// too. Small lambdas bind the colours, so one tuft, daisy or pebble function serves several
// settings.
std::vector<SceneryPiece> makeScenery() {
    return {
        {"meadow-tree", 230, 260, 115, 246, meadowTree},
        {"meadow-bush", 180, 122, 88, 112, meadowBush},
        {"meadow-flowers", 150, 130, 75, 122, meadowFlowers},
        {"meadow-rock", 150, 100, 76, 90, meadowRock},
        {"meadow-butterfly", 90, 80, 45, 40, meadowButterfly},
        {"meadow-daisy", 44, 44, 22, 22, [](cairo_t* cr) { daisy(cr, kWhite, kYellow); }},
        {"meadow-tuft", 50, 40, 25, 34, [](cairo_t* cr) { tuft(cr, hex(0x69DB7C)); }},
        {"beach-palm", 260, 300, 130, 288, beachPalm},
        {"beach-umbrella", 200, 200, 100, 100, beachUmbrella},
        {"beach-castle", 180, 170, 90, 160, beachCastle},
        {"beach-starfish", 90, 92, 45, 47, starfish},
        {"beach-bucket", 120, 110, 56, 100, bucket},
        {"beach-crab", 110, 84, 55, 60, crab},
        {"beach-shell", 44, 40, 22, 24, shell},
        {"beach-pebble", 36, 28, 18, 14, [](cairo_t* cr) { pebble(cr, hex(0xA5B4C8)); }},
        {"snow-pine", 200, 300, 100, 290, snowPine},
        {"snow-man", 150, 212, 75, 204, snowMan},
        {"snow-drift", 220, 100, 110, 90, snowDrift},
        {"snow-flake", 50, 50, 25, 25, snowFlake},
        {"snow-sparkle", 30, 30, 15, 15,
         [](cairo_t* cr) { sparkle(cr, 15, 15, 11, hex(0xFFFFFF)); }},
        {"snow-tuft", 48, 40, 24, 34, snowTuft},
        {"farm-barn", 240, 232, 120, 222, farmBarn},
        {"farm-fence", 240, 100, 120, 96, farmFence},
        {"farm-sunflower", 120, 232, 60, 226, farmSunflower},
        {"farm-hay", 150, 122, 75, 112, farmHay},
        {"farm-pumpkin", 110, 100, 55, 92, farmPumpkin},
        {"farm-hen", 110, 100, 55, 96, farmHen},
        {"farm-tuft", 50, 40, 25, 34, [](cairo_t* cr) { tuft(cr, hex(0x94D82D)); }},
        {"farm-daisy", 44, 44, 22, 22, [](cairo_t* cr) { daisy(cr, kLemon, kOrange); }},
        {"speed-stand", 300, 172, 150, 162, speedStand},
        {"speed-flag", 130, 200, 24, 194, speedFlag},
        {"speed-tyres", 130, 112, 65, 60, speedTyres},
        {"speed-barrier", 240, 60, 120, 30, speedBarrier},
        {"speed-tuft", 50, 40, 25, 34, [](cairo_t* cr) { tuft(cr, hex(0x69DB7C)); }},
        {"speed-pebble", 36, 28, 18, 14, [](cairo_t* cr) { pebble(cr, hex(0xCED4DA)); }},
    };
}

}  // namespace

// The table is built on the first call, and the language makes that happen once even when threads
// race for it. It is not changed afterwards, so references and pointers into it stay valid until
// the program's statics are destroyed.
const std::vector<SceneryPiece>& scenery() {
    static const std::vector<SceneryPiece> all = makeScenery();
    return all;
}

// Compares names one by one, exactly and with case. The first match wins, so two rows with one
// name would hide the second. An unknown name gives nullptr, which callers must check for; a found
// piece still belongs to the table and must not be deleted.
const SceneryPiece* sceneryPiece(std::string_view name) {
    for (const SceneryPiece& piece : scenery()) {
        if (piece.name == name) {
            return &piece;
        }
    }
    return nullptr;
}

}  // namespace art::car
