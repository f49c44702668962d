// The House game's intro: a friendly house, a frog peeking from a window, a butterfly, and the
// hero looking for them.
#include <cmath>

#include "SceneKit.h"
#include "VideoBake.h"

using namespace art;
using namespace scenery;

namespace {

// The scale s applies to the shapes but not to the outline widths. The head is drawn after the
// eyes and covers their lower parts.
void frog(cairo_t* cr, double x, double y, double s) {
    for (double side : {-1.0, 1.0}) {
        circle(cr, x + side * 26 * s, y - 30 * s, 18 * s);
        fillOutlined(cr, hex(0x8CE99A), 4, hex(0x2b8a3e));
        circle(cr, x + side * 26 * s, y - 30 * s, 8 * s);
        fillFlat(cr, hex(0x2b2b2b));
    }
    ellipse(cr, x, y, 56 * s, 38 * s);
    fillOutlined(cr, hex(0x8CE99A), 4, hex(0x2b8a3e));
    cairo_move_to(cr, x - 26 * s, y + 4 * s);
    cairo_curve_to(cr, x - 10 * s, y + 20 * s, x + 10 * s, y + 20 * s, x + 26 * s, y + 4 * s);
    strokeRound(cr, hex(0x2b8a3e), 5);
}

void butterfly(cairo_t* cr, double x, double y, double flap) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // A negative side mirrors the wing. The width goes from 0.35 to 1 and must not reach 0,
        // since cairo can't invert such a matrix and stops drawing.
        cairo_scale(cr, side * (0.35 + 0.65 * flap), 1);
        ellipse(cr, 22, -12, 22, 18);
        ellipse(cr, 18, 14, 15, 13);
        cairo_restore(cr);
        // Cairo keeps the path through the restore, already transformed, so the wing stays
        // squeezed while its outline is drawn with an unsqueezed pen.
        fillOutlined(cr, hex(0xF783AC), 3, hex(0xa61e4d));
    }
    roundedRect(cr, x - 5, y - 22, 10, 44, 5);
    fillFlat(cr, hex(0x5c3b24));
}

void scene(cairo_t* cr, double t, bool intro) {
    const double u = t / video::kLoopSeconds;
    sky(cr, hex(0x9BD7FF), hex(0xE3F6FF));
    sun(cr, 1000, 140, 52, u);
    cloud(cr, 250 + 20 * std::sin(2 * M_PI * u), 120, 1.0);
    cloud(cr, 760 + 16 * std::cos(2 * M_PI * u), 80, 0.8);
    hills(cr, 560, 24, 1.5, 0.1, hex(0x8CE99A));

    // The house, left of the middle so the hero beside it stays in view on a 4:3 screen.
    cairo_save(cr);
    // Coordinates up to the matching restore are before this shift: the right window at (700, 410)
    // lands at (630, 390).
    cairo_translate(cr, -70, -20);
    roundedRect(cr, 330, 300, 460, 330, 24);
    fillOutlined(cr, hex(0xFFE8CC), 6, hex(0x8a5a2b));
    cairo_move_to(cr, 300, 318);
    cairo_line_to(cr, 560, 150);
    cairo_line_to(cr, 820, 318);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xFF6B6B), 6, hex(0x8a2b2b));
    roundedRect(cr, 500, 450, 120, 180, 50);
    fillOutlined(cr, hex(0x4DABF7), 6, hex(0x1c5a8a));
    circle(cr, 598, 545, 8);
    fillFlat(cr, hex(0xFFD43B));
    // Windows; a frog peeks out of the right one.
    for (double wx : {420.0, 700.0}) {
        circle(cr, wx, 410, 52);
        fillOutlined(cr, hex(0xFFF3BF), 6, hex(0x8a5a2b));
    }
    // The frog rises and sinks in the first half of the loop and stays down in the second.
    const double peek = std::max(0.0, std::sin(2 * M_PI * u));
    cairo_save(cr);
    circle(cr, 700, 410, 52);
    // The clip keeps the frog inside the round window; the restore after it lifts the clip, so the
    // bars and the other window still show.
    cairo_clip(cr);
    frog(cr, 700, 470 - 60 * peek, 0.9);
    cairo_restore(cr);
    // The bars come after the frog so that it seems to be behind the glass.
    for (double wx : {420.0, 700.0}) {
        cairo_move_to(cr, wx - 52, 410);
        cairo_line_to(cr, wx + 52, 410);
        cairo_move_to(cr, wx, 358);
        cairo_line_to(cr, wx, 462);
        strokeRound(cr, hex(0x8a5a2b), 6);
    }
    cairo_restore(cr);
    for (int i = 0; i < 6; ++i) {
        flower(cr, 120 + i * 210 + (i % 2) * 40, 660 + (i % 3) * 14, 1.2,
               i % 2 ? hex(0xFFA8A8) : hex(0xB197FC));
    }

    const double bx = 560 + 420 * std::cos(2 * M_PI * u), by = 230 + 60 * std::sin(4 * M_PI * u);
    // Dropping the sine's sign turns 6 cycles into 12 wing beats a loop.
    butterfly(cr, bx, by, std::abs(std::sin(2 * M_PI * 6 * u)));

    PemmoPose look;
    // This is the cosine that moves the butterfly across, so the gaze turns in step with it.
    look.lookX = std::cos(2 * M_PI * u);
    look.lookY = -0.6;
    look.headTilt = 6 * std::cos(2 * M_PI * u);
    look.tailSwing = 10 * std::sin(2 * M_PI * 2 * u);
    // The eyes are nearly shut for the first 0.1 s of every 1.5 s, counted in seconds and not in
    // loops.
    look.eyeOpen = std::fmod(t, 1.5) < 0.1 ? 0.1 : 1;
    const double cheer = intro ? ramp(t, 3.0, 3.35) : 0;
    pemmo(cr, 890, 630, 1.15, blend(look, cheering(t), cheer));
}

}  // namespace

int main(int argc, char** argv) {
    return video::bakeVideos(argc, argv, "house", scene);
}
