/*
 * Paints the two wide strips back to front with cairo: each fill covers what came before it, so
 * the order of the statements is the order of depth. hills and ground do not depend on each other.
 * The scatter in the ground strip comes from a hash of the loop index, not from a random
 * generator, so each run draws the same picture.
 */
#include "BookLand.h"

#include <cmath>

#include "Shapes.h"

namespace book_art {

using namespace art;
using namespace art::library;

namespace {

constexpr Rgb kGrass = hex(0x8BD25B);
constexpr Rgb kGrassDark = hex(0x5FAE3E);
constexpr Rgb kPath = hex(0xE8C58F);
constexpr Rgb kPathDark = hex(0xCFA56C);
constexpr Rgb kWater = hex(0x6CC4F0);
constexpr Rgb kPlank = hex(0xD69A5B);

// The fractional part of a large multiple of a sine: from 0 up to 1, and the same for the same i.
// Callers add an offset (i and i + 99, say) so that the x and y of one thing differ.
double noise(int i) {
    const double v = std::sin(i * 12.9898) * 43758.5453;
    return v - std::floor(v);
}

}  // namespace

void hills(cairo_t* cr) {
    const struct {
        Rgb fill;
        // Heights are y down and shifted by 40 below. The far layer stays between 120 - 1.4 * 60 +
        // 40 = 76 and 244, the near one between 170 and 310, so both ridges fit the 330-pixel
        // strip.
        double base, amplitude, wave, phase;
    } layers[] = {{hex(0xA7DCA0), 120, 60, 420, 0.3}, {hex(0x8FD18A), 200, 50, 330, 1.7}};
    for (const auto& l : layers) {
        cairo_move_to(cr, 0, 420);
        for (int x = 0; x <= 1800; x += 20) {
            // The first sine repeats every 2 * wave pixels (840 for the far layer), the second
            // about every 2.7 * wave (1135), so the ridge does not look regular.
            const double y = l.base - l.amplitude * std::sin(x / l.wave * 3.14159 + l.phase) -
                             0.4 * l.amplitude * std::sin(x / (l.wave * 0.43) + l.phase);
            cairo_line_to(cr, x, y + 40);
        }
        // Closing at 420, below the strip, keeps the bottom outline out of the picture.
        cairo_line_to(cr, 1800, 420);
        cairo_close_path(cr);
        fillOutlined(cr, l.fill, 4, mix(l.fill, kInk, 0.35));
    }
    // A little house and a windmill far away.
    cairo_save(cr);
    cairo_translate(cr, 1320, 190);
    roundedRect(cr, -30, -30, 60, 44, 4);
    shape(cr, kCream);
    cairo_move_to(cr, -38, -28);
    cairo_line_to(cr, 0, -60);
    cairo_line_to(cr, 38, -28);
    cairo_close_path(cr);
    shape(cr, kRed);
    roundedRect(cr, -8, -10, 16, 24, 3);
    shape(cr, kTyre);
    cairo_restore(cr);
}

// The ground strip: 18 units wide (x -9 .. 9), the track's top line 28 pixels down.
void ground(cairo_t* cr) {
    constexpr double top = 28;
    // A unit x becomes (x + 9) * 100 pixels: -6.5 gives 250.
    constexpr double bridgeLeft = 250, bridgeRight = 450;  // x -6.5 .. -4.5
    // A meadow in front of the track, darker towards us, the sandy path on top.
    cairo_pattern_t* meadow = cairo_pattern_create_linear(0, top + 40, 0, 330);
    cairo_pattern_add_color_stop_rgb(meadow, 0, 0.50, 0.80, 0.36);
    cairo_pattern_add_color_stop_rgb(meadow, 1, 0.33, 0.64, 0.27);
    // Starts at 68, while the path drawn later reaches down to 88, so no gap can show between
    // them.
    cairo_rectangle(cr, 0, top + 40, 1800, 300);
    cairo_set_source(cr, meadow);
    cairo_fill(cr);
    cairo_pattern_destroy(meadow);
    for (int i = 0; i < 90; ++i) {
        // Tufts start at y 128, below the path; their three blades spread from 5 to 8 pixels
        // apart.
        const double x = noise(i) * 1800, y = top + 100 + noise(i + 99) * 210;
        for (int k = -1; k <= 1; ++k) {
            line(cr, x + k * 5, y, x + k * 8, y - 14, kGrassDark, 3);
        }
    }
    cairo_rectangle(cr, 0, top, 1800, 60);
    fillFlat(cr, kPath);
    line(cr, 0, top + 60, 1800, top + 60, kPathDark, 6);
    for (int i = 0; i < 40; ++i) {
        ellipse(cr, noise(i + 300) * 1800, top + 18 + noise(i + 400) * 30, 10, 4);
        fillFlat(cr, kPathDark, 0.7);
    }
    cairo_rectangle(cr, 0, top - 6, 1800, 10);
    fillFlat(cr, kGrass);
    for (int x = 0; x < 1800; x += 14) {
        // The highest tip is at 28 - 24 = 4, still inside the strip, and the feet at 30 are within
        // the grass band.
        const double h = 10 + noise(x) * 14;
        cairo_move_to(cr, x, top + 2);
        cairo_line_to(cr, x + 6, top - h);
        cairo_line_to(cr, x + 12, top + 2);
        cairo_close_path(cr);
        fillFlat(cr, noise(x + 5) > 0.5 ? kGrass : kGrassDark);
    }
    // The brook under the bridge, cut through the bank.
    cairo_move_to(cr, bridgeLeft + 10, top + 4);
    // A curve with both control points at 228 goes three quarters of the way there: 32 + 0.75 *
    // 196 = 179 at its deepest.
    cairo_curve_to(cr, bridgeLeft + 30, top + 200, bridgeRight - 30, top + 200, bridgeRight - 10,
                   top + 4);
    cairo_close_path(cr);
    fillOutlined(cr, kWater, 5, hex(0x1C7ED6));
    for (int i = 0; i < 4; ++i) {
        line(cr, bridgeLeft + 50 + i * 36, top + 70 + i * 20, bridgeLeft + 80 + i * 36,
             top + 70 + i * 20, kWhite, 4);
    }
    // Planks with a rail.
    for (double x = bridgeLeft - 10; x < bridgeRight + 10; x += 26) {
        roundedRect(cr, x, top - 4, 24, 22, 4);
        shape(cr, kPlank);
    }
    for (double x : {bridgeLeft - 4.0, bridgeLeft + 100.0, bridgeRight - 10.0}) {
        rod(cr, x + 6, top + 4, x + 6, top - 62, 10, hex(0xB9783A));
    }
    rod(cr, bridgeLeft - 4, top - 56, bridgeRight + 2, top - 56, 9, kPlank);
    rod(cr, bridgeLeft - 4, top - 30, bridgeRight + 2, top - 30, 7, kPlank);
    // Flowers along the bank.
    for (int i = 0; i < 18; ++i) {
        const double x = 30 + i * 98 + noise(i + 50) * 40;
        // Keeps flowers out of the brook. Since noise depends on i alone, skipping one moves none
        // of the others.
        if (x > bridgeLeft - 30 && x < bridgeRight + 30) {
            continue;
        }
        const double y = top + 120 + noise(i + 60) * 120;
        const Rgb petal = i % 3 == 0 ? kLemon : (i % 3 == 1 ? kPink : kWhite);
        for (int k = 0; k < 5; ++k) {
            // 1.2566 is a fifth of a turn in radians.
            circle(cr, x + 8 * std::cos(k * 1.2566), y + 8 * std::sin(k * 1.2566), 6);
            fillOutlined(cr, petal, 2, mix(petal, kInk, 0.5));
        }
        circle(cr, x, y, 4);
        fillFlat(cr, kOrange);
    }
}

}  // namespace book_art
