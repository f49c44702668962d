/*
 * Builds each prop from simple shapes, back to front, in the caller's coordinates. Where a prop is
 * tipped, rolled or flipped, the transform sits between a save and a restore, so the caller's own
 * comes back unchanged. The functions keep no state and can be called in any order.
 */
#include "BookProps.h"

#include <cmath>

#include "Shapes.h"

namespace book_art {

using namespace art;
using namespace art::library;

namespace {
constexpr Rgb kWood = hex(0xE0A458);
constexpr Rgb kWoodDark = hex(0xB9783A);
constexpr Rgb kWicker = hex(0xE9B872);
constexpr Rgb kWickerDark = hex(0xC48A45);
}  // namespace

void stool(cairo_t* cr, double angle) {
    cairo_save(cr);
    // Moving to x 34, turning and moving back makes that point the pivot. At 90 degrees the seat's
    // middle (0, -90) lands at (124, -34).
    cairo_translate(cr, 34, 0);
    cairo_rotate(cr, rad(angle));
    cairo_translate(cr, -34, 0);
    // Legs splayed a little, the middle one behind.
    rod(cr, 0, -70, 0, -4, 12, kWoodDark);
    rod(cr, -24, -72, -36, -3, 13, kWood);
    rod(cr, 24, -72, 36, -3, 13, kWood);
    rod(cr, -30, -40, 30, -40, 8, kWoodDark);
    // Drawn last to cover the leg tops. Only the seat follows kStoolHeight; the legs and the sheen
    // use fixed numbers and must be changed with it.
    roundedRect(cr, -48, -kStoolHeight, 96, 20, 10);
    shape(cr, kWood);
    sheen(cr, -16, -84, 22, 4, 0.5);
    cairo_restore(cr);
}

void ball(cairo_t* cr, double r, double spin) {
    cairo_save(cr);
    cairo_translate(cr, 0, -r);
    cairo_rotate(cr, rad(spin));
    const Rgb stripes[] = {kRed, kWhite, kBlue, kWhite, kYellow, kWhite};
    for (int i = 0; i < 6; ++i) {
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, r, rad(i * 60.0), rad(i * 60.0 + 60));
        cairo_close_path(cr);
        fillFlat(cr, stripes[i]);
    }
    circle(cr, 0, 0, r * 0.22);
    fillFlat(cr, kWhite);
    circle(cr, 0, 0, r);
    strokeRound(cr, kInk, kLine);
    cairo_restore(cr);
    // Drawn after the restore, so the highlight stays put while the stripes roll; y now counts
    // from the foot, 0.4 r above the centre.
    sheen(cr, -r * 0.35, -r * 1.4, r * 0.3, r * 0.18, 0.5);
}

void basket(cairo_t* cr, bool upsideDown) {
    cairo_save(cr);
    if (upsideDown) {
        // Flips about y = 0, so the basket then hangs below the point: its base at 0, its rim down
        // to 80.
        cairo_scale(cr, 1, -1);
    }
    // A tub, wider at the top, with a rim and woven bands.
    cairo_move_to(cr, -44, -70);
    cairo_line_to(cr, 44, -70);
    cairo_line_to(cr, 34, 0);
    cairo_line_to(cr, -34, 0);
    cairo_close_path(cr);
    shape(cr, kWicker);
    for (int i = 1; i < 4; ++i) {
        const double y = -70 + i * 17.5;
        // Follows the slanted side: halfway up, at i = 2, the half width is 44 - 5 = 39.
        const double half = 44 - (10.0 * i * 17.5 / 70);
        line(cr, -half + 3, y, half - 3, y, kWickerDark, 4);
    }
    for (int i = -2; i <= 2; ++i) {
        line(cr, i * 15.0, -66, i * 12.0, -4, kWickerDark, 3);
    }
    roundedRect(cr, -50, -80, 100, 16, 8);
    shape(cr, kWickerDark);
    cairo_restore(cr);
}

void dust(cairo_t* cr, double x, double y, double r, double alpha) {
    for (int i = 0; i < 3; ++i) {
        // The side circles are smaller and the middle one is raised; the puff reaches 0.75 r below
        // y.
        circle(cr, x + (i - 1) * r * 0.8, y - (i == 1 ? r * 0.4 : 0), r * (i == 1 ? 1.0 : 0.75));
        fillFlat(cr, hex(0xE9E2D6), alpha);
    }
}

}  // namespace book_art
