/*
 * Paints books and their sticker forms with cairo, back to front, so that later shapes hide the
 * joints of earlier ones. coverBook asks coverOf for a colour and an emblem function, paints a
 * wingedBook in that colour and then lets the emblem draw on its front; coverBookPicture tilts the
 * result and adds a sparkle. The emblems draw about their own (0, 0) and rely on coverBook to
 * place, scale and restore the context around them. The flapping book and the open book stand
 * apart from that path and mirror their halves with a `side` of -1 or 1.
 */
#include "Books.h"

#include <cmath>

#include "Shapes.h"

namespace art::library {

// Both wings come first so that the book's body covers their roots. Each is drawn from a hinge at
// (±46, -16); `side` mirrors the outline and also the sign of the turn, so that one `flap` moves
// the pair symmetrically.
void wingedBook(cairo_t* cr, Rgb cover, double flap) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, side * 46, -16);
        cairo_rotate(cr, side * rad(flap));
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 20, -50, side * 60, -58, side * 58, -30);
        cairo_curve_to(cr, side * 66, -24, side * 64, -10, side * 52, -8);
        cairo_curve_to(cr, side * 58, 2, side * 50, 12, side * 38, 8);
        cairo_curve_to(cr, side * 32, 18, side * 14, 18, 0, 12);
        cairo_close_path(cr);
        shape(cr, kWhite);
        cairo_move_to(cr, side * 16, -6);
        cairo_curve_to(cr, side * 28, -20, side * 38, -26, side * 46, -28);
        strokeRound(cr, kSilver, 4);
        cairo_restore(cr);
    }
    // Pages seen at the edge, then the cover.
    roundedRect(cr, -46, -60, 104, 124, 14);
    shape(cr, kCream);
    // The cover ends at x 44 (-58 + 102) and the pages at 58, so these short strokes from 48 to 54
    // fall in the strip of paper left showing. Their heights are -44, -16, 12 and 40.
    for (int i = 0; i < 4; ++i) {
        line(cr, 48, -44 + i * 28, 54, -44 + i * 28, hex(0xE0C9A6), 3);
    }
    roundedRect(cr, -58, -66, 102, 128, 16);
    shape(cr, cover);
    cairo_save(cr);
    // The cover's outline again, now as a clip: the spine's darker band starts at -60, outside the
    // cover, and would otherwise spill past the rounded corners. The restore below lifts the clip
    // before the sheen is drawn.
    roundedRect(cr, -58, -66, 102, 128, 16);
    cairo_clip(cr);
    cairo_rectangle(cr, -60, -70, 20, 136);
    fillFlat(cr, mix(cover, kInk, 0.2));
    line(cr, -40, -70, -40, 70, kInk, 3);
    cairo_restore(cr);
    sheen(cr, 0, -50, 30, 6, 0.35);
}

// Covers, then pages, then the standing page. At the spine the pages end at y 32 and the covers at
// 46, which leaves a green rim below the paper.
void flappingBook(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 46);
        cairo_curve_to(cr, side * 30, 34, side * 70, 14, side * 96, -8);
        cairo_line_to(cr, side * 88, -30);
        cairo_curve_to(cr, side * 62, -8, side * 28, 12, 0, 24);
        cairo_close_path(cr);
        shape(cr, kGreen);
    }
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, 26);
        cairo_curve_to(cr, side * 24, 4, side * 52, -30, side * 86, -30);
        cairo_line_to(cr, side * 88, -18);
        cairo_curve_to(cr, side * 60, -8, side * 28, 12, 0, 32);
        cairo_close_path(cr);
        shape(cr, kCream);
        // The lines fan out with the page: they start at y 16, 11 and 6 and stop at 72, 66 and 60
        // from the spine.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, side * 12, 16 - i * 5);
            cairo_curve_to(cr, side * 30, -4 - i * 6, side * 50, -22 - i * 4, side * (72 - i * 6),
                           -26 - i * 2);
            strokeRound(cr, hex(0xE0C9A6), 3);
        }
    }
    // One page caught mid-turn, standing up from the spine.
    cairo_move_to(cr, 0, 26);
    cairo_curve_to(cr, -6, -10, 0, -44, 22, -70);
    cairo_curve_to(cr, 30, -50, 34, -20, 18, 14);
    cairo_close_path(cr);
    shape(cr, kWhite);
}

void flappingBookPicture(cairo_t* cr) {
    // A book flapping open like a bird, with a loose page fluttering off.
    whoosh(cr, -62, 62, 26);
    cairo_save(cr);
    cairo_translate(cr, 4, 8);
    cairo_rotate(cr, rad(-8));
    flappingBook(cr);
    cairo_restore(cr);
    // The loose page gets its own save and restore, so its -24 degrees are not added to the book's
    // -8. Moving before turning makes it spin about its own centre.
    cairo_save(cr);
    cairo_translate(cr, -58, -58);
    cairo_rotate(cr, rad(-24));
    roundedRect(cr, -20, -24, 40, 48, 6);
    shape(cr, kWhite);
    for (int i = 0; i < 3; ++i) {
        line(cr, -10, -10 + i * 10, 10, -10 + i * 10, hex(0x74C0FC), 3.5);
    }
    cairo_restore(cr);
    sparkle(cr, 70, -62, 12);
}

namespace {

// Lays down the path only; the caller paints it. About (x, y) it is 60 wide, its middle point 22
// above and its outer points 16 above.
void crownPath(cairo_t* cr, double x, double y) {
    cairo_move_to(cr, x - 26, y + 18);
    cairo_line_to(cr, x - 30, y - 16);
    cairo_line_to(cr, x - 14, y);
    cairo_line_to(cr, x, y - 22);
    cairo_line_to(cr, x + 14, y);
    cairo_line_to(cr, x + 30, y - 16);
    cairo_line_to(cr, x + 26, y + 18);
    cairo_close_path(cr);
}

void emblemStar(cairo_t* c) {
    starPath(c, 0, 2, 32, 15);
    fillOutlined(c, kLemon, 3.5, kInk);
}

void emblemHeart(cairo_t* c) {
    heartPath(c, 0, 4, 26);
    fillOutlined(c, kRed, 3.5, kInk);
}

// A crescent from two arcs: the outer one sweeps 260 degrees round the right and bottom, then the
// inner one, centred up and to the left, runs back the other way and cuts the hollow. Both arcs
// must run in opposite directions for the path to close as a crescent. The new sub-path keeps
// cairo from joining a leftover point to the first arc.
void emblemMoon(cairo_t* c) {
    cairo_new_sub_path(c);
    cairo_arc(c, 0, 0, 30, rad(-60), rad(200));
    cairo_arc_negative(c, -12, -10, 24, rad(170), rad(-30));
    cairo_close_path(c);
    fillOutlined(c, kLemon, 3.5, kInk);
    sparkle(c, 18, -22, 8, kWhite);
}

// Eight rays, 45 degrees apart, go down before the disc, so that its outline covers their inner
// ends.
void emblemSun(cairo_t* c) {
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        rod(c, 24 * std::cos(a), 24 * std::sin(a), 36 * std::cos(a), 36 * std::sin(a), 9, kOrange);
    }
    circle(c, 0, 0, 20);
    fillOutlined(c, kYellow, 3.5, kInk);
}

// The first petal points straight up and the rest follow every 72 degrees, each overlapping the
// one before. Petals reach in to 4 units from the middle (18 - 14), where the centre of radius 11
// hides their crossing outlines.
void emblemFlower(cairo_t* c) {
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(c, 18 * std::cos(a), 18 * std::sin(a), 14);
        fillOutlined(c, kPink, 3, kInk);
    }
    circle(c, 0, 0, 11);
    fillOutlined(c, kLemon, 3, kInk);
}

// One wide ink arc lies under all four bands and becomes their outline: it spans radii 9.5 to
// 45.5, the bands 13.25 to 41.75, so 3.75 shows on either side. Bands step by 7 but are 7.5 wide,
// which leaves no ink gaps between them. The scale is not undone here; it lasts until the caller
// restores the context.
void emblemRainbow(cairo_t* c) {
    const Rgb bands[] = {kRed, kOrange, kYellow, kGreen};
    cairo_new_sub_path(c);
    cairo_scale(c, 0.8, 0.8);
    cairo_arc(c, 0, 16, 27.5, M_PI, 2 * M_PI);
    strokeRound(c, kInk, 36);
    for (int i = 0; i < 4; ++i) {
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 16, 38 - i * 7, M_PI, 2 * M_PI);
        cairo_set_line_cap(c, CAIRO_LINE_CAP_BUTT);
        setColor(c, bands[i]);
        cairo_set_line_width(c, 7.5);
        cairo_stroke(c);
    }
    // The clouds span x 12 to 42 on each side and so cover the flat feet of the bands.
    for (double side : {-1.0, 1.0}) {
        ellipse(c, side * 27, 18, 15, 10);
        fillOutlined(c, kWhite, 3, kInk);
    }
}

// The string is first, so the balloon overlaps its top at y 22; the knot then covers the join.
void emblemBalloon(cairo_t* c) {
    cairo_move_to(c, 0, 22);
    cairo_curve_to(c, -6, 32, 6, 40, 0, 48);
    strokeRound(c, kInk, 3);
    ellipse(c, 0, -4, 22, 26);
    fillOutlined(c, kRed, 3.5, kInk);
    cairo_move_to(c, -5, 24);
    cairo_line_to(c, 5, 24);
    cairo_line_to(c, 0, 18);
    cairo_close_path(c);
    fillOutlined(c, kRed, 2, kInk);
    sheen(c, -8, -14, 5, 8, 0.6);
}

// The jewels sit along the band at y 12. Comparing x with 0 is exact here because the values come
// straight from the list.
void emblemCrown(cairo_t* c) {
    crownPath(c, 0, 4);
    fillOutlined(c, kYellow, 3.5, kInk);
    for (double x : {-14.0, 0.0, 14.0}) {
        circle(c, x, 12, 4);
        fillFlat(c, x == 0 ? kTeal : kPink);
    }
}

// The whole flake is drawn in ink and then again in white, instead of arm by arm, so that no ink
// edge cuts across a white joint. Widths 12 and 5 leave a rim of 3.5. Each arm carries two twigs,
// 18 units out, at 45 degrees to either side.
void emblemSnowflake(cairo_t* c) {
    for (int pass = 0; pass < 2; ++pass) {
        const Rgb col = pass == 0 ? kInk : kWhite;
        const double w = pass == 0 ? 12 : 5;
        for (int i = 0; i < 6; ++i) {
            const double a = i * M_PI / 3;
            const double ca = std::cos(a), sa = std::sin(a);
            line(c, 0, 0, 32 * ca, 32 * sa, col, w);
            for (double s : {-1.0, 1.0}) {
                const double bx = 18 * ca, by = 18 * sa;
                const double b = a + s * M_PI / 4;
                line(c, bx, by, bx + 12 * std::cos(b), by + 12 * std::sin(b), col, w);
            }
        }
    }
}

// What sets one cover apart from another. The emblem function draws about (0, 0) and may change
// the transform, since its caller saves and restores.
struct Cover {
    Rgb colour;
    void (*emblem)(cairo_t*);
};

// There is no default case, so a compiler can warn when a new cover is left out. The return after
// the switch catches a value outside the enum and gives it the blue star.
Cover coverOf(BookCover cover) {
    switch (cover) {
        case BookCover::Star:
            return {kBlue, emblemStar};
        case BookCover::Heart:
            return {kPink, emblemHeart};
        case BookCover::Moon:
            return {kDeepBlue, emblemMoon};
        case BookCover::Sun:
            return {kTeal, emblemSun};
        case BookCover::Flower:
            return {kGreen, emblemFlower};
        case BookCover::Rainbow:
            return {hex(0x74C0FC), emblemRainbow};
        case BookCover::Balloon:
            return {kYellow, emblemBalloon};
        case BookCover::Crown:
            return {kRed, emblemCrown};
        case BookCover::Snowflake:
            return {kPurple, emblemSnowflake};
    }
    return {kBlue, emblemStar};
}

}  // namespace

void coverBook(cairo_t* cr, BookCover cover, double flap) {
    const Cover c = coverOf(cover);
    wingedBook(cr, c.colour, flap);
    cairo_save(cr);
    // The front cover's middle is near (-7, -2), left of the book's own centre because the pages
    // stick out on the right. Scaled by 1.25, a snowflake arm of 32 becomes 40.
    cairo_translate(cr, -6, -2);
    cairo_scale(cr, 1.25, 1.25);
    c.emblem(cr);
    cairo_restore(cr);
}

// The sparkle follows the restore, so it keeps its place and full size whatever the book's tilt
// and scale.
void coverBookPicture(cairo_t* cr, BookCover cover) {
    cairo_save(cr);
    cairo_rotate(cr, rad(-8));
    cairo_scale(cr, 0.92, 0.92);
    coverBook(cr, cover, 8);
    cairo_restore(cr);
    sparkle(cr, 74, 68, 12);
}

void openBook(cairo_t* cr) {
    // A red book lying open, pages fanning up.
    cairo_move_to(cr, -92, -40);
    cairo_line_to(cr, -92, 50);
    cairo_curve_to(cr, -50, 46, -20, 54, 0, 66);
    cairo_curve_to(cr, 20, 54, 50, 46, 92, 50);
    cairo_line_to(cr, 92, -40);
    cairo_close_path(cr);
    shape(cr, kRed);
    // Each page starts at the spine and stops at 84, inside the cover's 92, so a red border of 8
    // stays visible at the sides. The ruled lines are at a spacing of 18 and bend with the page.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, 0, -40);
        cairo_curve_to(cr, side * 20, -58, side * 54, -62, side * 84, -52);
        cairo_line_to(cr, side * 84, 40);
        cairo_curve_to(cr, side * 54, 32, side * 20, 38, 0, 54);
        cairo_close_path(cr);
        shape(cr, kCream);
        for (int i = 0; i < 4; ++i) {
            const double y = -30 + i * 18;
            cairo_move_to(cr, side * 16, y - 4);
            cairo_curve_to(cr, side * 34, y - 12, side * 52, y - 14, side * 70, y - 10);
            strokeRound(cr, hex(0xE0C9A6), 4);
        }
    }
    // A ribbon bookmark hanging out.
    cairo_move_to(cr, -4, 54);
    // Two tails reach y 90 with a notch up to 82 between them. Painted last, the ribbon lies over
    // the cover's lower edge, which is at 66 on the spine.
    cairo_line_to(cr, -4, 90);
    cairo_line_to(cr, 4, 82);
    cairo_line_to(cr, 12, 90);
    cairo_line_to(cr, 12, 50);
    cairo_close_path(cr);
    shape(cr, kYellow);
}

}  // namespace art::library
