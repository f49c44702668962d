#pragma once

#include <cairo.h>

#include <functional>

#include "Paint.h"

// The look every library drawing shares: one palette, the ink outline of the hero and a few
// round shapes and flourishes.
//
// The drawings' contract: a drawing paints in units, y down, about (0, 0): it fits a box of
// ±120 units (most keep within ±100, the size of a sticker), outlines included, so that scaling
// the context first draws it at any size. Side views of vehicles face right (+x). A drawing
// leaves the context's transform, clip, dash and fill rule as it found them (line width, caps
// and colour it sets as it likes).
namespace art::library {

// A drawing function: paints into the current user space of `cr`.
using Picture = std::function<void(cairo_t*)>;

constexpr double kLine = 5;  // outline of every shape, as on the hero

constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kWhite = hex(0xFFFFFF);
constexpr Rgb kEye = hex(0x3A2418);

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

double rad(double deg);

// Fills the current path with an ink outline of the common width.
void shape(cairo_t* cr, Rgb fill);
// A soft lighter patch for roundness, flat and without gloss.
void sheen(cairo_t* cr, double x, double y, double rx, double ry, double alpha = 0.45);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, Rgb c, double w);
// A round-capped stroke with an ink outline, for rods, handles and strings.
void rod(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Rgb fill);
// Paths only: the caller fills them.
void starPath(cairo_t* cr, double x, double y, double outer, double inner, double turn = 0);
void heartPath(cairo_t* cr, double x, double y, double s);
// A four-pointed twinkle of radius s.
void sparkle(cairo_t* cr, double x, double y, double s, Rgb c = kLemon);
// White motion strokes with an ink edge, ending at (x, y): "this one flies".
void whoosh(cairo_t* cr, double x, double y, double length, double gap = 18, int count = 3);
// Friendly eyes with a catchlight and a smile, centred between the eyes, s = 1 about 70 wide.
void face(cairo_t* cr, double x, double y, double s, bool cheeks = true);
// A tyre with a silver hub, radius r.
void wheel(cairo_t* cr, double x, double y, double r);

}  // namespace art::library
