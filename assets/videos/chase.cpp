// The Chase game's intro: a toy plane buzzes over the meadow and the hero runs after it.
#include <cmath>

#include "SceneKit.h"
#include "VideoBake.h"

using namespace art;
using namespace scenery;

namespace {

void plane(cairo_t* cr, double x, double y, double t) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The angle stays between -0.11 and -0.01, so the nose, on the right, always points slightly
    // up.
    cairo_rotate(cr, -0.06 + 0.05 * std::sin(2 * M_PI * t / video::kLoopSeconds));
    // Parts are painted from back to front around (x, y): the lower wing goes under the body, the
    // tail, window and upper wing over it.
    ellipse(cr, -20, 24, 70, 14);  // lower wing
    fillOutlined(cr, hex(0xFF6B6B), 5, hex(0x8a2b2b));
    roundedRect(cr, -110, -26, 200, 56, 28);
    fillOutlined(cr, hex(0xFFD43B), 6, hex(0x8a6a12));
    cairo_move_to(cr, -100, -10);
    cairo_line_to(cr, -140, -56);
    cairo_line_to(cr, -110, -56);
    cairo_line_to(cr, -70, -18);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xFF6B6B), 5, hex(0x8a2b2b));
    circle(cr, 20, -6, 14);
    fillOutlined(cr, hex(0xD0EBFF), 4, hex(0x1c5a8a));
    ellipse(cr, -10, -22, 80, 12);  // upper wing
    fillOutlined(cr, hex(0xFF6B6B), 5, hex(0x8a2b2b));
    circle(cr, 96, 2, 10);
    fillFlat(cr, hex(0x495057));
    // The propeller is an ellipse whose half height pulses between 8 and 52, so it never vanishes.
    // Twenty whole cosine cycles per loop make the ends of the loop match.
    const double spin = std::abs(std::cos(2 * M_PI * 20 * t / video::kLoopSeconds));
    ellipse(cr, 104, 2, 6, 8 + 44 * spin);
    fillFlat(cr, hex(0x868e96), 0.7);
    cairo_restore(cr);
}

void scene(cairo_t* cr, double t, bool intro) {
    const double u = t / video::kLoopSeconds;
    sky(cr, hex(0x99E9F2), hex(0xE3FAFC));
    for (int i = 0; i < 3; ++i) {
        cloud(cr, 180 + i * 460 + 30 * std::sin(2 * M_PI * (u + i * 0.3)), 90 + i * 50,
              0.8 + 0.15 * i);
    }
    // Passing u as the shift moves the hills by exactly one wave per loop, so they end where they
    // began.
    hills(cr, 445, 30, 1.0, u, hex(0xB2F2BB));
    // The rectangle reaches past the frame at the left, right and bottom, so only its top outline
    // at y 530 shows.
    cairo_rectangle(cr, -10, 530, 1300, 200);
    fillOutlined(cr, hex(0x8CE99A), 4, hex(0x2f7a3a));
    // Grass tufts and toys rush past: the ground scrolls two screens per loop.
    for (int i = 0; i < 8; ++i) {
        const double x = std::fmod(i * 180 + 1440 - u * 2880, 1440) - 80;
        cairo_move_to(cr, x - 14, 610);
        cairo_line_to(cr, x - 4, 582);
        cairo_line_to(cr, x, 606);
        cairo_line_to(cr, x + 6, 578);
        cairo_line_to(cr, x + 14, 610);
        strokeRound(cr, hex(0x40C057), 5);
    }
    for (int i = 0; i < 2; ++i) {
        const double x = std::fmod(i * 720 + 1440 - u * 2880, 1440) - 80;
        roundedRect(cr, x - 34, 560, 68, 68, 14);
        fillOutlined(cr, i ? hex(0x4DABF7) : hex(0xF783AC), 5, hex(0x5a2e1a));
    }
    // Two vertical swings for each horizontal one trace a figure of eight around (860, 230), from
    // x 790 to 930 and y 190 to 270.
    plane(cr, 860 + 70 * std::sin(2 * M_PI * u), 230 + 40 * std::sin(4 * M_PI * u), t);
    // Four whole strides fit in a loop, so the run closes too; fmod keeps just the position within
    // the current stride.
    PemmoPose run = running(std::fmod(4 * u, 1.0));
    run.lookY = -0.8;
    // Outside the intro the weight stays 0, so the looping video shows the plain run; in the intro
    // the hero changes to cheering between 3.0 and 3.35.
    const double cheer = intro ? ramp(t, 3.0, 3.35) : 0;
    pemmo(cr, 460, 628, 1.05, blend(run, cheering(t), cheer));
}

}  // namespace

int main(int argc, char** argv) {
    return video::bakeVideos(argc, argv, "chase", scene);
}
