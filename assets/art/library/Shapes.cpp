/*
 * Supplies the small drawing helpers the toys and things are composed from, on top of the basic
 * paint calls. Most of them trace a path and paint it at once, while starPath and heartPath only
 * leave a closed path behind, so the caller decides whether to fill, stroke or clip it. Sizes are
 * in the caller's units and angles in radians, with y growing downwards.
 */
#include "Shapes.h"

#include <cmath>

namespace art::library {

double rad(double deg) {
    return deg * M_PI / 180;
}

void shape(cairo_t* cr, Rgb fill) {
    fillOutlined(cr, fill, kLine, kInk);
}

void sheen(cairo_t* cr, double x, double y, double rx, double ry, double alpha) {
    ellipse(cr, x, y, rx, ry);
    fillFlat(cr, kWhite, alpha);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w) {
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    strokeRound(cr, c, w);
}

void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb fill) {
    capsule(cr, x0, y0, x1, y1, w);
    shape(cr, fill);
}

void starPath(cairo_t* cr, double x, double y, double outer, double inner, double turn) {
    for (int i = 0; i < 10; ++i) {
        // Ten corners lie 36 degrees apart, even ones on the outer radius and odd ones on the
        // inner. With a turn of 0 the first is straight up at (x, y - outer).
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

void sparkle(cairo_t* cr, double x, double y, double s, Rgb c) {
    cairo_move_to(cr, x, y - s);
    // Both control points of a side coincide close to the centre, which pulls the side inwards and
    // leaves four sharp tips at distance s.
    cairo_curve_to(cr, x + s * 0.15, y - s * 0.15, x + s * 0.15, y - s * 0.15, x + s, y);
    cairo_curve_to(cr, x + s * 0.15, y + s * 0.15, x + s * 0.15, y + s * 0.15, x, y + s);
    cairo_curve_to(cr, x - s * 0.15, y + s * 0.15, x - s * 0.15, y + s * 0.15, x - s, y);
    cairo_curve_to(cr, x - s * 0.15, y - s * 0.15, x - s * 0.15, y - s * 0.15, x, y - s);
    cairo_close_path(cr);
    fillOutlined(cr, c, 3, kInk);
}

void whoosh(cairo_t* cr, double x, double y, double length, double gap, int count) {
    for (int i = 0; i < count; ++i) {
        // Centres the stack on y: a count of 3 and a gap of 20 give offsets of -20, 0 and 20. Only
        // the second stroke has full length, so a single stroke is drawn at 0.7 of it.
        const double yy = y + (i - (count - 1) / 2.0) * gap;
        const double l = length * (i == 1 ? 1.0 : 0.7);
        line(cr, x - l, yy, x, yy, kInk, 15);
        line(cr, x - l, yy, x, yy, kWhite, 7);
    }
}

// y is the height of the eyes, not the middle of the face; the smile hangs 11 to 17 times s below
// it. Highlights sit to the left in both eyes, while the cheeks are mirrored.
void face(cairo_t* cr, double x, double y, double s, bool cheeks) {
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

}  // namespace art::library
