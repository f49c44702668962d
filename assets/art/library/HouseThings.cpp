/*
 * Draws the creatures and household things as stacks of outlined paths around (0, 0), back to
 * front, so that later shapes hide the joins of earlier ones. Symmetric parts are drawn in a loop
 * over side -1 and 1, which multiplies the x values to mirror them. Patterned cloth follows a
 * fixed sequence: fill the outline, clip to the same outline, paint the pattern, lift the clip,
 * then stroke the outline again. That is why such outlines sit in small lambdas, as cairo's clip
 * uses up the current path and it has to be traced anew. Changes to transform or clip are enclosed
 * in save and restore, so the caller's context comes back with its own.
 */
#include "HouseThings.h"

#include "Shapes.h"

namespace art::library {

void butterfly(cairo_t* cr) {
    // Wings and feelers come before body and head, which cover the wing roots at x 4 either side
    // and the lower ends of the feelers.
    for (double side : {-1.0, 1.0}) {
        // Upper and lower wing.
        cairo_move_to(cr, side * 4, -10);
        cairo_curve_to(cr, side * 40, -86, side * 104, -70, side * 88, -18);
        cairo_curve_to(cr, side * 80, 6, side * 40, 6, side * 4, 0);
        cairo_close_path(cr);
        shape(cr, kOrange);
        cairo_move_to(cr, side * 4, 4);
        cairo_curve_to(cr, side * 50, 6, side * 84, 30, side * 66, 64);
        cairo_curve_to(cr, side * 50, 88, side * 20, 60, side * 4, 16);
        cairo_close_path(cr);
        shape(cr, kPink);
        circle(cr, side * 56, -34, 15);
        fillOutlined(cr, kLemon, 3, kInk);
        circle(cr, side * 80, -42, 7);
        fillFlat(cr, kWhite);
        circle(cr, side * 44, 38, 11);
        fillOutlined(cr, kTeal, 3, kInk);
        cairo_move_to(cr, side * 8, -34);
        cairo_curve_to(cr, side * 10, -60, side * 20, -72, side * 34, -80);
        strokeRound(cr, kInk, 4);
        circle(cr, side * 34, -80, 6);
        fillFlat(cr, kInk);
    }
    ellipse(cr, 0, 8, 12, 50);
    shape(cr, hex(0x8B5A3C));
    circle(cr, 0, -36, 16);
    shape(cr, hex(0x8B5A3C));
    face(cr, 0, -38, 0.42, false);
}

void frog(cairo_t* cr) {
    const Rgb dark = hex(0x37B24D);
    // Feet, body, head with eye bumps, belly.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, side * 52, 74, 30, 14);
        shape(cr, dark);
    }
    ellipse(cr, 0, 40, 70, 46);
    shape(cr, kGreen);
    ellipse(cr, 0, 50, 44, 30);
    fillFlat(cr, hex(0xD8F5A2));
    // The eye bumps go under the head, whose top edge at x 40 lies near y -54. This hides about
    // their lower half and leaves two domes; the eyes themselves are painted after the head.
    for (double side : {-1.0, 1.0}) {
        circle(cr, side * 40, -50, 28);
        shape(cr, kGreen);
    }
    ellipse(cr, 0, -10, 86, 50);
    shape(cr, kGreen);
    for (double side : {-1.0, 1.0}) {
        circle(cr, side * 40, -52, 20);
        fillFlat(cr, kWhite);
        // The pupils sit at x 38 either side, 2 units inwards from the eye centres. The highlight
        // below uses a plain -5 instead of a mirrored one, so both eyes are lit from the left.
        circle(cr, side * 40 + side * -2, -50, 11);
        fillFlat(cr, kEye);
        circle(cr, side * 40 - 5, -55, 4.5);
        fillFlat(cr, kWhite);
        ellipse(cr, side * 56, 0, 12, 7);
        fillFlat(cr, kBlush, 0.85);
        ellipse(cr, side * 30, 46, 12, 9);
        shape(cr, kGreen);
    }
    cairo_move_to(cr, -44, -6);
    cairo_curve_to(cr, -20, 22, 20, 22, 44, -6);
    strokeRound(cr, kInk, 5);
    sheen(cr, -30, -30, 18, 7, 0.35);
}

void ghost(cairo_t* cr) {
    const Rgb body = hex(0xF3F0FF);
    auto ghostPath = [cr] {
        cairo_move_to(cr, -64, 64);
        cairo_line_to(cr, -64, -20);
        cairo_curve_to(cr, -64, -100, 64, -100, 64, -20);
        cairo_line_to(cr, 64, 64);
        // The hem is four equal scallops, 32 units wide, running from right to left. Control
        // points at y 80 pull each one down to y 76 at its middle, not to 80.
        cairo_curve_to(cr, 54, 80, 42, 80, 32, 64);
        cairo_curve_to(cr, 22, 80, 10, 80, 0, 64);
        cairo_curve_to(cr, -10, 80, -22, 80, -32, 64);
        cairo_curve_to(cr, -42, 80, -54, 80, -64, 64);
        cairo_close_path(cr);
    };
    // Waving arms.
    cairo_move_to(cr, -60, 0);
    cairo_curve_to(cr, -84, -6, -96, -24, -92, -40);
    cairo_curve_to(cr, -80, -34, -70, -24, -58, -22);
    cairo_close_path(cr);
    shape(cr, body);
    cairo_move_to(cr, 60, 0);
    cairo_curve_to(cr, 84, 10, 96, 8, 96, -4);
    cairo_curve_to(cr, 84, -12, 72, -20, 58, -22);
    cairo_close_path(cr);
    shape(cr, body);
    // The sheet is painted after the arms, and its sides at x 64 cover their inner ends, which
    // stop at x 58 to 60.
    ghostPath();
    shape(cr, body);
    sheen(cr, -30, -50, 14, 20, 0.8);
    face(cr, 0, -16, 1.05);
    ellipse(cr, 0, 16, 9, 8);
    fillFlat(cr, hex(0xE8607E));
}

void scarf(cairo_t* cr) {
    auto band = [cr] {
        cairo_move_to(cr, -80, -60);
        cairo_curve_to(cr, -20, -90, 60, -50, 20, -10);
        cairo_curve_to(cr, -20, 30, 60, 60, 80, 40);
        cairo_line_to(cr, 84, 78);
        cairo_curve_to(cr, 40, 96, -30, 60, -14, 10);
        cairo_curve_to(cr, 0, -24, -30, -40, -72, -24);
        cairo_close_path(cr);
    };
    // Fringes at both ends.
    for (int i = 0; i < 4; ++i) {
        // A wide ink line under a narrow lemon one makes an outlined thread. The threads start
        // inside the ends of the band, which is painted over them afterwards.
        line(cr, -76 + i * 1, -56 + i * 11, -96, -56 + i * 11, kInk, 9);
        line(cr, -76, -56 + i * 11, -96, -56 + i * 11, kLemon, 3.5);
        line(cr, 82, 44 + i * 11, 100, 48 + i * 11, kInk, 9);
        line(cr, 82, 44 + i * 11, 100, 48 + i * 11, kLemon, 3.5);
    }
    band();
    shape(cr, kRed);
    cairo_save(cr);
    band();
    cairo_clip(cr);
    // The range reaches past the band on both sides, so that the slanted stripes leave no bare
    // corner; the clip drops the excess. Stripes are 11 thick and 26 apart, which leaves 15 of red
    // between them.
    for (int i = -6; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, rad(30));
        cairo_rectangle(cr, -200, i * 26, 400, 11);
        // Restoring before the fill doesn't straighten the stripe. Cairo keeps the current path
        // outside the saved state, with its points already transformed, so only the rotation of
        // later drawing is undone.
        cairo_restore(cr);
        fillFlat(cr, kLemon);
    }
    cairo_restore(cr);
    // The stripes have painted over the inner half of the first outline, so it is stroked once
    // more at full width.
    band();
    strokeRound(cr, kInk, kLine);
}

void scissors(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 6, -4);
    cairo_rotate(cr, rad(-24));
    cairo_scale(cr, 1.12, 1.12);
    // Round-tipped blades opening upwards from the pivot, handle arms down to two big rings.
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        // The angle is mirrored along with the shape, so the two blades lean 11 degrees to
        // opposite sides and open into a V of 22 degrees.
        cairo_rotate(cr, side * rad(11));
        cairo_move_to(cr, -side * 12, 6);
        cairo_line_to(cr, -side * 10, -78);
        cairo_curve_to(cr, -side * 8, -94, side * 14, -94, side * 14, -76);
        cairo_line_to(cr, side * 14, 6);
        cairo_close_path(cr);
        shape(cr, kSilver);
        line(cr, side * 3, -12, side * 4, -76, kWhite, 4);
        cairo_restore(cr);
    }
    for (double side : {-1.0, 1.0}) {
        const Rgb color = side < 0 ? kOrange : kGreen;
        rod(cr, 0, 4, side * 26, 46, 16, color);
        cairo_save(cr);
        cairo_translate(cr, side * 34, 62);
        cairo_rotate(cr, side * rad(-20));
        ellipse(cr, 0, 0, 28, 24);
        ellipse(cr, 0, 0, 14, 11);
        // Both ellipses are in one path, and the even-odd rule leaves the inner one unfilled, so
        // the background shows through the finger hole. The rule is set back so that later fills
        // are solid again.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        shape(cr, color);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_restore(cr);
    }
    // The pivot is drawn last because it has to cover the point where both blades and both arms
    // meet.
    circle(cr, 0, 4, 10);
    fillOutlined(cr, kYellow, 3, kInk);
    cairo_restore(cr);
}

void sock(cairo_t* cr, Rgb base, Rgb stripe) {
    auto path = [cr] {
        cairo_move_to(cr, -22, -70);
        cairo_line_to(cr, 22, -70);
        cairo_line_to(cr, 22, 10);
        cairo_curve_to(cr, 22, 20, 30, 24, 50, 28);
        cairo_curve_to(cr, 72, 32, 72, 70, 46, 70);
        cairo_line_to(cr, 0, 70);
        cairo_curve_to(cr, -18, 70, -22, 56, -22, 40);
        cairo_close_path(cr);
    };
    path();
    shape(cr, base);
    cairo_save(cr);
    path();
    cairo_clip(cr);
    // The stripes start at y -44, -18 and 8. They are wider than the leg and, like the toe and
    // heel ellipses after them, rely on the clip to end at the edge of the sock.
    for (int i = 0; i < 3; ++i) {
        cairo_rectangle(cr, -40, -44 + i * 26, 80, 12);
        fillFlat(cr, stripe);
    }
    ellipse(cr, 56, 56, 22, 20);
    fillFlat(cr, stripe);
    ellipse(cr, -8, 62, 20, 16);
    fillFlat(cr, stripe);
    cairo_restore(cr);
    path();
    strokeRound(cr, kInk, kLine);
    // The cuff spans y -80 to -62 and so hides the sock's top edge at y -70.
    roundedRect(cr, -26, -80, 52, 18, 8);
    shape(cr, kWhite);
}

void socks(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, -30, -6);
    cairo_rotate(cr, rad(-12));
    sock(cr, kBlue, kLemon);
    cairo_restore(cr);
    // A fresh save starts the second sock from the caller's transform instead of adding to the
    // first one's tilt. Being drawn later, the pink sock lies over the toe of the blue one.
    cairo_save(cr);
    cairo_translate(cr, 26, 8);
    cairo_rotate(cr, rad(10));
    sock(cr, kPink, kWhite);
    cairo_restore(cr);
}

}  // namespace art::library
