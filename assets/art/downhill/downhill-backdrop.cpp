// The sky and the country the ride goes through, in layers that scroll at their own pace.
// "sky": a tall strip of colour (scaled across the view) from the pale horizon up through deep
// blue into the night, which shows when the cart flies off the ramp; "stars" for up there;
// "sun"; three puffs of cloud ("cloud-1" .. "cloud-3"); and two repeating strips, each 24 units
// wide and seamless left to right: "mountains" (far and blue) and "hills" (near, with trees, a
// windmill and houses). The sky is a short strip the scene stretches eightfold upwards (a
// smooth gradient loses nothing); "stars" and "mountains" are drawn at half the game's
// resolution, where the softness does not show (the scene doubles them).
#include <cmath>
#include <string>

#include "BakeMain.h"
#include "CartRider.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr double kPpu = downhill_art::kWorldPixelsPerUnit;
constexpr double kHalf = kPpu / 2;
constexpr Rgb kInk = library::kInk;

// --- The sky ---------------------------------------------------------------------------------

constexpr double kSkyUnits = 30;  // from 3 units under the ground line up
constexpr double kSkyStretch = 8;

void sky(cairo_t* cr) {
    const double h = kSkyUnits * kPpu / kSkyStretch;
    cairo_pattern_t* g = cairo_pattern_create_linear(0, h, 0, 0);
    const auto stop = [g](double at, Rgb c) {
        cairo_pattern_add_color_stop_rgb(g, at, c.r, c.g, c.b);
    };
    stop(0.0, hex(0xE7F5FF));
    stop(0.1, hex(0xD0EBFF));
    stop(0.33, hex(0x74C0FC));
    stop(0.55, hex(0x4C6EF5));
    stop(0.78, hex(0x364FC7));
    stop(1.0, hex(0x1B2668));
    cairo_rectangle(cr, 0, 0, 4, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

double hash(int i) {
    return std::fmod(std::sin(i * 12.9898) * 43758.5453, 1.0) * 0.5 + 0.5;
}

void stars(cairo_t* cr) {
    // Half resolution, 24 × 12 units once doubled.
    for (int i = 0; i < 46; ++i) {
        const double x = hash(i) * 12 * kHalf;
        const double y = hash(i + 100) * 6 * kHalf;
        const double s = 2 + 3 * hash(i + 200);
        if (i % 5 == 0) {
            library::sparkle(cr, x, y, s * 1.8, library::kLemon);
        } else {
            circle(cr, x, y, s * 0.6);
            fillFlat(cr, hex(0xFFF9DB), 0.6 + 0.4 * hash(i + 300));
        }
    }
}

void sun(cairo_t* cr) {
    const double c = 1.3 * kPpu, r = 0.62 * kPpu;
    for (int i = 0; i < 12; ++i) {
        const double a = i * M_PI / 6;
        cairo_move_to(cr, c + std::cos(a) * r * 1.3, c + std::sin(a) * r * 1.3);
        cairo_line_to(cr, c + std::cos(a) * r * 1.62, c + std::sin(a) * r * 1.62);
        strokeRound(cr, hex(0xFFD43B), r * 0.16);
    }
    circle(cr, c, c, r);
    fillOutlined(cr, hex(0xFFE066), 4, hex(0xF59F00));
    // A calm smile for the sun.
    library::face(cr, c, c + 2, 0.5, true);
}

// --- Strips: 24 units wide, seamless ------------------------------------------------------

constexpr double kStrip = 24;

void cloud(cairo_t* cr, double x, double y, double s) {
    const auto path = [&] {
        const double parts[4][3] = {{-50, 8, 34}, {-12, -14, 44}, {32, -4, 38}, {64, 12, 26}};
        for (const auto& p : parts) {
            circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
        }
        roundedRect(cr, x - 80 * s, y + 4 * s, 170 * s, 40 * s, 20 * s);
    };
    // The outline round the whole puff first, the white over it: no seams inside.
    path();
    cairo_set_line_width(cr, 4);
    setColor(cr, hex(0xC5DCEF));
    cairo_stroke(cr);
    path();
    setColor(cr, hex(0xFFFFFF));
    cairo_fill(cr);
}

// A wavy ridge across the strip that meets itself at the ends: whole waves only.
double ridge(double x, double width, const double (&waves)[3][3]) {
    double y = 0;
    for (const auto& w : waves) {
        y += w[0] * std::sin(2 * M_PI * (w[1] * x / width) + w[2]);
    }
    return y;
}

void mountains(cairo_t* cr) {
    // Half resolution: 24 × 5 units doubled. Snowy peaks in soft blue.
    const double u = kHalf, w = kStrip * u, base = 5 * u;
    const double waves[3][3] = {{0.9 * u, 3, 0.4}, {0.45 * u, 7, 1.3}, {0.2 * u, 13, 2.1}};
    cairo_move_to(cr, 0, base);
    for (int i = 0; i <= 240; ++i) {
        const double x = w * i / 240.0;
        cairo_line_to(cr, x, 2.4 * u - ridge(x, w, waves));
    }
    cairo_line_to(cr, w, base);
    cairo_close_path(cr);
    setColor(cr, hex(0xA5C8EE));
    cairo_fill(cr);
    // Snow on the highest tops: white above a wavy snow line, inside the ridge.
    cairo_save(cr);
    cairo_move_to(cr, 0, base);
    for (int i = 0; i <= 240; ++i) {
        const double x = w * i / 240.0;
        cairo_line_to(cr, x, 2.4 * u - ridge(x, w, waves));
    }
    cairo_line_to(cr, w, base);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_move_to(cr, 0, 0);
    for (int i = 0; i <= 96; ++i) {
        const double x = w * i / 96.0;
        cairo_line_to(cr, x, 1.12 * u + 0.1 * u * std::sin(2 * M_PI * 9 * i / 96.0));
    }
    cairo_line_to(cr, w, 0);
    cairo_close_path(cr);
    setColor(cr, hex(0xF1F8FF));
    cairo_fill(cr);
    cairo_restore(cr);
    // A nearer, greener range in front.
    const double near[3][3] = {{0.5 * u, 2, 1.0}, {0.3 * u, 5, 0.2}, {0.12 * u, 11, 2.7}};
    cairo_move_to(cr, 0, base);
    for (int i = 0; i <= 240; ++i) {
        const double x = w * i / 240.0;
        cairo_line_to(cr, x, 3.6 * u - ridge(x, w, near));
    }
    cairo_line_to(cr, w, base);
    cairo_close_path(cr);
    setColor(cr, hex(0x96D9B8));
    cairo_fill(cr);
}

void tree(cairo_t* cr, double x, double ground, double s, Rgb leaves) {
    roundedRect(cr, x - 9 * s, ground - 62 * s, 18 * s, 64 * s, 7 * s);
    fillOutlined(cr, hex(0xA9713F), 3, hex(0x5A3A1A));
    circle(cr, x, ground - 92 * s, 42 * s);
    circle(cr, x - 28 * s, ground - 70 * s, 28 * s);
    circle(cr, x + 28 * s, ground - 70 * s, 28 * s);
    fillOutlined(cr, leaves, 3.5, hex(0x2F7A3A));
}

void pine(cairo_t* cr, double x, double ground, double s) {
    roundedRect(cr, x - 6 * s, ground - 24 * s, 12 * s, 26 * s, 4 * s);
    fillOutlined(cr, hex(0xA9713F), 3, hex(0x5A3A1A));
    for (int i = 0; i < 3; ++i) {
        const double y = ground - 20 * s - i * 28 * s;
        cairo_move_to(cr, x - (40 - i * 9) * s, y);
        cairo_line_to(cr, x + (40 - i * 9) * s, y);
        cairo_line_to(cr, x, y - 42 * s);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x40C057), 3, hex(0x2F7A3A));
    }
}

void house(cairo_t* cr, double x, double ground, double s, Rgb wall, Rgb roof) {
    roundedRect(cr, x - 34 * s, ground - 52 * s, 68 * s, 54 * s, 4 * s);
    fillOutlined(cr, wall, 3, kInk);
    cairo_move_to(cr, x - 44 * s, ground - 50 * s);
    cairo_line_to(cr, x, ground - 88 * s);
    cairo_line_to(cr, x + 44 * s, ground - 50 * s);
    cairo_close_path(cr);
    fillOutlined(cr, roof, 3, kInk);
    roundedRect(cr, x - 8 * s, ground - 26 * s, 16 * s, 28 * s, 3 * s);
    fillOutlined(cr, hex(0xC8884B), 2.5, kInk);
    roundedRect(cr, x + 14 * s, ground - 40 * s, 14 * s, 12 * s, 2 * s);
    fillOutlined(cr, hex(0xFFF3BF), 2.5, kInk);
}

void windmill(cairo_t* cr, double x, double ground, double s) {
    cairo_move_to(cr, x - 22 * s, ground);
    cairo_line_to(cr, x - 12 * s, ground - 96 * s);
    cairo_line_to(cr, x + 12 * s, ground - 96 * s);
    cairo_line_to(cr, x + 22 * s, ground);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xFFF4E0), 3, kInk);
    for (int i = 0; i < 4; ++i) {
        const double a = 0.4 + i * M_PI / 2;
        cairo_save(cr);
        cairo_translate(cr, x, ground - 92 * s);
        cairo_rotate(cr, a);
        roundedRect(cr, 4 * s, -7 * s, 58 * s, 14 * s, 3 * s);
        fillOutlined(cr, hex(0xFFA8A8), 2.5, kInk);
        cairo_restore(cr);
    }
    circle(cr, x, ground - 92 * s, 6 * s);
    fillOutlined(cr, hex(0xFCC419), 2.5, kInk);
}

void hills(cairo_t* cr) {
    // Full resolution: 24 × 5.5 units. Rolling green hills with things on their tops, reaching
    // well down behind the road, so that no sky shows under them when the view bobs up.
    const double u = kPpu, w = kStrip * u, base = 5.5 * u;
    const double waves[3][3] = {{0.45 * u, 2, 0.3}, {0.22 * u, 5, 1.9}, {0.08 * u, 9, 0.8}};
    const auto top = [&](double x) { return 2.6 * u - ridge(x, w, waves); };
    // Things standing on the ridge go first, the hill's edge is drawn over their feet.
    tree(cr, 1.6 * u, top(1.6 * u) + 6, 0.55, hex(0x69DB7C));
    house(cr, 4.3 * u, top(4.3 * u) + 6, 0.6, hex(0xFFE3E3), hex(0xFF8787));
    pine(cr, 6.4 * u, top(6.4 * u) + 6, 0.6);
    pine(cr, 7.0 * u, top(7.0 * u) + 6, 0.45);
    windmill(cr, 10.2 * u, top(10.2 * u) + 6, 0.7);
    tree(cr, 13.5 * u, top(13.5 * u) + 6, 0.6, hex(0x8CE99A));
    house(cr, 16.2 * u, top(16.2 * u) + 6, 0.55, hex(0xFFF3BF), hex(0x74C0FC));
    tree(cr, 18.0 * u, top(18.0 * u) + 6, 0.48, hex(0x69DB7C));
    pine(cr, 21.0 * u, top(21.0 * u) + 6, 0.55);
    cairo_move_to(cr, 0, base);
    for (int i = 0; i <= 480; ++i) {
        const double x = w * i / 480.0;
        cairo_line_to(cr, x, top(x));
    }
    cairo_line_to(cr, w, base);
    cairo_close_path(cr);
    setColor(cr, hex(0x8CE99A));
    cairo_fill(cr);
    // The outline runs along the ridge only, so neighbouring strips meet without a seam.
    for (int i = 0; i <= 480; ++i) {
        const double x = w * i / 480.0;
        if (i == 0) {
            cairo_move_to(cr, x, top(x));
        } else {
            cairo_line_to(cr, x, top(x));
        }
    }
    strokeRound(cr, hex(0x51A866), 3);
    // Hedgerows and a path winding over the hills.
    for (int i = 0; i < 6; ++i) {
        const double x = (i + 0.3) * w / 6;
        ellipse(cr, x, top(x) + 0.55 * u, 0.5 * u, 0.12 * u);
        fillFlat(cr, hex(0x69DB7C));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "downhill-backdrop",
        [](AtlasWriter& atlas) {
            // The widest first: each strip a shelf of the page, the small ones beside them.
            atlas.add("hills", static_cast<int>(kStrip * kPpu), static_cast<int>(5.5 * kPpu), hills,
                      0.0, 0.0);
            atlas.add("mountains", static_cast<int>(kStrip * kHalf), static_cast<int>(5 * kHalf),
                      mountains, 0.0, 0.0);
            atlas.add("stars", static_cast<int>(12 * kHalf), static_cast<int>(6 * kHalf), stars);
            atlas.add("sky", 4, static_cast<int>(kSkyUnits * kPpu / kSkyStretch), sky, 0.5, 0.0);
            atlas.add("sun", static_cast<int>(2.6 * kPpu), static_cast<int>(2.6 * kPpu), sun);
            const double sizes[] = {0.62, 0.48, 0.4};
            for (int i = 0; i < 3; ++i) {
                const double s = sizes[i];
                atlas.add("cloud-" + std::to_string(i + 1), static_cast<int>(340 * s + 12),
                          static_cast<int>(150 * s + 12),
                          [s](cairo_t* cr) { cloud(cr, 170 * s + 6, 80 * s + 6, s); });
            }
        },
        downhill_art::kWorldPixelsPerUnit);
}
