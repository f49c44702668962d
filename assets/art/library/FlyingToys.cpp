/*
 * Paints five flying toys as layers of outlined cairo paths, back to front, so that later shapes
 * cover the open roots of earlier ones. A toy with a moving part is split into a body function and
 * a part function that takes a phase, flicker or size, and the still toy calls both with the rest
 * value. Code that animates the parts must keep the same order: rotor, propeller and jet flame go
 * over their bodies, but the rocket's flame goes under its body. The picture functions add smoke,
 * strokes or sparkles around the still toy, and wrap any tilt in a save and restore so that it
 * doesn't reach the extras.
 */
#include "FlyingToys.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "Shapes.h"

namespace art::library {

// The boom and the skid struts are drawn before the round body because their inner ends run into
// it and are hidden by its fill. tailPhase counts in turns and moves only the bar of the small
// rotor, not its disc.
void helicopterBody(cairo_t* cr, double tailPhase) {
    // Tail boom with its little rotor.
    cairo_move_to(cr, -20, -10);
    cairo_line_to(cr, -84, -20);
    cairo_line_to(cr, -84, -6);
    cairo_line_to(cr, -20, 16);
    cairo_close_path(cr);
    shape(cr, kYellow);
    circle(cr, -86, -18, 16);
    fillOutlined(cr, kSilver, 3, kInk);
    if (tailPhase == 0) {
        line(cr, -86, -34, -86, -2, kInk, 5);
    } else {
        // The bar is a diameter of the disc at (-86, -18) with radius 16, turning clockwise on
        // screen because y grows downwards. At a phase of 0.25 the sine is 1, so it runs level
        // from (-70, -18) to (-102, -18); near 0 it approaches the upright bar of the rest branch.
        const double a = tailPhase * 2 * M_PI;
        line(cr, -86 + 16 * std::sin(a), -18 - 16 * std::cos(a), -86 - 16 * std::sin(a),
             -18 + 16 * std::cos(a), kInk, 5);
    }
    // Skids.
    rod(cr, -44, 72, 60, 72, 9, hex(0x868E96));
    rod(cr, -20, 52, -26, 72, 7, hex(0x868E96));
    rod(cr, 36, 52, 42, 72, 7, hex(0x868E96));
    // Round body with a big bubble window.
    ellipse(cr, 12, 14, 60, 48);
    shape(cr, kYellow);
    cairo_move_to(cr, 28, -30);
    cairo_curve_to(cr, 56, -28, 74, -6, 72, 18);
    cairo_line_to(cr, 28, 18);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    sheen(cr, -12, -10, 22, 10, 0.45);
    circle(cr, -10, 24, 10);
    fillOutlined(cr, kOrange, 3, kInk);
    // Rotor mast.
    rod(cr, 12, -34, 12, -52, 10, hex(0x868E96));
}

// Only a phase of exactly 0 gives the still rotor without the blur. A phase of 1 is the same angle
// but takes the spinning branch.
void helicopterRotor(cairo_t* cr, double phase) {
    if (phase == 0) {
        roundedRect(cr, -82, -64, 188, 14, 7);
        shape(cr, hex(0x868E96));
    } else {
        // Spinning: a pale blur of the whole sweep and the blade seen end on as it turns.
        ellipse(cr, 12, -57, 104, 9);
        fillFlat(cr, kSilver, 0.55);
        // The half length swings between 14 and 94 about x 12, so the widest blade is 188, as long
        // as the one at rest. A quarter turn gives a half length of 14 and a shift of 10, which
        // puts the blade at x 8 to 36. It never shrinks to nothing.
        const double half = 14 + 80 * std::abs(std::cos(phase * 2 * M_PI));
        const double shift = 10 * std::sin(phase * 2 * M_PI);
        roundedRect(cr, 12 + shift - half, -64, 2 * half, 14, 7);
        shape(cr, hex(0x868E96));
    }
    // The hub comes last so that it covers the middle of the blade in both branches.
    ellipse(cr, 12, -57, 12, 9);
    shape(cr, kRed);
}

void helicopter(cairo_t* cr) {
    helicopterBody(cr, 0);
    helicopterRotor(cr, 0);
}

void planeBody(cairo_t* cr) {
    // Far wing, tail, body, near wing, then the propeller.
    cairo_move_to(cr, -6, -8);
    cairo_line_to(cr, 14, -64);
    cairo_line_to(cr, 36, -64);
    cairo_line_to(cr, 30, -8);
    cairo_close_path(cr);
    shape(cr, hex(0xE03131));
    cairo_move_to(cr, -66, -4);
    cairo_line_to(cr, -92, -50);
    cairo_line_to(cr, -74, -50);
    cairo_line_to(cr, -44, -8);
    cairo_close_path(cr);
    shape(cr, kRed);
    cairo_move_to(cr, -90, -6);
    cairo_curve_to(cr, -60, -20, 20, -26, 62, -18);
    cairo_curve_to(cr, 84, -14, 84, 22, 62, 24);
    cairo_curve_to(cr, 20, 28, -60, 18, -90, 6);
    cairo_close_path(cr);
    shape(cr, kRed);
    sheen(cr, 0, -12, 44, 5, 0.4);
    circle(cr, 30, 0, 12);
    fillOutlined(cr, kGlass, 3, kInk);
    circle(cr, 2, 0, 10);
    fillOutlined(cr, kGlass, 3, kInk);
    cairo_move_to(cr, -8, 10);
    cairo_line_to(cr, 20, 70);
    cairo_line_to(cr, 44, 70);
    cairo_line_to(cr, 34, 10);
    cairo_close_path(cr);
    shape(cr, kRed);
    line(cr, 20, 58, 42, 58, kWhite, 6);
}

// The blur is painted even at phase 0, so the toy at rest also shows its propeller disc.
void planePropeller(cairo_t* cr, double phase) {
    // Spinning propeller, a soft blur with two blades.
    ellipse(cr, 86, 2, 10, 44);
    fillFlat(cr, kSilver, 0.7);
    if (phase == 0) {
        ellipse(cr, 86, -20, 6, 20);
        shape(cr, hex(0x868E96));
        ellipse(cr, 86, 24, 6, 20);
        shape(cr, hex(0x868E96));
    } else {
        // The blades turn about the hub, foreshortened as they swing towards us.
        const double c = std::cos(phase * 2 * M_PI);
        // Half a blade's length follows the cosine but stops at 4, so a blade seen end on still
        // has a visible outline. At a phase of 0.125 the cosine is about 0.71, which gives a
        // length of about 14 and centres about 16 above and below the hub.
        const double length = std::max(4.0, 20 * std::abs(c));
        for (double side : {-1.0, 1.0}) {
            ellipse(cr, 86, 2 + side * 22 * c, 6, length);
            shape(cr, hex(0x868E96));
        }
    }
    circle(cr, 84, 2, 9);
    shape(cr, kYellow);
}

void plane(cairo_t* cr) {
    planeBody(cr);
    planePropeller(cr, 0);
}

void fastPlaneSmoke(cairo_t* cr) {
    // The first element names std::tuple so that the list's type can be deduced, and the bare
    // braces after it convert to that type. The numbers are x, y and radius.
    for (auto [x, y, r] :
         {std::tuple{-80.0, 26.0, 18.0}, {-62.0, 12.0, 22.0}, {-90.0, 4.0, 14.0}}) {
        circle(cr, x, y, r);
        fillOutlined(cr, hex(0xF1F3F5), 4, kInk);
    }
}

// The far wing goes under the fuselage and the near wing over it, which is what gives the jet its
// depth.
void fastPlaneBody(cairo_t* cr) {
    // Swept back wing, tail fin, long body with a pointed nose.
    cairo_move_to(cr, -50, -10);
    cairo_line_to(cr, -80, -58);
    cairo_line_to(cr, -60, -58);
    cairo_line_to(cr, -24, -10);
    cairo_close_path(cr);
    shape(cr, kDeepBlue);
    cairo_move_to(cr, -60, -10);
    cairo_curve_to(cr, -20, -22, 40, -22, 70, -12);
    cairo_curve_to(cr, 90, -6, 100, 0, 100, 2);
    cairo_curve_to(cr, 100, 4, 90, 12, 70, 16);
    cairo_curve_to(cr, 40, 22, -20, 22, -60, 12);
    cairo_close_path(cr);
    shape(cr, kBlue);
    cairo_move_to(cr, 26, -14);
    cairo_curve_to(cr, 40, -30, 60, -26, 70, -10);
    cairo_line_to(cr, 26, -8);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    line(cr, -50, 4, 60, 4, kLemon, 6);
    cairo_move_to(cr, -20, 8);
    cairo_line_to(cr, -60, 64);
    cairo_line_to(cr, -34, 64);
    cairo_line_to(cr, 20, 8);
    cairo_close_path(cr);
    shape(cr, kDeepBlue);
}

void fastPlaneFlame(cairo_t* cr, double flicker) {
    // Jet flame; a flicker above 0 stretches it and lights its core.
    const double reach = 40 * (1 + 0.35 * flicker);
    // The root stays at x -60 and only the tip moves: a flicker of 0 gives a reach of 40 and a tip
    // at x -100, a flicker of 1 gives 54 and x -114.
    cairo_move_to(cr, -60, -8);
    cairo_curve_to(cr, -60 - reach / 2, -10, -60 - reach * 0.8, -2, -60 - reach, 0);
    cairo_curve_to(cr, -60 - reach * 0.8, 4, -60 - reach / 2, 10, -60, 10);
    cairo_close_path(cr);
    fillOutlined(cr, kOrange, 3, kInk);
    if (flicker > 0) {
        // The centre moves back by as much as the radius grows, so the front of the core stays at
        // x -64 while its back end follows the flame.
        ellipse(cr, -64 - reach * 0.3, 1, reach * 0.3, 3.5);
        fillFlat(cr, kLemon, 0.9);
    }
}

void fastPlane(cairo_t* cr) {
    fastPlaneBody(cr);
    fastPlaneFlame(cr, 0);
}

void fastPlanePicture(cairo_t* cr) {
    // Puffs of smoke behind it, the jet climbing.
    fastPlaneSmoke(cr);
    cairo_save(cr);
    // With y pointing down, a negative angle lifts the nose. The smoke is drawn before the save
    // and the strokes after the restore, so both stay level.
    cairo_rotate(cr, rad(-14));
    fastPlane(cr);
    cairo_restore(cr);
    whoosh(cr, 36, 62, 40);
}

void rocketFlame(cairo_t* cr, double size) {
    // The flame's length and width grow with `size` (1 the rest drawing); its root stays.
    const double l = size, w = 1 - 0.15 * (1 - size);
    // Width changes far less than length: a size of 0.5 halves the length, putting the tip at y 80
    // instead of 106, but keeps 92.5 percent of the width.
    cairo_move_to(cr, -22 * w, 54);
    cairo_curve_to(cr, -26 * w, 54 + 26 * l, -10 * w, 54 + 36 * l, 0, 54 + 52 * l);
    cairo_curve_to(cr, 10 * w, 54 + 36 * l, 26 * w, 54 + 26 * l, 22 * w, 54);
    cairo_close_path(cr);
    shape(cr, kOrange);
    cairo_move_to(cr, -10 * w, 56);
    cairo_curve_to(cr, -12 * w, 56 + 14 * l, -4 * w, 56 + 22 * l, 0, 56 + 32 * l);
    cairo_curve_to(cr, 4 * w, 56 + 22 * l, 12 * w, 56 + 14 * l, 10 * w, 56);
    cairo_close_path(cr);
    fillFlat(cr, kLemon);
}

void rocket(cairo_t* cr) {
    // Flame first, then fins, body, nose and window.
    rocketFlame(cr, 1);
    rocketBody(cr);
}

void rocketBody(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 24, 0);
        cairo_curve_to(cr, side * 48, 14, side * 54, 40, side * 52, 62);
        cairo_line_to(cr, side * 24, 46);
        cairo_close_path(cr);
        shape(cr, kRed);
    }
    cairo_move_to(cr, 0, -96);
    cairo_curve_to(cr, 30, -70, 36, -20, 30, 56);
    cairo_line_to(cr, -30, 56);
    cairo_curve_to(cr, -36, -20, -30, -70, 0, -96);
    cairo_close_path(cr);
    shape(cr, kWhite);
    // The hull outline is traced again as a clip, so the nose cap and the tail band can be plain
    // rectangles and still end at the curved sides. The restore lifts the clip before the window
    // and nozzle are drawn.
    cairo_save(cr);
    cairo_move_to(cr, 0, -96);
    cairo_curve_to(cr, 30, -70, 36, -20, 30, 56);
    cairo_line_to(cr, -30, 56);
    cairo_curve_to(cr, -36, -20, -30, -70, 0, -96);
    cairo_close_path(cr);
    cairo_clip(cr);
    cairo_rectangle(cr, -40, -110, 80, 56);
    fillFlat(cr, kRed);
    line(cr, -40, -54, 40, -54, kInk, 5);
    cairo_rectangle(cr, -40, 40, 80, 20);
    fillFlat(cr, kSilver);
    cairo_restore(cr);
    circle(cr, 0, -14, 18);
    fillOutlined(cr, kBlue, 5, kInk);
    circle(cr, 0, -14, 12);
    fillFlat(cr, kGlass);
    sheen(cr, -5, -19, 5, 4, 0.9);
    rod(cr, 0, 46, 0, 66, 10, kRed);
}

void rocketPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(40));
    rocket(cr);
    cairo_restore(cr);
    sparkle(cr, -70, -60, 13);
    sparkle(cr, 72, -72, 9);
    sparkle(cr, -82, 18, 8);
}

void ufo(cairo_t* cr) {
    ufoLit(cr, 0, 0.6);
}

// The visitor is drawn between dome and saucer, so the saucer hides its lower edge. lightShift
// must not be negative, because the remainder would then index before the start of the colour
// table.
void ufoLit(cairo_t* cr, int lightShift, double beam) {
    // Glass dome with a small green visitor waving hello.
    ellipse(cr, 0, -28, 54, 54);
    fillOutlined(cr, kGlass, kLine, kInk);
    circle(cr, 0, -28, 28);
    shape(cr, kLime);
    for (double side : {-1.0, 1.0}) {
        line(cr, side * 12, -50, side * 22, -68, kInk, 9);
        line(cr, side * 12, -50, side * 22, -68, kLime, 3);
        circle(cr, side * 22, -68, 6);
        shape(cr, kPink);
    }
    face(cr, 0, -34, 0.75, false);
    sheen(cr, -32, -54, 9, 13, 0.7);
    // Saucer with round lights.
    ellipse(cr, 0, 22, 96, 32);
    shape(cr, kPurple);
    ellipse(cr, 0, 12, 70, 10);
    fillFlat(cr, mix(kPurple, kWhite, 0.35));
    const Rgb lights[] = {kLemon, kPink, kTeal, kLemon, kPink};
    for (int i = 0; i < 5; ++i) {
        circle(cr, -60 + i * 30, 28 + (i == 0 || i == 4 ? -4 : 0), 8);
        // A shift of 1 gives each lamp the colour of its right neighbour, and the last one wraps
        // round to the first colour. The lamps themselves don't move, and a shift of 5 looks like
        // 0.
        fillOutlined(cr, lights[(i + lightShift) % 5], 3, kInk);
    }
    // A soft beam below.
    cairo_move_to(cr, -30, 52);
    cairo_line_to(cr, 30, 52);
    cairo_line_to(cr, 46, 88);
    cairo_line_to(cr, -46, 88);
    cairo_close_path(cr);
    fillFlat(cr, kLemon, beam);
}

void ufoPicture(cairo_t* cr) {
    ufo(cr);
    sparkle(cr, 72, -56, 12);
}

}  // namespace art::library
