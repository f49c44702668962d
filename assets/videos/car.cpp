// The Car game's intro: a road drawn across the meadow and the hero driving his red car on it.
#include <cmath>

#include "SceneKit.h"
#include "VideoBake.h"

using namespace art;
using namespace scenery;

namespace {

// Both the road and the car take their height from here, so the car stays on the road if the curve
// changes. It stays between y 460 and 580.
double roadY(double x) {
    return 520 + 60 * std::sin(x / 1280 * 2 * M_PI * 1.2 + 0.6);
}

void road(cairo_t* cr) {
    cairo_move_to(cr, -40, roadY(-40));
    for (int x = -40; x <= 1320; x += 20) {
        cairo_line_to(cr, x, roadY(x));
    }
    // The path is kept because it is stroked three times, from wide to narrow: 118 under 104
    // leaves an edge of 7 on each side, then the dashes go on top.
    cairo_path_t* path = cairo_copy_path(cr);
    strokeRound(cr, hex(0x6b5a4a), 118);
    cairo_append_path(cr, path);
    strokeRound(cr, hex(0xB7AFA6), 104);
    cairo_append_path(cr, path);
    const double dash[] = {30, 34};
    cairo_set_dash(cr, dash, 2, 0);
    strokeRound(cr, hex(0xFFFFFF), 8);
    // The dash pattern stays set on the context, so without this reset later strokes, such as the
    // wheel spokes, would be dashed too.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_path_destroy(path);
}

void car(cairo_t* cr, double x, double t, const PemmoPose& driver) {
    const double y = roadY(x);
    // The tilt comes from the road's height 10 pixels before and behind the car.
    const double slope = std::atan2(roadY(x + 10) - roadY(x - 10), 20);
    cairo_save(cr);
    cairo_translate(cr, x, y - 10);
    cairo_rotate(cr, slope);
    // The hero sits behind the body, only his top half shows.
    pemmo(cr, -10, -40, 0.55, driver);
    roundedRect(cr, -120, -78, 240, 78, 34);
    fillOutlined(cr, hex(0xFF6B6B), 6, hex(0x8a2b2b));
    roundedRect(cr, 56, -66, 46, 28, 12);
    fillFlat(cr, hex(0xFFE8CC));
    circle(cr, 108, -30, 9);
    fillFlat(cr, hex(0xFFE066));
    for (double wx : {-70.0, 70.0}) {
        circle(cr, wx, 0, 30);
        fillOutlined(cr, hex(0x495057), 5, hex(0x212529));
        circle(cr, wx, 0, 12);
        fillFlat(cr, hex(0xDEE2E6));
        // Seven whole turns per loop bring the spoke back to its starting angle, so the wheels do
        // not jump when the loop restarts.
        const double a = 2 * M_PI * 7 * t / video::kLoopSeconds;
        cairo_move_to(cr, wx + 12 * std::cos(a), 12 * std::sin(a));
        cairo_line_to(cr, wx - 12 * std::cos(a), -12 * std::sin(a));
        strokeRound(cr, hex(0x868e96), 4);
    }
    cairo_restore(cr);
}

void scene(cairo_t* cr, double t, bool intro) {
    const double u = t / video::kLoopSeconds;
    sky(cr, hex(0x8FD3FF), hex(0xE7F8FF));
    sun(cr, 300, 140, 50, u);
    cloud(cr, 640 + 24 * std::sin(2 * M_PI * u), 110, 1.0);
    cloud(cr, 1040, 160 + 8 * std::cos(2 * M_PI * u), 0.7);
    hills(cr, 360, 30, 2, 0.3, hex(0xB2F2BB));
    hills(cr, 420, 18, 1, 0.0, hex(0x8CE99A));
    tree(cr, 200, 420, 1.1);
    tree(cr, 1000, 410, 0.9);
    road(cr);
    for (int i = 0; i < 5; ++i) {
        flower(cr, 90 + i * 280, 680, 1.3, i % 2 ? hex(0xFFD8A8) : hex(0xFFA8A8));
    }
    PemmoPose driver;
    driver.mouthOpen = 0.6;
    driver.lookX = 1;
    driver.leftArm = 30;
    driver.rightArm = 30;
    driver.headTilt = 4 * std::sin(2 * M_PI * 3 * u);
    // The car runs from -220 to 1500. Its body reaches 120 to each side, so it is out of the frame
    // at both ends and the jump back is not seen.
    double x = -220 + 1720 * u;
    // Here x goes from 640 - 500 = 140 to 640, and the squared remainder slows the arrival: at
    // half the ramp it is already 640 - 500 * 0.25 = 515.
    if (intro && t > video::kLoopSeconds) {
        // The ending: the car comes back and stops in the middle, the hero cheers.
        x = 640 - 500 * std::pow(1 - ramp(t, 3.0, 3.5), 2);
        // The cheer starts to blend in at 3.3, while the car is still rolling until 3.5, and is
        // complete at 3.6.
        driver = blend(driver, cheering(t), ramp(t, 3.3, 3.6));
    }
    car(cr, x, t, driver);
}

}  // namespace

int main(int argc, char** argv) {
    return video::bakeVideos(argc, argv, "car", scene);
}
