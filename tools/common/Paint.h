#pragma once

#include <cairo.h>

#include <cstdint>

// Small drawing vocabulary shared by every drawing program: flat colours, round shapes and the
// thick soft outline that gives the whole game one look.
namespace art {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(std::uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

Rgb mix(Rgb a, Rgb b, double t);
// The outline colour of a fill: a deep, warm shade of it rather than black.
Rgb outlineOf(Rgb fill);

void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void circle(cairo_t* cr, double x, double y, double r);
void ellipse(cairo_t* cr, double x, double y, double rx, double ry);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A stroke of width w between two points with round ends, as a closed path.
void capsule(cairo_t* cr, double x0, double y0, double x1, double y1, double w);

// Fills the current path and draws its outline of the given width outside it, so that shapes
// keep their full size. Clears the path.
void fillOutlined(cairo_t* cr, Rgb fill, double outline, Rgb outlineColor);
void fillOutlined(cairo_t* cr, Rgb fill, double outline);
void fillFlat(cairo_t* cr, Rgb fill, double alpha = 1.0);
// A round-capped stroke of the current path.
void strokeRound(cairo_t* cr, Rgb c, double width, double alpha = 1.0);

}  // namespace art
