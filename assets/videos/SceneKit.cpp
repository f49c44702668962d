/*
 * Paints the scenery and works out the hero's poses for the intro scenes. The drawing functions
 * paint straight onto the caller's cairo context, so a scene has to call them from back to front,
 * with the sky first because it covers the whole frame. The pose functions draw nothing: they
 * return a PemmoPose that a scene can adjust or blend before handing it to pemmo. Nothing is
 * remembered between calls, so a frame depends on the arguments alone.
 */
#include "SceneKit.h"

#include <algorithm>
#include <cmath>

#include "PemmoPainter.h"

using namespace art;

namespace scenery {

void sky(cairo_t* cr, Rgb top, Rgb bottom) {
    // Flat bands rather than a gradient keep the flat look and encode cleanly.
    for (int i = 0; i < 6; ++i) {
        // Dividing by 5 gives the sixth band exactly the bottom colour. Bands are 120 apart but
        // 121 high, so the overlap leaves no seam.
        setColor(cr, mix(top, bottom, i / 5.0));
        cairo_rectangle(cr, 0, i * 120, 1280, 121);
        cairo_fill(cr);
    }
}

void sun(cairo_t* cr, double x, double y, double r, double u) {
    for (int i = 0; i < 12; ++i) {
        // Twelve rays stand 30 degrees apart, and u going from 0 to 1 turns them by 30 degrees, so
        // the last frame of a loop meets the first.
        const double a = (i + u) * M_PI / 6;  // one ray's step per loop
        cairo_move_to(cr, x + std::cos(a) * r * 1.25, y + std::sin(a) * r * 1.25);
        cairo_line_to(cr, x + std::cos(a) * r * 1.55, y + std::sin(a) * r * 1.55);
        strokeRound(cr, hex(0xFFD43B), r * 0.16);
    }
    circle(cr, x, y, r);
    fillOutlined(cr, hex(0xFFE066), 4, hex(0xF59F00));
}

void cloud(cairo_t* cr, double x, double y, double s) {
    const double parts[4][3] = {{-50, 8, 34}, {-12, -14, 44}, {32, -4, 38}, {64, 12, 26}};
    // All parts form one path with a single fill; filled one by one at 0.95 opacity, their
    // overlaps would show.
    for (const auto& p : parts) {
        circle(cr, x + p[0] * s, y + p[1] * s, p[2] * s);
    }
    roundedRect(cr, x - 80 * s, y + 4 * s, 170 * s, 40 * s, 20 * s);
    setColor(cr, hex(0xFFFFFF), 0.95);
    cairo_fill(cr);
}

void hills(cairo_t* cr, double baseY, double height, double waves, double shift, Rgb color) {
    // The sides and bottom lie 10 outside the 1280 by 720 frame, which keeps their outline out of
    // sight. A shift raised by 1 gives the same line again.
    cairo_move_to(cr, -10, 730);
    for (int x = -10; x <= 1290; x += 10) {
        cairo_line_to(cr, x, baseY - height * std::sin((x / 1280.0 * waves + shift) * M_PI * 2));
    }
    cairo_line_to(cr, 1290, 730);
    cairo_close_path(cr);
    fillOutlined(cr, color, 3, mix(color, hex(0x2b6b2b), 0.4));
}

void tree(cairo_t* cr, double x, double groundY, double s) {
    roundedRect(cr, x - 10 * s, groundY - 70 * s, 20 * s, 72 * s, 8 * s);
    fillOutlined(cr, hex(0xA9713F), 3, hex(0x5a3a1a));
    circle(cr, x, groundY - 100 * s, 46 * s);
    circle(cr, x - 30 * s, groundY - 78 * s, 30 * s);
    circle(cr, x + 30 * s, groundY - 78 * s, 30 * s);
    fillOutlined(cr, hex(0x69DB7C), 3.5, hex(0x2f7a3a));
}

void flower(cairo_t* cr, double x, double y, double s, Rgb petals) {
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5;
        circle(cr, x + std::cos(a) * 8 * s, y + std::sin(a) * 8 * s, 6 * s);
    }
    fillFlat(cr, petals);
    circle(cr, x, y, 5 * s);
    fillFlat(cr, hex(0xFFD43B));
}

void pemmo(cairo_t* cr, double x, double groundY, double scale, const PemmoPose& pose,
           bool mirror) {
    cairo_save(cr);
    // Cairo applies the last transform first: the hero's ground point moves to the origin, is
    // scaled or mirrored there, then goes to (x, groundY). Mirroring therefore leaves his feet in
    // place.
    cairo_translate(cr, x, groundY);
    cairo_scale(cr, mirror ? -scale : scale, scale);
    cairo_translate(cr, -PemmoPainter::kWidth / 2.0,
                    -(PemmoPainter::kGround + PemmoPainter::kHeadroom));
    PemmoPainter::draw(cr, pose);
    cairo_restore(cr);
}

PemmoPose running(double phase) {
    PemmoPose p;
    const double s = std::sin(phase * 2 * M_PI);
    // The absolute value gives two hops per stride, while the arms swing once, in opposite
    // directions between -5 and 85.
    p.bodyY = 10 * std::abs(std::sin(phase * 2 * M_PI));
    p.squash = -0.15 * std::abs(s);
    p.leftArm = 40 + 45 * s;
    p.rightArm = 40 - 45 * s;
    p.headTilt = 6;
    p.mouthOpen = 0.5;
    p.lookX = 1;
    p.tailSwing = -10 + 12 * s;
    return p;
}

double ramp(double t, double from, double to) {
    // Times outside the range are clamped, and halfway through the result is 0.5 * 0.5 * (3 - 1) =
    // 0.5. from and to must differ, or this divides by zero.
    const double x = std::clamp((t - from) / (to - from), 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

}  // namespace scenery

namespace scenery {

PemmoPose cheering(double t) {
    PemmoPose p;
    const double wave = std::sin(t * 2 * M_PI * 2);
    p.leftArm = 140 + 12 * wave;
    p.rightArm = 140 - 12 * wave;
    p.leftArmLength = 74;
    p.rightArmLength = 74;
    p.happyEyes = 1;
    p.mouthOpen = 1;
    p.blush = 1;
    p.bodyY = 12 * std::abs(std::sin(t * 2 * M_PI * 1.5));
    p.headTilt = 5 * wave;
    return p;
}

}  // namespace scenery
