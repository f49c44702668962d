// The Downhill game's intro: the hero rolls down a sunny slope in his wooden cart and a ball
// bounces into it.
#include <cmath>

#include "SceneKit.h"
#include "VideoBake.h"

using namespace art;
using namespace scenery;

namespace {

constexpr double kSlope = 0.2;  // the ground falls 0.2 px per px to the right

double groundY(double x) {
    return 430 + kSlope * x;
}

void cart(cairo_t* cr, double x, double t, const PemmoPose& rider) {
    const double y = groundY(x);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, std::atan(kSlope));
    pemmo(cr, 0, -56, 0.8, rider);
    roundedRect(cr, -130, -120, 260, 96, 18);
    fillOutlined(cr, hex(0xE8A466), 6, hex(0x7a4a1f));
    for (double px : {-60.0, 0.0, 60.0}) {
        cairo_move_to(cr, px, -112);
        cairo_line_to(cr, px, -32);
        strokeRound(cr, hex(0xC77D3E), 5);
    }
    for (double wx : {-80.0, 80.0}) {
        circle(cr, wx, -22, 26);
        fillOutlined(cr, hex(0x495057), 5, hex(0x212529));
        for (int s = 0; s < 3; ++s) {
            const double a = 2 * M_PI * 8 * t / video::kLoopSeconds + s * M_PI / 3;
            cairo_move_to(cr, wx + 16 * std::cos(a), -22 + 16 * std::sin(a));
            cairo_line_to(cr, wx - 16 * std::cos(a), -22 - 16 * std::sin(a));
            strokeRound(cr, hex(0xADB5BD), 4);
        }
    }
    cairo_restore(cr);
}

void scene(cairo_t* cr, double t, bool intro) {
    const double u = t / video::kLoopSeconds;
    sky(cr, hex(0x74C0FC), hex(0xD0EBFF));
    sun(cr, 1000, 135, 48, u);
    cloud(cr, 300, 110 + 10 * std::sin(2 * M_PI * u), 0.9);
    cloud(cr, 820, 70, 0.7);
    hills(cr, 330, 40, 1.3, 0.4 - u, hex(0xC3FAE8));
    // The slope, with trees and flowers sliding up it as the cart rolls down.
    cairo_move_to(cr, -10, groundY(-10));
    cairo_line_to(cr, 1290, groundY(1290));
    cairo_line_to(cr, 1290, 730);
    cairo_line_to(cr, -10, 730);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x8CE99A), 5, hex(0x2f7a3a));
    for (int i = 0; i < 4; ++i) {
        const double x = std::fmod(i * 400 + 1600 - u * 1600, 1600) - 160;
        tree(cr, x, groundY(x) + 4, 0.9);
        const double fx = std::fmod(i * 400 + 1800 - u * 1600, 1600) - 160;
        flower(cr, fx, groundY(fx) + 60, 1.3, i % 2 ? hex(0xFFA8A8) : hex(0xFFE066));
    }
    PemmoPose rider;
    rider.mouthOpen = 0.8;
    rider.happyEyes = 0.6;
    rider.leftArm = 100;
    rider.rightArm = 100;
    rider.bodyY = 6 * std::abs(std::sin(2 * M_PI * 6 * u));
    rider.tailSwing = -20;
    const double cheer = intro ? ramp(t, 3.0, 3.35) : 0;
    cart(cr, 520, t, blend(rider, cheering(t), cheer));
    // A ball bouncing in from the right, landing in the cart at the end of each loop.
    const double bt = std::fmod(u, 1.0);
    const double bx = 1240 - 720 * bt;
    const double by = groundY(bx) - 60 - 260 * std::abs(std::sin(M_PI * 2 * bt));
    if (bt < 0.9) {
        circle(cr, bx, by, 34);
        fillOutlined(cr, hex(0xFF922B), 5, hex(0x8a3b12));
        cairo_move_to(cr, bx - 34, by);
        cairo_curve_to(cr, bx - 10, by - 14, bx + 10, by - 14, bx + 34, by);
        strokeRound(cr, hex(0x8a3b12), 4);
    }
}

}  // namespace

int main(int argc, char** argv) {
    return video::bakeVideos(argc, argv, "downhill", scene);
}
