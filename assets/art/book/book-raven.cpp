// The raven of the Book game, side view facing right: "raven-fly" (two wing-beats and a glide,
// 35 frames), "raven-fly-down" (the hard beat of a climb, 6 frames) and "raven-catch" (flying
// off with the book, 6 frames).
//
//   bake-book-raven <atlas-dir>
#include <cmath>
#include <iostream>
#include <string>

#include "AtlasWriter.h"
#include "Books.h"
#include "Shapes.h"

namespace {

using namespace art;
using namespace art::library;

constexpr Rgb kFeather = hex(0x3B3F6B);
constexpr Rgb kFeatherLight = hex(0x5A5F96);
constexpr Rgb kBeak = hex(0xFFB938);
constexpr double kPi = 3.14159265358979;
// Drawn in the pixels of 100 a unit, stored at 85 a unit.
constexpr double kScale = 0.85;
constexpr int kPixelsPerUnit = 85;

struct RavenPose {
    double wing = 0;  // -1 wings down .. 1 wings up
    double tilt = 0;  // degrees, nose up positive
    double bob = 0;   // pixels up
    bool carrying = false;
    double beakOpen = 0;
};

void wing(cairo_t* cr, double lift, bool far) {
    cairo_save(cr);
    cairo_translate(cr, -4, -6);
    cairo_rotate(cr, -rad(lift * 62));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -20, -10, -56, -12, -78, 2);
    cairo_curve_to(cr, -64, 6, -70, 12, -58, 16);
    cairo_curve_to(cr, -48, 22, -24, 18, 0, 12);
    cairo_close_path(cr);
    shape(cr, far ? mix(kFeather, hex(0x1E2040), 0.35) : kFeatherLight);
    if (!far) {
        line(cr, -30, 8, -62, 10, kFeather, 3);
        line(cr, -24, 13, -50, 17, kFeather, 3);
    }
    cairo_restore(cr);
}

void raven(cairo_t* cr, const RavenPose& p) {
    cairo_save(cr);
    cairo_translate(cr, 0, -p.bob);
    cairo_rotate(cr, -rad(p.tilt));
    wing(cr, p.wing * 0.9 + 0.15, true);
    // Tail feathers.
    cairo_move_to(cr, -30, -4);
    cairo_line_to(cr, -62, -14);
    cairo_line_to(cr, -66, 2);
    cairo_line_to(cr, -60, 12);
    cairo_line_to(cr, -30, 10);
    cairo_close_path(cr);
    shape(cr, kFeather);
    // Body and head.
    ellipse(cr, 0, 2, 36, 24);
    shape(cr, kFeather);
    circle(cr, 30, -16, 21);
    shape(cr, kFeather);
    sheen(cr, -6, -8, 18, 7, 0.25);
    // Beak, a little open when it calls.
    cairo_move_to(cr, 46, -22);
    cairo_line_to(cr, 74, -14 - p.beakOpen * 4);
    cairo_line_to(cr, 48, -10);
    cairo_close_path(cr);
    shape(cr, kBeak);
    cairo_move_to(cr, 47, -10);
    cairo_line_to(cr, 68, -8 + p.beakOpen * 6);
    cairo_line_to(cr, 46, -4);
    cairo_close_path(cr);
    shape(cr, mix(kBeak, hex(0xE8590C), 0.3));
    // A big friendly eye with a catchlight.
    circle(cr, 34, -20, 8.5);
    shape(cr, kWhite);
    circle(cr, 36.5, -20, 4.6);
    fillFlat(cr, kEye);
    circle(cr, 38, -22, 1.8);
    fillFlat(cr, kWhite);
    // Feet, and the book they hold.
    if (p.carrying) {
        cairo_save(cr);
        cairo_translate(cr, 6, 40);
        cairo_scale(cr, 0.32, 0.32);
        cairo_rotate(cr, rad(8));
        wingedBook(cr, hex(0xFF6B6B), 8 + p.wing * 20);
        cairo_restore(cr);
    }
    rod(cr, -2, 22, -8, 34, 5, kBeak);
    rod(cr, 10, 22, 8, 35, 5, kBeak);
    wing(cr, p.wing, false);
    cairo_restore(cr);
}

void frame(AtlasWriter& atlas, const RavenPose& p) {
    atlas.addFrame(170, 162, [p](cairo_t* cr) {
        cairo_scale(cr, kScale, kScale);
        cairo_translate(cr, 100, 95);
        raven(cr, p);
    });
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " <atlas-dir>\n";
        return 1;
    }
    try {
        const std::filesystem::path dir = argv[1];
        {
            // Frames 1-14 and 15-28: a wing-beat each; 29-35: the glide on spread wings.
            AtlasWriter fly("raven-fly", kPixelsPerUnit);
            for (int i = 0; i < 14; ++i) {
                const double phase = i / 14.0 * 2 * kPi;
                frame(fly,
                      {std::cos(phase), 2 * std::sin(phase), 4 * std::sin(phase + 1), false, 0});
            }
            // Frames 15-28 are the same beat again, sharing its pictures.
            for (int i = 1; i <= 14; ++i) {
                fly.alias("raven-fly_" + std::to_string(14 + i), "raven-fly_" + std::to_string(i));
            }
            // The glide, frames 29-35: four pictures, the slow middle ones shown twice.
            const int glide[7] = {0, 1, 1, 2, 2, 3, 3};
            for (int i = 0; i < 7; ++i) {
                const std::string name = "raven-fly_" + std::to_string(29 + i);
                if (i > 0 && glide[i] == glide[i - 1]) {
                    fly.alias(name, "raven-fly_" + std::to_string(28 + i));
                    continue;
                }
                const double k = glide[i] / 3.0;
                const RavenPose p{0.35 - 0.15 * std::sin(k * kPi), -3, 2 * std::sin(k * kPi), false,
                                  glide[i] == 2 ? 0.6 : 0};
                fly.add(name, 170, 162, [p](cairo_t* cr) {
                    cairo_scale(cr, kScale, kScale);
                    cairo_translate(cr, 100, 95);
                    raven(cr, p);
                });
            }
            fly.write(dir);
        }
        {
            AtlasWriter down("raven-fly-down", kPixelsPerUnit);
            for (int i = 0; i < 6; ++i) {
                const double phase = i / 6.0 * 2 * kPi;
                frame(down, {1.15 * std::cos(phase), 14, 6 * std::sin(phase), false, 0});
            }
            down.write(dir);
        }
        {
            AtlasWriter caught("raven-catch", kPixelsPerUnit);
            for (int i = 0; i < 6; ++i) {
                const double phase = i / 6.0 * 2 * kPi;
                frame(caught, {std::cos(phase), 10, 5 * std::sin(phase), true,
                               0.5 + 0.5 * std::sin(phase)});
            }
            caught.write(dir);
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
