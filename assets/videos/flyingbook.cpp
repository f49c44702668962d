// The Book game's intro: a magic book flaps through an evening sky trailing sparkles, and the
// hero leaps after it.
#include <cmath>

#include "SceneKit.h"
#include "VideoBake.h"

using namespace art;
using namespace scenery;

namespace {

// Ten corners alternate between radius r and 0.45 r, 36 degrees apart, which makes five points.
// Starting at -90 degrees puts the first on top, as y grows downwards.
void star(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        const double rr = i % 2 ? r * 0.45 : r;
        (i ? cairo_line_to : cairo_move_to)(cr, x + rr * std::cos(a), y + rr * std::sin(a));
    }
    cairo_close_path(cr);
    fillFlat(cr, c, alpha);
}

void book(cairo_t* cr, double x, double y, double flap) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    for (double side : {-1.0, 1.0}) {
        // Just the outer corners rise; the spine at x = 0 stays put. The cover's outer edge spans
        // 10 to -54 at flap 0 and -30 to -94 at flap 1.
        const double lift = 40 * flap;
        cairo_move_to(cr, 0, 10);
        cairo_line_to(cr, side * 96, 10 - lift);
        cairo_line_to(cr, side * 96, -54 - lift);
        cairo_line_to(cr, 0, -44);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0x4C6EF5), 5, hex(0x1c2f8a));
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, side * 84, -lift * 0.9);
        cairo_line_to(cr, side * 84, -50 - lift * 0.9);
        cairo_line_to(cr, 0, -40);
        cairo_close_path(cr);
        fillOutlined(cr, hex(0xFFF9DB), 3, hex(0xb08a3a));
        for (int l = 1; l <= 3; ++l) {
            cairo_move_to(cr, side * 16, -40 + l * 10);
            cairo_line_to(cr, side * 68, -40 + l * 10 - lift * 0.7);
            strokeRound(cr, hex(0xE0C88A), 3);
        }
    }
    cairo_restore(cr);
}

// One swing across for two up and down traces a figure of eight, x from 300 to 980 and y from 170
// to 330. It repeats with every whole u, so a negative u gives a point near the loop's end.
void path(double u, double& x, double& y) {
    x = 640 + 340 * std::sin(2 * M_PI * u);
    y = 250 + 80 * std::sin(4 * M_PI * u);
}

void scene(cairo_t* cr, double t, bool intro) {
    const double u = t / video::kLoopSeconds;
    sky(cr, hex(0x5F3DC4), hex(0xB197FC));
    circle(cr, 1000, 150, 58);
    fillFlat(cr, hex(0xFFF3BF));
    // This violet disc covers most of the pale one and leaves a crescent.
    circle(cr, 1025, 135, 50);
    fillFlat(cr, hex(0x6B47CF));
    for (int i = 0; i < 18; ++i) {
        const double sx = std::fmod(i * 277.0, 1280), sy = 40 + std::fmod(i * 131.0, 300);
        const double tw = 0.5 + 0.5 * std::sin(2 * M_PI * (2 * u + i * 0.17));
        star(cr, sx, sy, 9, hex(0xFFF3BF), 0.4 + 0.6 * tw);
    }
    hills(cr, 560, 20, 1.2, 0.2, hex(0x74C0FC));
    hills(cr, 610, 14, 2.0, 0.5, hex(0x63E6BE));
    // Sparkles where the book has just been.
    for (int k = 1; k <= 8; ++k) {
        double x, y;
        path(u - k * 0.018, x, y);
        // The last sparkle trails by 0.144 of a loop, with radius 8 and opacity 0.11.
        star(cr, x, y + 10, 16 - k, hex(0xFFD43B), 1 - k / 9.0);
    }
    double bx, by;
    path(u, bx, by);
    book(cr, bx, by, 0.5 + 0.5 * std::sin(2 * M_PI * 5 * u));

    double px, py;
    path(u - 0.09, px, py);
    PemmoPose leap;
    // Cutting off the sine's negative half gives two leaps a loop, with a wait on the ground after
    // each.
    const double hop = std::max(0.0, std::sin(2 * M_PI * 2 * u));
    leap.bodyY = 60 * hop;
    leap.squash = -0.4 * hop;
    leap.leftArm = 60 + 90 * hop;
    leap.rightArm = 60 + 90 * hop;
    leap.leftArmLength = 40 + 30 * hop;
    leap.rightArmLength = 40 + 30 * hop;
    leap.lookY = -1;
    // At u = 0 the book is at 640 and the hero at about 458, so he looks right.
    leap.lookX = bx > px ? 1 : -1;
    leap.mouthOpen = 0.4 + 0.5 * hop;
    leap.tailSwing = 15 * std::sin(2 * M_PI * 4 * u);
    const double cheer = intro ? ramp(t, 3.0, 3.35) : 0;
    pemmo(cr, px, 622, 1.0, blend(leap, cheering(t), cheer), bx < px);
}

}  // namespace

int main(int argc, char** argv) {
    return video::bakeVideos(argc, argv, "flyingbook", scene);
}
