/*
 * Builds closed cairo paths for round shapes and paints them in flat colours. The shape functions
 * only add to the current path, so several can be joined before a fill or stroke function draws
 * and clears it. Colour and line settings stay on the context afterwards.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace art {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb outlineOf(Rgb fill) {
    // Darken towards a warm brown so outlines stay soft next to bright fills.
    return mix({fill.r * 0.45, fill.g * 0.35, fill.b * 0.4}, hex(0x5a2e1a), 0.35);
}

void setColor(cairo_t* cr, Rgb c, double alpha) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}

void circle(cairo_t* cr, double x, double y, double r) {
    // Without a new sub-path cairo would join the previous point to the start of the arc with a
    // line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double x, double y, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    // Undoes the scale before painting, so that an outline drawn later is evenly wide; the path
    // itself stays stretched.
    cairo_restore(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side: a 40 by 10 box asked for 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double w) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double r = w / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1, y1, r, a - M_PI / 2, a + M_PI / 2);
    cairo_arc(cr, x0, y0, r, a + M_PI / 2, a + 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb outlineColor) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, outlineColor);
    // A stroke is centred on its path, so an outline of 3 is stroked 6 wide and the fill then
    // covers the inner 3.
    cairo_set_line_width(cr, outline * 2);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

void fillOutlined(cairo_t* cr, Rgb fill, double outline) {
    fillOutlined(cr, fill, outline, outlineOf(fill));
}

void fillFlat(cairo_t* cr, Rgb fill, double alpha) {
    setColor(cr, fill, alpha);
    cairo_fill(cr);
}

void strokeRound(cairo_t* cr, Rgb c, double width, double alpha) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, c, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

}  // namespace art
