/*
 * Paints balls, paper, clothes, a fork, an eraser and a shooting star about (0, 0), each from the
 * back layer to the front. Where a pattern must stay inside a shape, the code paints the shape,
 * lays the same outline down again as a clip and draws the pattern between cairo_save and
 * cairo_restore; outlines needed more than once therefore have a path helper. The functions ending
 * in Picture call the bare drawing, most of them turned or shifted, and put motion strokes,
 * sparkles, crumbs or a flight path around it in unturned coordinates. Callers get back their
 * transform and clip, but not necessarily their colour or line width.
 */
#include "Collectables.h"

#include <cmath>
#include <utility>

#include "Shapes.h"

namespace art::library {

namespace {

// Shades the lower right rim. Two circles share one path, and the even-odd rule fills only what
// lies in exactly one of them. For r 84 they have radii 86 and 80, the smaller shifted up and
// left, which leaves a crescent about 24 wide at its thickest. The smaller circle also sticks out
// past the larger at the upper left and would be filled there too, so the caller must have clipped
// to the ball.
void ballShade(cairo_t* cr, double r, double alpha) {
    circle(cr, 0, 0, r + 2);
    circle(cr, -12, -14, r - 4);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillFlat(cr, kInk, alpha);
    // The fill rule is part of cairo's state; left at even-odd, it would punch holes in later
    // overlapping paths.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

}  // namespace

// The straight seams run to ±90, past the radius of 84, and the clip trims them flush with the
// ball. The curved seams are whole circles centred outside it at x ±118; with radius 86 they cross
// the middle line at ±32.
void basketball(cairo_t* cr) {
    circle(cr, 0, 0, 84);
    shape(cr, kOrange);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    sheen(cr, -28, -40, 30, 18, 0.35);
    const Rgb seam = hex(0x8A3A12);
    line(cr, -90, 0, 90, 0, seam, 6);
    line(cr, 0, -90, 0, 90, seam, 6);
    for (double side : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, side * 118, 0, 86, 0, 2 * M_PI);
        strokeRound(cr, seam, 6);
    }
    ballShade(cr, 84, 0.14);
    cairo_restore(cr);
}

namespace {

// Only builds the path. `turn` is in radians, and at 0 the first corner points straight up; the
// others follow every 72 degrees.
void pentagonPath(cairo_t* cr, double x, double y, double r, double turn) {
    for (int i = 0; i < 5; ++i) {
        const double a = turn - M_PI / 2 + i * 2 * M_PI / 5;
        if (i == 0) {
            cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        } else {
            cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        }
    }
    cairo_close_path(cr);
}

}  // namespace

void football(cairo_t* cr) {
    const Rgb patch = hex(0x495057);
    circle(cr, 0, 0, 84);
    shape(cr, kWhite);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    pentagonPath(cr, 0, 0, 28, 0);
    fillFlat(cr, patch);
    for (int i = 0; i < 5; ++i) {
        // Direction of this outer patch from the middle: the first is straight up, then one every
        // 72 degrees, in line with the corners of the centre patch.
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        const double ix = 28 * std::cos(a), iy = 28 * std::sin(a);
        const double ox = 76 * std::cos(a), oy = 76 * std::sin(a);
        line(cr, ix, iy, ox * 0.72, oy * 0.72, patch, 4);
        // The patch's centre is 82 units out (76 * 1.08), almost on the rim, so the clip cuts off
        // its outer part. The added turns point its first corner back at the middle, about 52 out,
        // where the seam from the centre patch, ending near 55, runs into it.
        pentagonPath(cr, ox * 1.08, oy * 1.08, 30, a + M_PI / 2 + M_PI);
        fillFlat(cr, patch);
        // Halfway to the next patch. Two seams meet here at radius 66, one from this patch and one
        // from the next, whose direction is b + 36 degrees; a third runs from there out past the
        // rim. Each round thus draws one full junction, and five rounds close the ring.
        const double b = a + M_PI / 5;
        line(cr, 50 * std::cos(a), 50 * std::sin(a), 66 * std::cos(b), 66 * std::sin(b), patch, 4);
        line(cr, 50 * std::cos(b + M_PI / 5), 50 * std::sin(b + M_PI / 5), 66 * std::cos(b),
             66 * std::sin(b), patch, 4);
        line(cr, 66 * std::cos(b), 66 * std::sin(b), 90 * std::cos(b), 90 * std::sin(b), patch, 4);
    }
    ballShade(cr, 84, 0.12);
    cairo_restore(cr);
}

// All three pieces share the nose at (96, -8), so moving it means changing each of them. They must
// stay in this order, since the near wing hides the inner edges of the other two.
void paperPlane(cairo_t* cr) {
    // Far wing, keel, near wing: big folded planes of paper.
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -84, -70);
    cairo_line_to(cr, -34, 2);
    cairo_close_path(cr);
    shape(cr, hex(0xA5D8FF));
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -34, 2);
    cairo_line_to(cr, -56, 46);
    cairo_close_path(cr);
    shape(cr, hex(0x339AF0));
    cairo_move_to(cr, 96, -8);
    cairo_line_to(cr, -24, 8);
    cairo_line_to(cr, -90, 30);
    cairo_line_to(cr, -44, 4);
    cairo_close_path(cr);
    shape(cr, hex(0x74C0FC));
    line(cr, 60, -16, -50, -50, kWhite, 5);
}

// The path is painted before the plane, which then covers its end at (0, 24).
void paperPlanePicture(cairo_t* cr) {
    // A looping dashed flight path behind it.
    cairo_move_to(cr, -96, 70);
    cairo_curve_to(cr, -60, 80, -30, 60, -50, 36);
    cairo_curve_to(cr, -66, 18, -90, 40, -64, 50);
    cairo_curve_to(cr, -40, 58, -16, 40, 0, 24);
    const double dash[] = {10, 12};
    cairo_set_dash(cr, dash, 2, 0);
    strokeRound(cr, kOrange, 6);
    // Dashes belong to cairo's state and would break up the plane's outlines if left on.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 10, -6);
    cairo_rotate(cr, rad(-16));
    paperPlane(cr);
    cairo_restore(cr);
}

namespace {

// Path only, used for the fill, the clip and the final outline, so that the three always match.
void tshirtPath(cairo_t* cr) {
    cairo_move_to(cr, -22, -62);
    cairo_curve_to(cr, -12, -50, 12, -50, 22, -62);
    cairo_line_to(cr, 54, -50);
    cairo_line_to(cr, 82, -14);
    cairo_line_to(cr, 56, 4);
    cairo_line_to(cr, 44, -10);
    cairo_line_to(cr, 46, 62);
    cairo_curve_to(cr, 10, 70, -10, 70, -46, 62);
    cairo_line_to(cr, -44, -10);
    cairo_line_to(cr, -56, 4);
    cairo_line_to(cr, -82, -14);
    cairo_line_to(cr, -54, -50);
    cairo_close_path(cr);
}

}  // namespace

void tshirt(cairo_t* cr) {
    tshirtPath(cr);
    shape(cr, kYellow);
    cairo_save(cr);
    tshirtPath(cr);
    cairo_clip(cr);
    for (int i = 0; i < 3; ++i) {
        // Stripes start at y -8, 18 and 44 and are 180 wide, more than the shirt from sleeve to
        // sleeve; the clip shapes their ends.
        roundedRect(cr, -90, -8 + i * 26, 180, 10, 0);
        fillFlat(cr, kOrange);
    }
    cairo_restore(cr);
    // The stripes have painted over the inner half of the outline, so it is stroked once more.
    tshirtPath(cr);
    strokeRound(cr, kInk, kLine);
    heartPath(cr, 0, -28, 12);
    fillOutlined(cr, kRed, 3, kInk);
}

// The motion strokes come after the restore and so do not turn with the shirt.
void tshirtPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 10, 0);
    cairo_rotate(cr, rad(14));
    tshirt(cr);
    cairo_restore(cr);
    whoosh(cr, -74, 40, 26);
}

void beachBall(cairo_t* cr) {
    const Rgb colors[] = {kRed, kWhite, kYellow, kWhite, kBlue, kWhite};
    circle(cr, 0, 0, 84);
    shape(cr, kWhite);
    cairo_save(cr);
    circle(cr, 0, 0, 84);
    cairo_clip(cr);
    // Segments bulge outward from a cap near the top, as on an inflated ball.
    for (int i = 0; i < 6; ++i) {
        // Left edge of the segment before bending: -84, -56 and so on up to 56. The right edge is
        // x0 + 28, the next segment's left, put through the same factors, so neighbours share one
        // curve and leave no gap. The factor 1.6 makes the sides bulge, and the ends at y 90 lie
        // below the ball, where the clip removes them.
        const double x0 = -84 + i * 28;
        cairo_move_to(cr, 0, -60);
        cairo_curve_to(cr, x0 * 1.6, -40, x0 * 1.6, 60, x0 * 1.25, 90);
        cairo_line_to(cr, (x0 + 28) * 1.25, 90);
        cairo_curve_to(cr, (x0 + 28) * 1.6, 60, (x0 + 28) * 1.6, -40, 0, -60);
        cairo_close_path(cr);
        fillFlat(cr, colors[i]);
    }
    // The shade goes over the segments but under the cap and the sheen, which keeps those two
    // bright. The cap also hides the point at (0, -60) where the segments meet.
    ballShade(cr, 84, 0.12);
    ellipse(cr, 0, -62, 18, 10);
    fillOutlined(cr, kWhite, 3, kInk);
    sheen(cr, -34, -30, 20, 28, 0.5);
    cairo_restore(cr);
}

void paperSheet(cairo_t* cr) {
    // A sheet curling in the wind, with a folded corner.
    cairo_move_to(cr, -60, -74);
    cairo_curve_to(cr, -20, -64, 20, -84, 62, -74);
    cairo_curve_to(cr, 70, -30, 50, 20, 66, 74);
    cairo_curve_to(cr, 20, 84, -20, 64, -60, 74);
    cairo_curve_to(cr, -70, 30, -46, -20, -60, -74);
    cairo_close_path(cr);
    shape(cr, kWhite);
    for (int i = 0; i < 5; ++i) {
        // Five lines from y -44 to 44. Odd ones start 4 further in, and the comparison counts as 1
        // for the last, which stops at 14 instead of 44 like the end of a paragraph.
        const double y = -44 + i * 22;
        cairo_move_to(cr, -40 + (i % 2) * 4, y);
        cairo_curve_to(cr, -10, y + 5, 16, y - 5, 44 - (i == 4) * 30, y);
        strokeRound(cr, hex(0x74C0FC), 5);
    }
    line(cr, -30, -74, -28, 70, hex(0xFFA8A8), 3);
    // The fold is painted last because it has to cover the sheet's own corner and outline.
    cairo_move_to(cr, 42, 74);
    cairo_curve_to(cr, 50, 56, 58, 52, 66, 48);
    cairo_curve_to(cr, 64, 60, 66, 68, 66, 74);
    cairo_curve_to(cr, 58, 78, 50, 76, 42, 74);
    cairo_close_path(cr);
    shape(cr, kSilver);
}

void paperSheetPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-12));
    paperSheet(cr);
    cairo_restore(cr);
    whoosh(cr, -70, -50, 22);
}

void fork(cairo_t* cr) {
    const Rgb steel = hex(0xCED4DA);
    // Handle with a round end, the neck, and four round-tipped tines.
    cairo_move_to(cr, -10, 10);
    cairo_line_to(cr, -13, 74);
    cairo_curve_to(cr, -14, 92, 14, 92, 13, 74);
    cairo_line_to(cr, 10, 10);
    cairo_close_path(cr);
    shape(cr, steel);
    cairo_move_to(cr, -30, -44);
    cairo_line_to(cr, -30, -24);
    cairo_curve_to(cr, -30, -4, -16, 6, -8, 14);
    cairo_line_to(cr, 8, 14);
    cairo_curve_to(cr, 16, 6, 30, -4, 30, -24);
    cairo_line_to(cr, 30, -44);
    cairo_close_path(cr);
    shape(cr, steel);
    // Tines stand at x -24, -8, 8 and 24 and reach down to y -36, well into the head, which begins
    // at -44.
    for (int i = 0; i < 4; ++i) {
        const double x = -24 + i * 16;
        rod(cr, x, -92, x, -36, 10, steel);
    }
    // Plain steel without an outline, laid over the joint to hide the ink of the tines' lower ends
    // and the head's top edge, so that they read as one piece.
    roundedRect(cr, -30, -46, 60, 22, 8);
    fillFlat(cr, steel);
    line(cr, -4, 26, -6, 72, kWhite, 5);
}

// Turned clockwise, the tines point to the upper right and the handle to the lower left, which
// leaves the other two corners free for the sparkles.
void forkPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(35));
    fork(cr);
    cairo_restore(cr);
    sparkle(cr, -52, -62, 14);
    sparkle(cr, 66, 30, 10);
}

namespace {

// Path only; the fill, the clip and the last stroke share it, so a change to the waves reaches all
// three.
void towelPath(cairo_t* cr) {
    cairo_move_to(cr, -70, -60);
    cairo_curve_to(cr, -30, -76, 20, -44, 70, -62);
    cairo_curve_to(cr, 80, -20, 60, 20, 76, 58);
    cairo_curve_to(cr, 30, 76, -20, 42, -66, 60);
    cairo_curve_to(cr, -78, 20, -58, -20, -70, -60);
    cairo_close_path(cr);
}

}  // namespace

void towel(cairo_t* cr) {
    // Fringe on both short ends.
    for (int i = 0; i < 6; ++i) {
        const double y = -46 + i * 20;
        // Each thread is a wide ink line with a narrow white one on top, which leaves a rim of
        // 2.75. The fringe comes before the cloth so that its inner ends disappear beneath it. The
        // sine shifts the ink's hidden start by up to 2 units.
        line(cr, -68 - 2 * std::sin(i), y, -84, y + 2, kInk, 9);
        line(cr, -68, y, -84, y + 2, kWhite, 3.5);
        line(cr, 70, y + 6, 86, y + 8, kInk, 9);
        line(cr, 70, y + 6, 86, y + 8, kWhite, 3.5);
    }
    towelPath(cr);
    shape(cr, kTeal);
    cairo_save(cr);
    towelPath(cr);
    cairo_clip(cr);
    for (double x : {-40.0, 34.0}) {
        // The right side of a stripe repeats the left side's curve 18 further on, so the width
        // stays the same along the wave. Both ends run past the cloth and are clipped.
        cairo_move_to(cr, x - 8, -90);
        cairo_curve_to(cr, x + 4, -30, x - 10, 30, x, 90);
        cairo_line_to(cr, x + 18, 90);
        cairo_curve_to(cr, x + 8, 30, x + 22, -30, x + 10, -90);
        cairo_close_path(cr);
        fillFlat(cr, kWhite);
    }
    cairo_restore(cr);
    towelPath(cr);
    strokeRound(cr, kInk, kLine);
}

void towelPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    towel(cr);
    cairo_restore(cr);
    whoosh(cr, -70, 86, 20, 0, 1);
}

void underpants(cairo_t* cr) {
    const Rgb red = hex(0xFF5C5C);
    // The outline is a lambda because it is needed twice, once to fill and once to clip the dots.
    auto pants = [cr] {
        cairo_move_to(cr, -82, -46);
        cairo_line_to(cr, 82, -46);
        cairo_curve_to(cr, 84, -30, 84, -16, 82, -4);
        cairo_curve_to(cr, 54, 0, 28, 22, 22, 60);
        cairo_line_to(cr, -22, 60);
        cairo_curve_to(cr, -28, 22, -54, 0, -82, -4);
        cairo_curve_to(cr, -84, -16, -84, -30, -82, -46);
        cairo_close_path(cr);
    };
    pants();
    shape(cr, red);
    cairo_save(cr);
    pants();
    cairo_clip(cr);
    // Polka dots: the funniest underpants on the hill.
    for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 6; ++i) {
            // Odd rows move by 15, half the spacing of 30, to stagger the dots. Their last dot is
            // centred at x 90, outside the cloth, and the clip cuts it.
            circle(cr, -75 + i * 30 + (j % 2) * 15, -20 + j * 22, 7);
            fillFlat(cr, kWhite);
        }
    }
    cairo_restore(cr);
    // The waistband spans y -62 to -40 and so covers the cloth's top edge at -46.
    roundedRect(cr, -84, -62, 168, 22, 10);
    shape(cr, kWhite);
    line(cr, -70, -51, 70, -51, kSilver, 3);
}

void underpantsPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    underpants(cr);
    cairo_restore(cr);
    whoosh(cr, -50, 64, 30);
}

// The depth of the block is a shift of 22 right and 30 up, used by each slanted edge; change it in
// all of them together. The sleeve is 76 wide, half of the front's 152, and its faces go on last
// because they lie over the pink ones.
void eraser(cairo_t* cr) {
    // A chunky block: top face, front face, and a paper sleeve around the back half.
    cairo_move_to(cr, -84, -12);
    cairo_line_to(cr, -62, -42);
    cairo_line_to(cr, 90, -42);
    cairo_line_to(cr, 68, -12);
    cairo_close_path(cr);
    shape(cr, hex(0xFFC9D6));
    cairo_move_to(cr, 68, -12);
    cairo_line_to(cr, 90, -42);
    cairo_line_to(cr, 90, 8);
    cairo_line_to(cr, 68, 38);
    cairo_close_path(cr);
    shape(cr, hex(0xE8799A));
    roundedRect(cr, -84, -12, 152, 50, 6);
    shape(cr, kPink);
    cairo_move_to(cr, -84, -12);
    cairo_line_to(cr, -62, -42);
    cairo_line_to(cr, 14, -42);
    cairo_line_to(cr, -8, -12);
    cairo_close_path(cr);
    shape(cr, hex(0x74C0FC));
    roundedRect(cr, -84, -12, 76, 50, 4);
    shape(cr, kBlue);
    starPath(cr, -46, 13, 15, 7);
    fillOutlined(cr, kWhite, 2.5, kInk);
}

void eraserPicture(cairo_t* cr) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-20));
    eraser(cr);
    cairo_restore(cr);
    // Little crumbs it rubbed off.
    for (auto [x, y] : {std::pair{60.0, 62.0}, {78.0, 50.0}, {44.0, 74.0}}) {
        ellipse(cr, x, y, 6, 4);
        fillOutlined(cr, kPink, 2.5, kInk);
    }
}

void shootingStar(cairo_t* cr) {
    // A shooting star with a rainbow tail: the rare prize from the ramp.
    const Rgb bands[] = {kRed, kOrange, kYellow, kGreen, kBlue};
    // All ink strokes go down before any colour; otherwise each band's ink would cover part of its
    // neighbour. Offsets run from -22 to 22 at the far end and shrink by 0.6 to ±13.2 at the star,
    // which narrows the tail.
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * 11;
        cairo_move_to(cr, -96, 64 + off);
        cairo_curve_to(cr, -60, 60 + off, -20, 30 + off, 14, 4 + off * 0.6);
        strokeRound(cr, kInk, 15);
    }
    // The same curves as above and they must stay identical: at width 9 over 15, each band keeps 3
    // units of ink on its outer side.
    for (int i = 0; i < 5; ++i) {
        const double off = (i - 2) * 11;
        cairo_move_to(cr, -96, 64 + off);
        cairo_curve_to(cr, -60, 60 + off, -20, 30 + off, 14, 4 + off * 0.6);
        strokeRound(cr, bands[i], 9);
    }
    // The star covers the blunt ends of the tail at x 14. The smaller, paler star is moved up and
    // left so that the lower right edge stays darker, and the face comes last.
    starPath(cr, 26, -14, 72, 36, rad(12));
    shape(cr, kYellow);
    starPath(cr, 22, -20, 42, 21, rad(12));
    fillFlat(cr, kLemon);
    face(cr, 26, -12, 0.9);
}

void shootingStarPicture(cairo_t* cr) {
    shootingStar(cr);
    sparkle(cr, -60, -56, 14);
    sparkle(cr, 84, 58, 11);
}

}  // namespace art::library
