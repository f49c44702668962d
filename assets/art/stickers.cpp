// The sticker pictures: one die-cut sticker per reward, each a single big friendly thing with a
// white rim following its outline and a soft shadow, as if it could be peeled off the page.
// Sprites are named after the stickers of data/StickersList.json.
#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "BakeMain.h"
#include "Paint.h"

using namespace art;

namespace {

// Pictures are drawn for a 256-pixel sticker; kSize scales the whole sticker, rim included.
constexpr int kSize = 256;
constexpr double kScale = kSize / 256.0;
constexpr double kLine = 5;  // outline of every shape, as on the hero
constexpr double kRim = 12;  // white sticker rim around the silhouette

constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kEye = hex(0x3A2418);
constexpr Rgb kRimEdge = hex(0xE9DED2);

constexpr Rgb kRed = hex(0xFF6B6B);
constexpr Rgb kOrange = hex(0xFF922B);
constexpr Rgb kYellow = hex(0xFCC419);
constexpr Rgb kLemon = hex(0xFFE066);
constexpr Rgb kGreen = hex(0x51CF66);
constexpr Rgb kLime = hex(0x94D82D);
constexpr Rgb kTeal = hex(0x38D9A9);
constexpr Rgb kBlue = hex(0x4DABF7);
constexpr Rgb kDeepBlue = hex(0x4C6EF5);
constexpr Rgb kPurple = hex(0x9775FA);
constexpr Rgb kPink = hex(0xF783AC);
constexpr Rgb kCherry = hex(0xE64980);
constexpr Rgb kCream = hex(0xFFF4E0);
constexpr Rgb kGlass = hex(0xC5F6FA);
constexpr Rgb kSilver = hex(0xDEE2E6);
constexpr Rgb kTyre = hex(0x5C4033);
constexpr Rgb kBlush = hex(0xFF8FAB);

// A picture draws centred on (0, 0) within about ±100 units.
using Picture = std::function<void(cairo_t*)>;

double rad(double deg) {
    return deg * M_PI / 180;
}

void shape(cairo_t* cr, Rgb fill) {
    fillOutlined(cr, fill, kLine, kInk);
}

// A soft lighter patch for roundness, flat and without gloss.
void sheen(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.45) {
    ellipse(cr, x, y, rx, ry);
    fillFlat(cr, kWhite, alpha);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeRound(cr, c, w);
}

// A round-capped stroke with an ink outline, for rods, handles and strings.
void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb fill) {
    capsule(cr, x0, y0, x1, y1, w);
    shape(cr, fill);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner, double turn = 0) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + turn + i * M_PI / 5;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y + s * 0.9);
    cairo_curve_to(cr, x - s * 1.3, y + s * 0.1, x - s * 1.0, y - s * 1.0, x, y - s * 0.45);
    cairo_curve_to(cr, x + s * 1.0, y - s * 1.0, x + s * 1.3, y + s * 0.1, x, y + s * 0.9);
    cairo_close_path(cr);
}

void sparkle(cairo_t* cr, double x, double y, double s, Rgb c = kLemon) {
    cairo_move_to(cr, x, y - s);
    cairo_curve_to(cr, x + s * 0.15, y - s * 0.15, x + s * 0.15, y - s * 0.15, x + s, y);
    cairo_curve_to(cr, x + s * 0.15, y + s * 0.15, x + s * 0.15, y + s * 0.15, x, y + s);
    cairo_curve_to(cr, x - s * 0.15, y + s * 0.15, x - s * 0.15, y + s * 0.15, x - s, y);
    cairo_curve_to(cr, x - s * 0.15, y - s * 0.15, x - s * 0.15, y - s * 0.15, x, y - s);
    cairo_close_path(cr);
    fillOutlined(cr, c, 3, kInk);
}

// White motion strokes with an ink edge: "this one flies".
void whoosh(cairo_t* cr, double x, double y, double length, double gap = 18, int count = 3) {
    for (int i = 0; i < count; ++i) {
        const double yy = y + (i - (count - 1) / 2.0) * gap;
        const double l = length * (i == 1 ? 1.0 : 0.7);
        line(cr, x - l, yy, x, yy, kInk, 15);
        line(cr, x - l, yy, x, yy, kWhite, 7);
    }
}

// Friendly eyes with a catchlight and a smile.
void face(cairo_t* cr, double x, double y, double s, bool cheeks = true) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, x + side * 16 * s, y, 7 * s, 9.5 * s);
        fillFlat(cr, kEye);
        circle(cr, x + side * 16 * s - 2.2 * s, y - 3.5 * s, 2.8 * s);
        fillFlat(cr, kWhite);
        if (cheeks) {
            ellipse(cr, x + side * 27 * s, y + 11 * s, 7 * s, 4.5 * s);
            fillFlat(cr, kBlush, 0.8);
        }
    }
    cairo_move_to(cr, x - 9 * s, y + 11 * s);
    cairo_curve_to(cr, x - 5 * s, y + 19 * s, x + 5 * s, y + 19 * s, x + 9 * s, y + 11 * s);
    strokeRound(cr, kEye, 3.5 * s);
}

void wheel(cairo_t* cr, double x, double y, double r) {
    circle(cr, x, y, r);
    shape(cr, kTyre);
    circle(cr, x, y, r * 0.5);
    fillOutlined(cr, kSilver, 3, kInk);
    circle(cr, x, y, r * 0.16);
    fillFlat(cr, kInk);
}

// --- Car game: the five cars, in level order ---------------------------------------------

void headlight(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 8, 10);
    fillOutlined(cr, kLemon, 3, kInk);
}

void van(cairo_t* cr) {
    cairo_move_to(cr, -90, 34);
    cairo_line_to(cr, -90, -44);
    cairo_curve_to(cr, -90, -58, -82, -64, -68, -64);
    cairo_line_to(cr, 40, -64);
    cairo_curve_to(cr, 56, -64, 62, -58, 70, -40);
    cairo_line_to(cr, 84, -10);
    cairo_curve_to(cr, 92, -6, 94, 0, 94, 10);
    cairo_line_to(cr, 94, 28);
    cairo_curve_to(cr, 94, 34, 90, 38, 84, 38);
    cairo_line_to(cr, -84, 38);
    cairo_curve_to(cr, -88, 38, -90, 36, -90, 34);
    cairo_close_path(cr);
    shape(cr, kGreen);
    sheen(cr, -20, -50, 60, 7, 0.35);
    // Windscreen and two side windows.
    cairo_move_to(cr, 42, -52);
    cairo_curve_to(cr, 50, -52, 54, -48, 58, -40);
    cairo_line_to(cr, 72, -12);
    cairo_line_to(cr, 42, -12);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -78, -52, 50, 36, 10);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -18, -52, 50, 36, 10);
    fillOutlined(cr, kGlass, 3.5, kInk);
    // A cheerful stripe along the side.
    roundedRect(cr, -90, 2, 184, 12, 0);
    fillFlat(cr, kLemon);
    line(cr, 26, -8, 26, 34, kInk, 3);
    headlight(cr, 88, 0);
    wheel(cr, -50, 40, 24);
    wheel(cr, 56, 40, 24);
}

void redCar(cairo_t* cr) {
    // Cabin first, so the body's outline sits over its foot.
    cairo_move_to(cr, -56, -6);
    cairo_line_to(cr, -44, -46);
    cairo_curve_to(cr, -40, -56, -34, -60, -22, -60);
    cairo_line_to(cr, 18, -60);
    cairo_curve_to(cr, 28, -60, 34, -56, 42, -46);
    cairo_line_to(cr, 66, -6);
    cairo_close_path(cr);
    shape(cr, kRed);
    cairo_move_to(cr, -42, -10);
    cairo_line_to(cr, -34, -40);
    cairo_curve_to(cr, -32, -46, -28, -48, -22, -48);
    cairo_line_to(cr, -2, -48);
    cairo_line_to(cr, -2, -10);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    cairo_move_to(cr, 8, -10);
    cairo_line_to(cr, 8, -48);
    cairo_line_to(cr, 18, -48);
    cairo_curve_to(cr, 24, -48, 28, -46, 32, -40);
    cairo_line_to(cr, 50, -10);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -94, -10, 188, 50, 24);
    shape(cr, kRed);
    sheen(cr, -10, 2, 70, 6, 0.35);
    line(cr, 4, 0, 16, 0, kInk, 4);
    headlight(cr, 86, 8);
    ellipse(cr, -90, 10, 4, 7);
    fillOutlined(cr, kOrange, 2.5, kInk);
    wheel(cr, -52, 40, 24);
    wheel(cr, 54, 40, 24);
}

void jeep(cairo_t* cr) {
    const Rgb olive = hex(0x82C91E);
    // The spare wheel on the back.
    circle(cr, -86, 0, 26);
    shape(cr, kTyre);
    circle(cr, -86, 0, 12);
    fillOutlined(cr, kSilver, 3, kInk);
    // Roll bar and open top.
    cairo_move_to(cr, -52, -16);
    cairo_line_to(cr, -44, -66);
    cairo_line_to(cr, 16, -66);
    cairo_line_to(cr, 30, -16);
    strokeRound(cr, kInk, 14);
    cairo_move_to(cr, -52, -16);
    cairo_line_to(cr, -44, -66);
    cairo_line_to(cr, 16, -66);
    cairo_line_to(cr, 30, -16);
    strokeRound(cr, hex(0x495057), 5);
    // A seat and the steering wheel, seen through the open top.
    roundedRect(cr, -34, -52, 24, 40, 9);
    shape(cr, kOrange);
    rod(cr, 32, -18, 22, -36, 6, hex(0x495057));
    ellipse(cr, 20, -38, 5, 12);
    shape(cr, hex(0x495057));
    // Windscreen.
    cairo_move_to(cr, 44, -18);
    cairo_line_to(cr, 56, -58);
    cairo_line_to(cr, 66, -56);
    cairo_line_to(cr, 62, -18);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    // Boxy body with chunky wheel arches.
    cairo_move_to(cr, -70, 26);
    cairo_line_to(cr, -70, -12);
    cairo_curve_to(cr, -70, -20, -66, -22, -58, -22);
    cairo_line_to(cr, 40, -22);
    cairo_line_to(cr, 52, -10);
    cairo_line_to(cr, 86, -8);
    cairo_curve_to(cr, 94, -8, 96, -4, 96, 4);
    cairo_line_to(cr, 96, 22);
    cairo_curve_to(cr, 96, 28, 92, 30, 86, 30);
    cairo_line_to(cr, -62, 30);
    cairo_curve_to(cr, -68, 30, -70, 28, -70, 26);
    cairo_close_path(cr);
    shape(cr, olive);
    sheen(cr, 0, -12, 54, 5, 0.35);
    roundedRect(cr, -20, -10, 40, 6, 3);
    fillFlat(cr, outlineOf(olive), 0.6);
    headlight(cr, 90, 4);
    wheel(cr, -42, 36, 29);
    wheel(cr, 58, 36, 29);
}

void cabrio(cairo_t* cr) {
    // Seats peeking out of the open top, and the windscreen.
    roundedRect(cr, -46, -46, 22, 44, 10);
    shape(cr, kCream);
    roundedRect(cr, -8, -40, 20, 38, 10);
    shape(cr, kCream);
    cairo_move_to(cr, 28, -6);
    cairo_line_to(cr, 38, -46);
    cairo_line_to(cr, 48, -44);
    cairo_line_to(cr, 46, -6);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    circle(cr, 22, -20, 10);
    strokeRound(cr, kInk, 4);
    // Long low body with round fenders.
    cairo_move_to(cr, -92, 26);
    cairo_curve_to(cr, -96, 6, -92, -10, -76, -12);
    cairo_line_to(cr, 50, -12);
    cairo_curve_to(cr, 76, -12, 94, -4, 96, 12);
    cairo_curve_to(cr, 98, 26, 92, 34, 82, 34);
    cairo_line_to(cr, -82, 34);
    cairo_curve_to(cr, -88, 34, -92, 30, -92, 26);
    cairo_close_path(cr);
    shape(cr, kCherry);
    sheen(cr, -6, -2, 74, 5, 0.35);
    line(cr, -22, 6, 60, 6, outlineOf(kCherry), 3);
    headlight(cr, 88, 8);
    wheel(cr, -54, 36, 23);
    wheel(cr, 56, 36, 23);
    // A little heart on the door, because this one is the prettiest.
    heartPath(cr, 6, 18, 9);
    fillOutlined(cr, kWhite, 2.5, kInk);
}

void racingCar(cairo_t* cr) {
    // Rear wing.
    roundedRect(cr, -96, -46, 16, 44, 4);
    shape(cr, kRed);
    roundedRect(cr, -104, -52, 40, 14, 5);
    shape(cr, kRed);
    // Long pointed body.
    cairo_move_to(cr, -86, 18);
    cairo_line_to(cr, -86, -12);
    cairo_curve_to(cr, -86, -20, -80, -24, -70, -24);
    cairo_line_to(cr, -8, -24);
    cairo_curve_to(cr, 10, -24, 30, -14, 60, -8);
    cairo_line_to(cr, 96, 2);
    cairo_curve_to(cr, 102, 4, 102, 16, 96, 18);
    cairo_close_path(cr);
    shape(cr, kBlue);
    // Front wing.
    roundedRect(cr, 72, 10, 32, 12, 5);
    shape(cr, kRed);
    line(cr, -70, -4, 60, 0, kLemon, 8);
    sheen(cr, -30, -16, 36, 4, 0.4);
    // Driver's helmet with a visor.
    circle(cr, -22, -32, 18);
    shape(cr, kYellow);
    cairo_move_to(cr, -20, -40);
    cairo_line_to(cr, -4, -40);
    cairo_curve_to(cr, 0, -34, 0, -28, -4, -26);
    cairo_line_to(cr, -20, -26);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x495057), 2.5, kInk);
    wheel(cr, -56, 24, 24);
    wheel(cr, 56, 24, 24);
}

// --- Downhill game: the things that fly or bounce into the cart --------------------------

// A soft shaded crescent on the lower right of a ball, inside the current clip.
void ballShade(cairo_t* cr, double r, double alpha) {
    circle(cr, 0, 0, r + 2);
    circle(cr, -12, -14, r - 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, kInk, alpha);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

void basketball(cairo_t* cr) {
    circle(cr, 0, 0, 84);
    shape(cr, kOrange);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    sheen(cr, -28, -40, 30, 18, 0.35);
    const Rgb seam = hex(0x8A3A12);
    line(cr, -90, 0, 90, 0, seam, 6);
    line(cr, 0, -90, 0, 90, seam, 6);
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * 118, 0, 86, 0, 2 * M_PI);
        strokeRound(cr, seam, 6);
    }
    ballShade(cr, 84, 0.14);
    cairo_restore(cr);
}

void pentagonPath(cairo_t* cr, double x, double y, double r, double turn) {
    for (int i = 0; i < 5; ++i) {
        const double a = turn - M_PI / 2 + i * 2 * M_PI / 5;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

void football(cairo_t* cr) {
    const Rgb patch = hex(0x495057);
    circle(cr, 0, 0, 84);
    shape(cr, kWhite);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    pentagonPath(cr, 0, 0, 28, 0);
    fillFlat(cr, patch);
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double ix = 28 * std::cos(a), iy = 28 * std::sin(a);
        const double ox = 76 * std::cos(a), oy = 76 * std::sin(a);
        line(cr, ix, iy, ox * 0.72, oy * 0.72, patch, 4);
        pentagonPath(cr, ox * 1.08, oy * 1.08, 30, a + M_PI / 2 + M_PI);
        fillFlat(cr, patch);
        const double b = a + M_PI / 5;
        line(cr, 50 * std::cos(a), 50 * std::sin(a), 66 * std::cos(b), 66 * std::sin(b), patch, 4);
        line(cr, 50 * std::cos(b + M_PI / 5), 50 * std::sin(b + M_PI / 5), 66 * std::cos(b),
             66 * std::sin(b), patch, 4);
        line(cr, 66 * std::cos(b), 66 * std::sin(b), 90 * std::cos(b), 90 * std::sin(b), patch, 4);
    }
    ballShade(cr, 84, 0.12);
    cairo_restore(cr);
}

void paperPlane(cairo_t* cr) {
    // A looping dashed flight path behind it.
    cairo_move_to(cr, -96, 70);
    cairo_curve_to(cr, -60, 80, -30, 60, -50, 36);
    cairo_curve_to(cr, -66, 18, -90, 40, -64, 50);
    cairo_curve_to(cr, -40, 58, -16, 40, 0, 24);
    const double dash[] = {10, 12};
    cairo_set_dash(cr, dash, 2, 0);
    strokeRound(cr, kOrange, 6);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 10, -6);
    cairo_rotate(cr, rad(-16));
    // Far wing, keel, near wing: big folded planes of paper.
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -84, -70);
    cairo_line_to(cr, -34, 2);
    cairo_close_path(cr);
    shape(cr, hex(0xA5D8FF));
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -34, 2);
    cairo_line_to(cr, -56, 46);
    cairo_close_path(cr);
    shape(cr, hex(0x339AF0));
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -24, 8);
    cairo_line_to(cr, -90, 30);
    cairo_line_to(cr, -44, 4);
    cairo_close_path(cr);
    shape(cr, hex(0x74C0FC));
    line(cr, 60, -16, -50, -50, kWhite, 5);
    cairo_restore(cr);
}

// A closed book with small white wings, seen a little from the side.
void wingedBook(cairo_t* cr, Rgb cover, double flap) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 46, -16);
        cairo_rotate(cr, side * rad(flap));
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 20, -50, side * 60, -58, side * 58, -30);
        cairo_curve_to(cr, side * 66, -24, side * 64, -10, side * 52, -8);
        cairo_curve_to(cr, side * 58, 2, side * 50, 12, side * 38, 8);
        cairo_curve_to(cr, side * 32, 18, side * 14, 18, 0, 12);
        cairo_close_path(cr);
        shape(cr, kWhite);
        cairo_move_to(cr, side * 16, -6);
        cairo_curve_to(cr, side * 28, -20, side * 38, -26, side * 46, -28);
        strokeRound(cr, kSilver, 4);
        cairo_restore(cr);
    }
    // Pages seen at the edge, then the cover.
    roundedRect(cr, -46, -60, 104, 124, 14);
    shape(cr, kCream);
    for (int i = 0; i < 4; ++i) {
        line(cr, 48, -44 + i * 28, 54, -44 + i * 28, hex(0xE0C9A6), 3);
    }
    roundedRect(cr, -58, -66, 102, 128, 16);
    shape(cr, cover);
    cairo_save(cr);
    roundedRect(cr, -58, -66, 102, 128, 16);
    cairo_clip(cr);
    cairo_rectangle(cr, -60, -70, 20, 136);
    fillFlat(cr, mix(cover, kInk, 0.2));
    line(cr, -40, -70, -40, 70, kInk, 3);
    cairo_restore(cr);
    sheen(cr, 0, -50, 30, 6, 0.35);
}

void bookFlying(cairo_t* cr) {
    // A book flapping open like a bird, with a loose page fluttering off.
    whoosh(cr, -62, 62, 26);
    cairo_save(cr);
    cairo_translate(cr, 4, 8);
    cairo_rotate(cr, rad(-8));
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 46);
        cairo_curve_to(cr, side * 30, 34, side * 70, 14, side * 96, -8);
        cairo_line_to(cr, side * 88, -30);
        cairo_curve_to(cr, side * 62, -8, side * 28, 12, 0, 24);
        cairo_close_path(cr);
        shape(cr, kGreen);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 26);
        cairo_curve_to(cr, side * 24, 4, side * 52, -30, side * 86, -30);
        cairo_line_to(cr, side * 88, -18);
        cairo_curve_to(cr, side * 60, -8, side * 28, 12, 0, 32);
        cairo_close_path(cr);
        shape(cr, kCream);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, side * 12, 16 - i * 5);
            cairo_curve_to(cr, side * 30, -4 - i * 6, side * 50, -22 - i * 4, side * (72 - i * 6),
                           -26 - i * 2);
            strokeRound(cr, hex(0xE0C9A6), 3);
        }
    }
    // One page caught mid-turn, standing up from the spine.
    cairo_move_to(cr, 0, 26);
    cairo_curve_to(cr, -6, -10, 0, -44, 22, -70);
    cairo_curve_to(cr, 30, -50, 34, -20, 18, 14);
    cairo_close_path(cr);
    shape(cr, kWhite);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, -58, -58);
    cairo_rotate(cr, rad(-24));
    roundedRect(cr, -20, -24, 40, 48, 6);
    shape(cr, kWhite);
    for (int i = 0; i < 3; ++i) {
        line(cr, -10, -10 + i * 10, 10, -10 + i * 10, hex(0x74C0FC), 3.5);
    }
    cairo_restore(cr);
    sparkle(cr, 70, -62, 12);
}

void tshirtPath(cairo_t* cr) {
    cairo_move_to(cr, -22, -62);
    cairo_curve_to(cr, -12, -50, 12, -50, 22, -62);
    cairo_line_to(cr, 54, -50);
    cairo_line_to(cr, 82, -14);
    cairo_line_to(cr, 56, 4);
    cairo_line_to(cr, 44, -10);
    cairo_line_to(cr, 46, 62);
    cairo_curve_to(cr, 10, 70, -10, 70, -46, 62);
    cairo_line_to(cr, -44, -10);
    cairo_line_to(cr, -56, 4);
    cairo_line_to(cr, -82, -14);
    cairo_line_to(cr, -54, -50);
    cairo_close_path(cr);
}

void clothFlying(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 10, 0);
    cairo_rotate(cr, rad(14));
    tshirtPath(cr);
    shape(cr, kYellow);
    cairo_save(cr);
    tshirtPath(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, -90, -8 + i * 26, 180, 10, 0);
        fillFlat(cr, kOrange);
    }
    cairo_restore(cr);
    tshirtPath(cr);
    strokeRound(cr, kInk, kLine);
    heartPath(cr, 0, -28, 12);
    fillOutlined(cr, kRed, 3, kInk);
    cairo_restore(cr);
    whoosh(cr, -74, 40, 26);
}

void beachBall(cairo_t* cr) {
    const Rgb colors[] = {kRed, kWhite, kYellow, kWhite, kBlue, kWhite};
    circle(cr, 0, 0, 84);
    shape(cr, kWhite);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    // Segments bulge outward from a cap near the top, as on an inflated ball.
    for (int i = 0; i < 6; ++i) {
        const double x0 = -84 + i * 28;
        cairo_move_to(cr, 0, -60);
        cairo_curve_to(cr, x0 * 1.6, -40, x0 * 1.6, 60, x0 * 1.25, 90);
        cairo_line_to(cr, (x0 + 28) * 1.25, 90);
        cairo_curve_to(cr, (x0 + 28) * 1.6, 60, (x0 + 28) * 1.6, -40, 0, -60);
        cairo_close_path(cr);
        fillFlat(cr, colors[i]);
    }
    ballShade(cr, 84, 0.12);
    ellipse(cr, 0, -62, 18, 10);
    fillOutlined(cr, kWhite, 3, kInk);
    sheen(cr, -34, -30, 20, 28, 0.5);
    cairo_restore(cr);
}

void paperFlying(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-12));
    // A sheet curling in the wind, with a folded corner.
    cairo_move_to(cr, -60, -74);
    cairo_curve_to(cr, -20, -64, 20, -84, 62, -74);
    cairo_curve_to(cr, 70, -30, 50, 20, 66, 74);
    cairo_curve_to(cr, 20, 84, -20, 64, -60, 74);
    cairo_curve_to(cr, -70, 30, -46, -20, -60, -74);
    cairo_close_path(cr);
    shape(cr, kWhite);
    for (int i = 0; i < 5; ++i) {
        const double y = -44 + i * 22;
        cairo_move_to(cr, -40 + (i % 2) * 4, y);
        cairo_curve_to(cr, -10, y + 5, 16, y - 5, 44 - (i == 4) * 30, y);
        strokeRound(cr, hex(0x74C0FC), 5);
    }
    line(cr, -30, -74, -28, 70, hex(0xFFA8A8), 3);
    cairo_move_to(cr, 42, 74);
    cairo_curve_to(cr, 50, 56, 58, 52, 66, 48);
    cairo_curve_to(cr, 64, 60, 66, 68, 66, 74);
    cairo_curve_to(cr, 58, 78, 50, 76, 42, 74);
    cairo_close_path(cr);
    shape(cr, kSilver);
    cairo_restore(cr);
    whoosh(cr, -70, -50, 22);
}

void fork(cairo_t* cr) {
    const Rgb steel = hex(0xCED4DA);
    cairo_save(cr);
    cairo_rotate(cr, rad(35));
    // Handle with a round end, the neck, and four round-tipped tines.
    cairo_move_to(cr, -10, 10);
    cairo_line_to(cr, -13, 74);
    cairo_curve_to(cr, -14, 92, 14, 92, 13, 74);
    cairo_line_to(cr, 10, 10);
    cairo_close_path(cr);
    shape(cr, steel);
    cairo_move_to(cr, -30, -44);
    cairo_line_to(cr, -30, -24);
    cairo_curve_to(cr, -30, -4, -16, 6, -8, 14);
    cairo_line_to(cr, 8, 14);
    cairo_curve_to(cr, 16, 6, 30, -4, 30, -24);
    cairo_line_to(cr, 30, -44);
    cairo_close_path(cr);
    shape(cr, steel);
    for (int i = 0; i < 4; ++i) {
        const double x = -24 + i * 16;
        rod(cr, x, -92, x, -36, 10, steel);
    }
    roundedRect(cr, -30, -46, 60, 22, 8);
    fillFlat(cr, steel);
    line(cr, -4, 26, -6, 72, kWhite, 5);
    cairo_restore(cr);
    sparkle(cr, -52, -62, 14);
    sparkle(cr, 66, 30, 10);
}

void towelPath(cairo_t* cr) {
    cairo_move_to(cr, -70, -60);
    cairo_curve_to(cr, -30, -76, 20, -44, 70, -62);
    cairo_curve_to(cr, 80, -20, 60, 20, 76, 58);
    cairo_curve_to(cr, 30, 76, -20, 42, -66, 60);
    cairo_curve_to(cr, -78, 20, -58, -20, -70, -60);
    cairo_close_path(cr);
}

void towelFlying(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    // Fringe on both short ends.
    for (int i = 0; i < 6; ++i) {
        const double y = -46 + i * 20;
        line(cr, -68 - 2 * std::sin(i), y, -84, y + 2, kInk, 9);
        line(cr, -68, y, -84, y + 2, kWhite, 3.5);
        line(cr, 70, y + 6, 86, y + 8, kInk, 9);
        line(cr, 70, y + 6, 86, y + 8, kWhite, 3.5);
    }
    towelPath(cr);
    shape(cr, kTeal);
    cairo_save(cr);
    towelPath(cr);
    cairo_clip(cr);
    for (double x : {-40.0, 34.0}) {
        cairo_move_to(cr, x - 8, -90);
        cairo_curve_to(cr, x + 4, -30, x - 10, 30, x, 90);
        cairo_line_to(cr, x + 18, 90);
        cairo_curve_to(cr, x + 8, 30, x + 22, -30, x + 10, -90);
        cairo_close_path(cr);
        fillFlat(cr, kWhite);
    }
    cairo_restore(cr);
    towelPath(cr);
    strokeRound(cr, kInk, kLine);
    cairo_restore(cr);
    whoosh(cr, -70, 86, 20, 0, 1);
}

void underpants(cairo_t* cr) {
    const Rgb red = hex(0xFF5C5C);
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    auto pants = [cr] {
        cairo_move_to(cr, -82, -46);
        cairo_line_to(cr, 82, -46);
        cairo_curve_to(cr, 84, -30, 84, -16, 82, -4);
        cairo_curve_to(cr, 54, 0, 28, 22, 22, 60);
        cairo_line_to(cr, -22, 60);
        cairo_curve_to(cr, -28, 22, -54, 0, -82, -4);
        cairo_curve_to(cr, -84, -16, -84, -30, -82, -46);
        cairo_close_path(cr);
    };
    pants();
    shape(cr, red);
    cairo_save(cr);
    pants();
    cairo_clip(cr);
    // Polka dots: the funniest underpants on the hill.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 6; ++i) {
            circle(cr, -75 + i * 30 + (j % 2) * 15, -20 + j * 22, 7);
            fillFlat(cr, kWhite);
        }
    }
    cairo_restore(cr);
    roundedRect(cr, -84, -62, 168, 22, 10);
    shape(cr, kWhite);
    line(cr, -70, -51, 70, -51, kSilver, 3);
    cairo_restore(cr);
    whoosh(cr, -50, 64, 30);
}

void eraser(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-20));
    // A chunky block: top face, front face, and a paper sleeve around the back half.
    cairo_move_to(cr, -84, -12);
    cairo_line_to(cr, -62, -42);
    cairo_line_to(cr, 90, -42);
    cairo_line_to(cr, 68, -12);
    cairo_close_path(cr);
    shape(cr, hex(0xFFC9D6));
    cairo_move_to(cr, 68, -12);
    cairo_line_to(cr, 90, -42);
    cairo_line_to(cr, 90, 8);
    cairo_line_to(cr, 68, 38);
    cairo_close_path(cr);
    shape(cr, hex(0xE8799A));
    roundedRect(cr, -84, -12, 152, 50, 6);
    shape(cr, kPink);
    cairo_move_to(cr, -84, -12);
    cairo_line_to(cr, -62, -42);
    cairo_line_to(cr, 14, -42);
    cairo_line_to(cr, -8, -12);
    cairo_close_path(cr);
    shape(cr, hex(0x74C0FC));
    roundedRect(cr, -84, -12, 76, 50, 4);
    shape(cr, kBlue);
    starPath(cr, -46, 13, 15, 7);
    fillOutlined(cr, kWhite, 2.5, kInk);
    cairo_restore(cr);
    // Little crumbs it rubbed off.
    for (auto [x, y] : {std::pair{60.0, 62.0}, {78.0, 50.0}, {44.0, 74.0}}) {
        ellipse(cr, x, y, 6, 4);
        fillOutlined(cr, kPink, 2.5, kInk);
    }
}

void specialFlying(cairo_t* cr) {
    // A shooting star with a rainbow tail: the rare prize from the ramp.
    const Rgb bands[] = {kRed, kOrange, kYellow, kGreen, kBlue};
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * 11;
        cairo_move_to(cr, -96, 64 + off);
        cairo_curve_to(cr, -60, 60 + off, -20, 30 + off, 14, 4 + off * 0.6);
        strokeRound(cr, kInk, 15);
    }
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * 11;
        cairo_move_to(cr, -96, 64 + off);
        cairo_curve_to(cr, -60, 60 + off, -20, 30 + off, 14, 4 + off * 0.6);
        strokeRound(cr, bands[i], 9);
    }
    starPath(cr, 26, -14, 72, 36, rad(12));
    shape(cr, kYellow);
    starPath(cr, 22, -20, 42, 21, rad(12));
    fillFlat(cr, kLemon);
    face(cr, 26, -12, 0.9);
    sparkle(cr, -60, -56, 14);
    sparkle(cr, 84, 58, 11);
}

// --- Chase game: the flying toys, in level order -----------------------------------------

void helicopter(cairo_t* cr) {
    // Tail boom with its little rotor.
    cairo_move_to(cr, -20, -10);
    cairo_line_to(cr, -84, -20);
    cairo_line_to(cr, -84, -6);
    cairo_line_to(cr, -20, 16);
    cairo_close_path(cr);
    shape(cr, kYellow);
    circle(cr, -86, -18, 16);
    fillOutlined(cr, kSilver, 3, kInk);
    line(cr, -86, -34, -86, -2, kInk, 5);
    // Skids.
    rod(cr, -44, 72, 60, 72, 9, hex(0x868E96));
    rod(cr, -20, 52, -26, 72, 7, hex(0x868E96));
    rod(cr, 36, 52, 42, 72, 7, hex(0x868E96));
    // Round body with a big bubble window.
    ellipse(cr, 12, 14, 60, 48);
    shape(cr, kYellow);
    cairo_move_to(cr, 28, -30);
    cairo_curve_to(cr, 56, -28, 74, -6, 72, 18);
    cairo_line_to(cr, 28, 18);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    sheen(cr, -12, -10, 22, 10, 0.45);
    circle(cr, -10, 24, 10);
    fillOutlined(cr, kOrange, 3, kInk);
    // Rotor mast and blades.
    rod(cr, 12, -34, 12, -52, 10, hex(0x868E96));
    roundedRect(cr, -82, -64, 188, 14, 7);
    shape(cr, hex(0x868E96));
    ellipse(cr, 12, -57, 12, 9);
    shape(cr, kRed);
}

void plane(cairo_t* cr) {
    // Far wing, tail, body, near wing, then the propeller.
    cairo_move_to(cr, -6, -8);
    cairo_line_to(cr, 14, -64);
    cairo_line_to(cr, 36, -64);
    cairo_line_to(cr, 30, -8);
    cairo_close_path(cr);
    shape(cr, hex(0xE03131));
    cairo_move_to(cr, -66, -4);
    cairo_line_to(cr, -92, -50);
    cairo_line_to(cr, -74, -50);
    cairo_line_to(cr, -44, -8);
    cairo_close_path(cr);
    shape(cr, kRed);
    cairo_move_to(cr, -90, -6);
    cairo_curve_to(cr, -60, -20, 20, -26, 62, -18);
    cairo_curve_to(cr, 84, -14, 84, 22, 62, 24);
    cairo_curve_to(cr, 20, 28, -60, 18, -90, 6);
    cairo_close_path(cr);
    shape(cr, kRed);
    sheen(cr, 0, -12, 44, 5, 0.4);
    circle(cr, 30, 0, 12);
    fillOutlined(cr, kGlass, 3, kInk);
    circle(cr, 2, 0, 10);
    fillOutlined(cr, kGlass, 3, kInk);
    cairo_move_to(cr, -8, 10);
    cairo_line_to(cr, 20, 70);
    cairo_line_to(cr, 44, 70);
    cairo_line_to(cr, 34, 10);
    cairo_close_path(cr);
    shape(cr, kRed);
    line(cr, 20, 58, 42, 58, kWhite, 6);
    // Spinning propeller, a soft blur with two blades.
    ellipse(cr, 86, 2, 10, 44);
    fillFlat(cr, kSilver, 0.7);
    ellipse(cr, 86, -20, 6, 20);
    shape(cr, hex(0x868E96));
    ellipse(cr, 86, 24, 6, 20);
    shape(cr, hex(0x868E96));
    circle(cr, 84, 2, 9);
    shape(cr, kYellow);
}

void fastPlane(cairo_t* cr) {
    // Puffs of smoke behind it.
    for (auto [x, y, r] :
         {std::tuple{-80.0, 26.0, 18.0}, {-62.0, 12.0, 22.0}, {-90.0, 4.0, 14.0}}) {
        circle(cr, x, y, r);
        fillOutlined(cr, hex(0xF1F3F5), 4, kInk);
    }
    cairo_save(cr);
    cairo_rotate(cr, rad(-14));
    // Swept back wing, tail fin, long body with a pointed nose.
    cairo_move_to(cr, -50, -10);
    cairo_line_to(cr, -80, -58);
    cairo_line_to(cr, -60, -58);
    cairo_line_to(cr, -24, -10);
    cairo_close_path(cr);
    shape(cr, kDeepBlue);
    cairo_move_to(cr, -60, -10);
    cairo_curve_to(cr, -20, -22, 40, -22, 70, -12);
    cairo_curve_to(cr, 90, -6, 100, 0, 100, 2);
    cairo_curve_to(cr, 100, 4, 90, 12, 70, 16);
    cairo_curve_to(cr, 40, 22, -20, 22, -60, 12);
    cairo_close_path(cr);
    shape(cr, kBlue);
    cairo_move_to(cr, 26, -14);
    cairo_curve_to(cr, 40, -30, 60, -26, 70, -10);
    cairo_line_to(cr, 26, -8);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    line(cr, -50, 4, 60, 4, kLemon, 6);
    cairo_move_to(cr, -20, 8);
    cairo_line_to(cr, -60, 64);
    cairo_line_to(cr, -34, 64);
    cairo_line_to(cr, 20, 8);
    cairo_close_path(cr);
    shape(cr, kDeepBlue);
    // Jet flame.
    cairo_move_to(cr, -60, -8);
    cairo_curve_to(cr, -80, -10, -92, -2, -100, 0);
    cairo_curve_to(cr, -92, 4, -80, 10, -60, 10);
    cairo_close_path(cr);
    fillOutlined(cr, kOrange, 3, kInk);
    cairo_restore(cr);
    whoosh(cr, 36, 62, 40);
}

void rocket(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(40));
    // Flame first, then fins, body, nose and window.
    cairo_move_to(cr, -22, 54);
    cairo_curve_to(cr, -26, 80, -10, 90, 0, 106);
    cairo_curve_to(cr, 10, 90, 26, 80, 22, 54);
    cairo_close_path(cr);
    shape(cr, kOrange);
    cairo_move_to(cr, -10, 56);
    cairo_curve_to(cr, -12, 70, -4, 78, 0, 88);
    cairo_curve_to(cr, 4, 78, 12, 70, 10, 56);
    cairo_close_path(cr);
    fillFlat(cr, kLemon);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 24, 0);
        cairo_curve_to(cr, side * 48, 14, side * 54, 40, side * 52, 62);
        cairo_line_to(cr, side * 24, 46);
        cairo_close_path(cr);
        shape(cr, kRed);
    }
    cairo_move_to(cr, 0, -96);
    cairo_curve_to(cr, 30, -70, 36, -20, 30, 56);
    cairo_line_to(cr, -30, 56);
    cairo_curve_to(cr, -36, -20, -30, -70, 0, -96);
    cairo_close_path(cr);
    shape(cr, kWhite);
    cairo_save(cr);
    cairo_move_to(cr, 0, -96);
    cairo_curve_to(cr, 30, -70, 36, -20, 30, 56);
    cairo_line_to(cr, -30, 56);
    cairo_curve_to(cr, -36, -20, -30, -70, 0, -96);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -40, -110, 80, 56);
    fillFlat(cr, kRed);
    line(cr, -40, -54, 40, -54, kInk, 5);
    cairo_rectangle(cr, -40, 40, 80, 20);
    fillFlat(cr, kSilver);
    cairo_restore(cr);
    circle(cr, 0, -14, 18);
    fillOutlined(cr, kBlue, 5, kInk);
    circle(cr, 0, -14, 12);
    fillFlat(cr, kGlass);
    sheen(cr, -5, -19, 5, 4, 0.9);
    rod(cr, 0, 46, 0, 66, 10, kRed);
    cairo_restore(cr);
    sparkle(cr, -70, -60, 13);
    sparkle(cr, 72, -72, 9);
    sparkle(cr, -82, 18, 8);
}

void ufo(cairo_t* cr) {
    // Glass dome with a small green visitor waving hello.
    ellipse(cr, 0, -28, 54, 54);
    fillOutlined(cr, kGlass, kLine, kInk);
    circle(cr, 0, -28, 28);
    shape(cr, kLime);
    for (double side : {-1.0, 1.0}) {
        line(cr, side * 12, -50, side * 22, -68, kInk, 9);
        line(cr, side * 12, -50, side * 22, -68, kLime, 3);
        circle(cr, side * 22, -68, 6);
        shape(cr, kPink);
    }
    face(cr, 0, -34, 0.75, false);
    sheen(cr, -32, -54, 9, 13, 0.7);
    // Saucer with round lights.
    ellipse(cr, 0, 22, 96, 32);
    shape(cr, kPurple);
    ellipse(cr, 0, 12, 70, 10);
    fillFlat(cr, mix(kPurple, kWhite, 0.35));
    const Rgb lights[] = {kLemon, kPink, kTeal, kLemon, kPink};
    for (int i = 0; i < 5; ++i) {
        circle(cr, -60 + i * 30, 28 + (i == 0 || i == 4 ? -4 : 0), 8);
        fillOutlined(cr, lights[i], 3, kInk);
    }
    // A soft beam below.
    cairo_move_to(cr, -30, 52);
    cairo_line_to(cr, 30, 52);
    cairo_line_to(cr, 46, 88);
    cairo_line_to(cr, -46, 88);
    cairo_close_path(cr);
    fillFlat(cr, kLemon, 0.6);
    sparkle(cr, 72, -56, 12);
}

// --- Book game: one winged book per letter task, each with its own cover ------------------

void crownPath(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 26, y + 18);
    cairo_line_to(cr, x - 30, y - 16);
    cairo_line_to(cr, x - 14, y);
    cairo_line_to(cr, x, y - 22);
    cairo_line_to(cr, x + 14, y);
    cairo_line_to(cr, x + 30, y - 16);
    cairo_line_to(cr, x + 26, y + 18);
    cairo_close_path(cr);
}

void letterBook(cairo_t* cr, Rgb cover, const Picture& emblem) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    cairo_scale(cr, 0.92, 0.92);
    wingedBook(cr, cover, 8);
    cairo_translate(cr, -6, -2);
    cairo_scale(cr, 1.25, 1.25);
    emblem(cr);
    cairo_restore(cr);
    sparkle(cr, 74, 68, 12);
}

void bookStar(cairo_t* cr) {
    letterBook(cr, kBlue, [](cairo_t* c) {
        starPath(c, 0, 2, 32, 15);
        fillOutlined(c, kLemon, 3.5, kInk);
    });
}

void bookHeart(cairo_t* cr) {
    letterBook(cr, kPink, [](cairo_t* c) {
        heartPath(c, 0, 4, 26);
        fillOutlined(c, kRed, 3.5, kInk);
    });
}

void bookMoon(cairo_t* cr) {
    letterBook(cr, kDeepBlue, [](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 30, rad(-60), rad(200));
        cairo_arc_negative(c, -12, -10, 24, rad(170), rad(-30));
        cairo_close_path(c);
        fillOutlined(c, kLemon, 3.5, kInk);
        sparkle(c, 18, -22, 8, kWhite);
    });
}

void bookSun(cairo_t* cr) {
    letterBook(cr, kTeal, [](cairo_t* c) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            rod(c, 24 * std::cos(a), 24 * std::sin(a), 36 * std::cos(a), 36 * std::sin(a), 9,
                kOrange);
        }
        circle(c, 0, 0, 20);
        fillOutlined(c, kYellow, 3.5, kInk);
    });
}

void bookFlower(cairo_t* cr) {
    letterBook(cr, kGreen, [](cairo_t* c) {
        for (int i = 0; i < 5; ++i) {
            const double a = -M_PI / 2 + i * 2 * M_PI / 5;
            circle(c, 18 * std::cos(a), 18 * std::sin(a), 14);
            fillOutlined(c, kPink, 3, kInk);
        }
        circle(c, 0, 0, 11);
        fillOutlined(c, kLemon, 3, kInk);
    });
}

void bookRainbow(cairo_t* cr) {
    letterBook(cr, hex(0x74C0FC), [](cairo_t* c) {
        const Rgb bands[] = {kRed, kOrange, kYellow, kGreen};
        cairo_new_sub_path(c);
        cairo_scale(c, 0.8, 0.8);
        cairo_arc(c, 0, 16, 27.5, M_PI, 2 * M_PI);
        strokeRound(c, kInk, 36);
        for (int i = 0; i < 4; ++i) {
            cairo_new_sub_path(c);
            cairo_arc(c, 0, 16, 38 - i * 7, M_PI, 2 * M_PI);
            cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
            setColor(c, bands[i]);
            cairo_set_line_width(c, 7.5);
            cairo_stroke(c);
        }
        for (double side : {-1.0, 1.0}) {
            ellipse(c, side * 27, 18, 15, 10);
            fillOutlined(c, kWhite, 3, kInk);
        }
    });
}

void bookBalloon(cairo_t* cr) {
    letterBook(cr, kYellow, [](cairo_t* c) {
        cairo_move_to(c, 0, 22);
        cairo_curve_to(c, -6, 32, 6, 40, 0, 48);
        strokeRound(c, kInk, 3);
        ellipse(c, 0, -4, 22, 26);
        fillOutlined(c, kRed, 3.5, kInk);
        cairo_move_to(c, -5, 24);
        cairo_line_to(c, 5, 24);
        cairo_line_to(c, 0, 18);
        cairo_close_path(c);
        fillOutlined(c, kRed, 2, kInk);
        sheen(c, -8, -14, 5, 8, 0.6);
    });
}

void bookCrown(cairo_t* cr) {
    letterBook(cr, kRed, [](cairo_t* c) {
        crownPath(c, 0, 4);
        fillOutlined(c, kYellow, 3.5, kInk);
        for (double x : {-14.0, 0.0, 14.0}) {
            circle(c, x, 12, 4);
            fillFlat(c, x == 0 ? kTeal : kPink);
        }
    });
}

void bookSnowflake(cairo_t* cr) {
    letterBook(cr, kPurple, [](cairo_t* c) {
        for (int pass = 0; pass < 2; ++pass) {
            const Rgb col = pass == 0 ? kInk : kWhite;
            const double w = pass == 0 ? 12 : 5;
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 3;
                const double ca = std::cos(a), sa = std::sin(a);
                line(c, 0, 0, 32 * ca, 32 * sa, col, w);
                for (double s : {-1.0, 1.0}) {
                    const double bx = 18 * ca, by = 18 * sa;
                    const double b = a + s * M_PI / 4;
                    line(c, bx, by, bx + 12 * std::cos(b), by + 12 * std::sin(b), col, w);
                }
            }
        }
    });
}

// --- House game: the seven things that hide, in item order --------------------------------

void openBook(cairo_t* cr) {
    // A red book lying open, pages fanning up.
    cairo_move_to(cr, -92, -40);
    cairo_line_to(cr, -92, 50);
    cairo_curve_to(cr, -50, 46, -20, 54, 0, 66);
    cairo_curve_to(cr, 20, 54, 50, 46, 92, 50);
    cairo_line_to(cr, 92, -40);
    cairo_close_path(cr);
    shape(cr, kRed);
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -40);
        cairo_curve_to(cr, side * 20, -58, side * 54, -62, side * 84, -52);
        cairo_line_to(cr, side * 84, 40);
        cairo_curve_to(cr, side * 54, 32, side * 20, 38, 0, 54);
        cairo_close_path(cr);
        shape(cr, kCream);
        for (int i = 0; i < 4; ++i) {
            const double y = -30 + i * 18;
            cairo_move_to(cr, side * 16, y - 4);
            cairo_curve_to(cr, side * 34, y - 12, side * 52, y - 14, side * 70, y - 10);
            strokeRound(cr, hex(0xE0C9A6), 4);
        }
    }
    // A ribbon bookmark hanging out.
    cairo_move_to(cr, -4, 54);
    cairo_line_to(cr, -4, 90);
    cairo_line_to(cr, 4, 82);
    cairo_line_to(cr, 12, 90);
    cairo_line_to(cr, 12, 50);
    cairo_close_path(cr);
    shape(cr, kYellow);
}

void butterfly(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        // Upper and lower wing.
        cairo_move_to(cr, side * 4, -10);
        cairo_curve_to(cr, side * 40, -86, side * 104, -70, side * 88, -18);
        cairo_curve_to(cr, side * 80, 6, side * 40, 6, side * 4, 0);
        cairo_close_path(cr);
        shape(cr, kOrange);
        cairo_move_to(cr, side * 4, 4);
        cairo_curve_to(cr, side * 50, 6, side * 84, 30, side * 66, 64);
        cairo_curve_to(cr, side * 50, 88, side * 20, 60, side * 4, 16);
        cairo_close_path(cr);
        shape(cr, kPink);
        circle(cr, side * 56, -34, 15);
        fillOutlined(cr, kLemon, 3, kInk);
        circle(cr, side * 80, -42, 7);
        fillFlat(cr, kWhite);
        circle(cr, side * 44, 38, 11);
        fillOutlined(cr, kTeal, 3, kInk);
        cairo_move_to(cr, side * 8, -34);
        cairo_curve_to(cr, side * 10, -60, side * 20, -72, side * 34, -80);
        strokeRound(cr, kInk, 4);
        circle(cr, side * 34, -80, 6);
        fillFlat(cr, kInk);
    }
    ellipse(cr, 0, 8, 12, 50);
    shape(cr, hex(0x8B5A3C));
    circle(cr, 0, -36, 16);
    shape(cr, hex(0x8B5A3C));
    face(cr, 0, -38, 0.42, false);
}

void frog(cairo_t* cr) {
    const Rgb dark = hex(0x37B24D);
    // Feet, body, head with eye bumps, belly.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 52, 74, 30, 14);
        shape(cr, dark);
    }
    ellipse(cr, 0, 40, 70, 46);
    shape(cr, kGreen);
    ellipse(cr, 0, 50, 44, 30);
    fillFlat(cr, hex(0xD8F5A2));
    for (double side : {-1.0, 1.0}) {
        circle(cr, side * 40, -50, 28);
        shape(cr, kGreen);
    }
    ellipse(cr, 0, -10, 86, 50);
    shape(cr, kGreen);
    for (double side : {-1.0, 1.0}) {
        circle(cr, side * 40, -52, 20);
        fillFlat(cr, kWhite);
        circle(cr, side * 40 + side * -2, -50, 11);
        fillFlat(cr, kEye);
        circle(cr, side * 40 - 5, -55, 4.5);
        fillFlat(cr, kWhite);
        ellipse(cr, side * 56, 0, 12, 7);
        fillFlat(cr, kBlush, 0.85);
        ellipse(cr, side * 30, 46, 12, 9);
        shape(cr, kGreen);
    }
    cairo_move_to(cr, -44, -6);
    cairo_curve_to(cr, -20, 22, 20, 22, 44, -6);
    strokeRound(cr, kInk, 5);
    sheen(cr, -30, -30, 18, 7, 0.35);
}

void ghost(cairo_t* cr) {
    const Rgb body = hex(0xF3F0FF);
    auto ghostPath = [cr] {
        cairo_move_to(cr, -64, 64);
        cairo_line_to(cr, -64, -20);
        cairo_curve_to(cr, -64, -100, 64, -100, 64, -20);
        cairo_line_to(cr, 64, 64);
        cairo_curve_to(cr, 54, 80, 42, 80, 32, 64);
        cairo_curve_to(cr, 22, 80, 10, 80, 0, 64);
        cairo_curve_to(cr, -10, 80, -22, 80, -32, 64);
        cairo_curve_to(cr, -42, 80, -54, 80, -64, 64);
        cairo_close_path(cr);
    };
    // Waving arms.
    cairo_move_to(cr, -60, 0);
    cairo_curve_to(cr, -84, -6, -96, -24, -92, -40);
    cairo_curve_to(cr, -80, -34, -70, -24, -58, -22);
    cairo_close_path(cr);
    shape(cr, body);
    cairo_move_to(cr, 60, 0);
    cairo_curve_to(cr, 84, 10, 96, 8, 96, -4);
    cairo_curve_to(cr, 84, -12, 72, -20, 58, -22);
    cairo_close_path(cr);
    shape(cr, body);
    ghostPath();
    shape(cr, body);
    sheen(cr, -30, -50, 14, 20, 0.8);
    face(cr, 0, -16, 1.05);
    ellipse(cr, 0, 16, 9, 8);
    fillFlat(cr, hex(0xE8607E));
}

void scarf(cairo_t* cr) {
    auto band = [cr] {
        cairo_move_to(cr, -80, -60);
        cairo_curve_to(cr, -20, -90, 60, -50, 20, -10);
        cairo_curve_to(cr, -20, 30, 60, 60, 80, 40);
        cairo_line_to(cr, 84, 78);
        cairo_curve_to(cr, 40, 96, -30, 60, -14, 10);
        cairo_curve_to(cr, 0, -24, -30, -40, -72, -24);
        cairo_close_path(cr);
    };
    // Fringes at both ends.
    for (int i = 0; i < 4; ++i) {
        line(cr, -76 + i * 1, -56 + i * 11, -96, -56 + i * 11, kInk, 9);
        line(cr, -76, -56 + i * 11, -96, -56 + i * 11, kLemon, 3.5);
        line(cr, 82, 44 + i * 11, 100, 48 + i * 11, kInk, 9);
        line(cr, 82, 44 + i * 11, 100, 48 + i * 11, kLemon, 3.5);
    }
    band();
    shape(cr, kRed);
    cairo_save(cr);
    band();
    cairo_clip(cr);
    for (int i = -6; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, rad(30));
        cairo_rectangle(cr, -200, i * 26, 400, 11);
        cairo_restore(cr);
        fillFlat(cr, kLemon);
    }
    cairo_restore(cr);
    band();
    strokeRound(cr, kInk, kLine);
}

void scissors(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 6, -4);
    cairo_rotate(cr, rad(-24));
    cairo_scale(cr, 1.12, 1.12);
    // Round-tipped blades opening upwards from the pivot, handle arms down to two big rings.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_rotate(cr, side * rad(11));
        cairo_move_to(cr, -side * 12, 6);
        cairo_line_to(cr, -side * 10, -78);
        cairo_curve_to(cr, -side * 8, -94, side * 14, -94, side * 14, -76);
        cairo_line_to(cr, side * 14, 6);
        cairo_close_path(cr);
        shape(cr, kSilver);
        line(cr, side * 3, -12, side * 4, -76, kWhite, 4);
        cairo_restore(cr);
    }
    for (double side : {-1.0, 1.0}) {
        const Rgb color = side < 0 ? kOrange : kGreen;
        rod(cr, 0, 4, side * 26, 46, 16, color);
        cairo_save(cr);
        cairo_translate(cr, side * 34, 62);
        cairo_rotate(cr, side * rad(-20));
        ellipse(cr, 0, 0, 28, 24);
        ellipse(cr, 0, 0, 14, 11);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shape(cr, color);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    circle(cr, 0, 4, 10);
    fillOutlined(cr, kYellow, 3, kInk);
    cairo_restore(cr);
}

void sock(cairo_t* cr, Rgb base, Rgb stripe) {
    auto path = [cr] {
        cairo_move_to(cr, -22, -70);
        cairo_line_to(cr, 22, -70);
        cairo_line_to(cr, 22, 10);
        cairo_curve_to(cr, 22, 20, 30, 24, 50, 28);
        cairo_curve_to(cr, 72, 32, 72, 70, 46, 70);
        cairo_line_to(cr, 0, 70);
        cairo_curve_to(cr, -18, 70, -22, 56, -22, 40);
        cairo_close_path(cr);
    };
    path();
    shape(cr, base);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -40, -44 + i * 26, 80, 12);
        fillFlat(cr, stripe);
    }
    ellipse(cr, 56, 56, 22, 20);
    fillFlat(cr, stripe);
    ellipse(cr, -8, 62, 20, 16);
    fillFlat(cr, stripe);
    cairo_restore(cr);
    path();
    strokeRound(cr, kInk, kLine);
    roundedRect(cr, -26, -80, 52, 18, 8);
    shape(cr, kWhite);
}

void socks(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -30, -6);
    cairo_rotate(cr, rad(-12));
    sock(cr, kBlue, kLemon);
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 26, 8);
    cairo_rotate(cr, rad(10));
    sock(cr, kPink, kWhite);
    cairo_restore(cr);
}

// --- The sticker itself -------------------------------------------------------------------

// A die-cut sticker has no holes: every transparent pocket the outside cannot reach (inside a
// roll bar, between scissor rings) becomes solid.
void fillHoles(cairo_surface_t* mask) {
    cairo_surface_flush(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    const int w = cairo_image_surface_get_width(mask), h = cairo_image_surface_get_height(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    std::vector<char> outside(static_cast<std::size_t>(w) * h, 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return;
        }
        char& seen = outside[static_cast<std::size_t>(y) * w + x];
        if (!seen && data[y * stride + x] < 250) {
            seen = 1;
            todo.emplace_back(x, y);
        }
    };
    for (int i = 0; i < w; ++i) {
        visit(i, 0);
        visit(i, h - 1);
    }
    for (int j = 0; j < h; ++j) {
        visit(0, j);
        visit(w - 1, j);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            if (!outside[static_cast<std::size_t>(j) * w + i]) {
                data[j * stride + i] = 255;
            }
        }
    }
    cairo_surface_mark_dirty(mask);
}

// The shape of `source` (its alpha) grown by `grow` pixels in every direction, as a new mask.
// Stamping the shape around rings of offsets grows it evenly; the rings are close enough
// together that no gap opens between them.
cairo_surface_t* grown(cairo_surface_t* source, double grow) {
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, kSize, kSize);
    cairo_t* m = cairo_create(mask);
    for (double r = grow; r > 0.5; r -= 3) {
        const int steps = std::max(12, static_cast<int>(r * 3));
        for (int i = 0; i < steps; ++i) {
            const double a = 2 * M_PI * i / steps;
            cairo_set_source_surface(m, source, r * std::cos(a), r * std::sin(a));
            cairo_paint(m);
        }
    }
    cairo_set_source_surface(m, source, 0, 0);
    cairo_paint(m);
    cairo_destroy(m);
    fillHoles(mask);
    return mask;
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, Rgb color, double alpha, double dy) {
    setColor(cr, color, alpha);
    cairo_mask_surface(cr, mask, 0, dy);
}

void sticker(cairo_t* cr, const Picture& picture) {
    cairo_surface_t* art = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSize, kSize);
    cairo_t* a = cairo_create(art);
    cairo_translate(a, kSize / 2.0, kSize / 2.0 - 3 * kScale);
    cairo_scale(a, kScale, kScale);
    cairo_scale(a, 0.98, 0.98);
    picture(a);
    cairo_destroy(a);
    cairo_surface_flush(art);

    cairo_surface_t* shape = grown(art, 0);  // its alpha alone: cheaper to stamp
    cairo_surface_t* rim = grown(shape, kRim * kScale);
    cairo_surface_t* edge = grown(rim, 2 * kScale);
    // A soft shadow under the peelable sticker, a faint edge, then the white rim.
    paintMask(cr, edge, kInk, 0.22, 5 * kScale);
    paintMask(cr, edge, kRimEdge, 1.0, 0);
    paintMask(cr, rim, kWhite, 1.0, 0);
    cairo_set_source_surface(cr, art, 0, 0);
    cairo_paint(cr);
    for (cairo_surface_t* s : {shape, rim, edge, art}) {
        cairo_surface_destroy(s);
    }
}

void drawStickers(AtlasWriter& atlas) {
    const std::vector<std::pair<const char*, Picture>> pictures = {
        {"car-van", van},
        {"car-car", redCar},
        {"car-jeep", jeep},
        {"car-cabrio", cabrio},
        {"car-racingcar", racingCar},
        {"downhill-basketball", basketball},
        {"downhill-football", football},
        {"downhill-paperplane", paperPlane},
        {"downhill-bookflying", bookFlying},
        {"downhill-clothflying", clothFlying},
        {"downhill-beachball", beachBall},
        {"downhill-paperflying", paperFlying},
        {"downhill-fork", fork},
        {"downhill-towelflying", towelFlying},
        {"downhill-underpants", underpants},
        {"downhill-eraser", eraser},
        {"downhill-specialflying", specialFlying},
        {"chase-helicopter", helicopter},
        {"chase-plane", plane},
        {"chase-fast-plane", fastPlane},
        {"chase-rocket", rocket},
        {"chase-ufo", ufo},
        {"book-star", bookStar},
        {"book-heart", bookHeart},
        {"book-moon", bookMoon},
        {"book-sun", bookSun},
        {"book-flower", bookFlower},
        {"book-rainbow", bookRainbow},
        {"book-balloon", bookBalloon},
        {"book-crown", bookCrown},
        {"book-snowflake", bookSnowflake},
        {"house-book", openBook},
        {"house-butterfly", butterfly},
        {"house-frog", frog},
        {"house-ghost", ghost},
        {"house-scarf", scarf},
        {"house-scissors", scissors},
        {"house-socks", socks},
    };
    for (const auto& [name, picture] : pictures) {
        atlas.add(name, kSize, kSize, [picture](cairo_t* cr) { sticker(cr, picture); });
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(argc, argv, "stickers", drawStickers);
}
