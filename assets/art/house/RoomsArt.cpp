// The rooms: walls, floors and windows shared by all (house-common), and each room's furniture
// (one atlas per room). Sizes are pixels at 100 per world unit; the room builders place them.
#include <cmath>

#include "HouseArt.h"
#include "Shapes.h"

namespace houseart {

using namespace art;
namespace lib = art::library;

namespace {

// Draws the furniture and fittings of the house as small cairo pictures and registers them by
// atlas name. Each drawing function paints in its own picture's pixels, with the origin at the top
// left and y growing downward, and it layers its shapes from back to front, so the order of the
// calls decides what covers what. roomPieces is the way in from outside: it pairs each name and
// size with a drawing function and appends the pair to the caller's list. Nothing is painted
// during that call, because the function is only stored and needs a cairo context later. The cairo
// context is the only state the drawing functions share, so a clip, fill rule or transform set in
// one step affects the steps after it until it is put back.
constexpr Rgb kWood = hex(0xD9925A);
// The same value is also written out as a literal in opening, floorTile and board, so changing
// this constant alone does not recolour those.
constexpr Rgb kWoodDark = hex(0xA8683A);
constexpr Rgb kCream = hex(0xFFF4E0);
constexpr Rgb kInside = hex(0x7A4A2E);  // the dark of a cupboard's inside

Piece piece(std::string name, int w, int h, std::function<void(cairo_t*)> draw, double px = 0.5,
            double py = 0.5) {
    return {std::move(name), w, h, px, py, std::move(draw)};
}

// The inside of a cupboard behind a door: dark, with a shelf and a soft shade at the top.
void opening(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, 8);
    inked(cr, kInside);
    // The two bands below are plain rectangles, so the clip keeps their square corners from
    // showing outside the 8 px rounded ones. A clip can only be made smaller, so the save and
    // restore pair is what lets the caller paint outside the cupboard again.
    cairo_save(cr);
    roundedRect(cr, x, y, w, h, 8);
    cairo_clip(cr);
    cairo_rectangle(cr, x, y, w, 18);
    fillFlat(cr, hex(0x4A2A18), 0.5);
    cairo_rectangle(cr, x, y + h - 16, w, 16);
    fillFlat(cr, hex(0xA8683A), 0.8);
    cairo_restore(cr);
}

// Draws one foot centred on each of x0 and x1. A foot reaches from 4 px above y to 16 px below it,
// so that it overlaps the body it carries: the sideboard passes 178, which gives 174 to 194 under
// a body that ends at 176.
void feet(cairo_t* cr, double x0, double x1, double y, Rgb c) {
    for (double x : {x0, x1}) {
        roundedRect(cr, x - 12, y - 4, 24, 20, 6);
        inked(cr, c);
    }
}

// --- house-common ----------------------------------------------------------------------------

void wallGradient(cairo_t* cr) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, 0, 256);
    cairo_pattern_add_color_stop_rgb(p, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(p, 1, 0.9, 0.88, 0.86);
    cairo_set_source(cr, p);
    cairo_paint(cr);
    // cairo_set_source took its own reference to the pattern, so this drops only the one made
    // here.
    cairo_pattern_destroy(p);
}

// Draws one repeat of a wall motif in a 200 × 200 square, all in white; the caller scales that
// square down to its picture. Shapes of one kind are gathered into a path and filled together. A
// motif must meet itself at the edges, so positions either repeat every 100 px or keep clear of
// the border. A kind that is not recognised draws dots.
void wallPattern(cairo_t* cr, const std::string& kind) {
    setColor(cr, lib::kWhite, 1.0);
    if (kind == "diamonds") {
        // The diamonds at 0 and 200 lie half outside the square. The half cut off at one edge is
        // supplied by the matching diamond at the opposite edge of the next copy, so all four
        // edges need their row.
        for (double x : {0.0, 100.0, 200.0}) {
            for (double y : {0.0, 100.0, 200.0}) {
                const double cx = x, cy = y;
                cairo_move_to(cr, cx, cy - 18);
                cairo_line_to(cr, cx + 12, cy);
                cairo_line_to(cr, cx, cy + 18);
                cairo_line_to(cr, cx - 12, cy);
                cairo_close_path(cr);
            }
        }
        for (double x : {50.0, 150.0}) {
            for (double y : {50.0, 150.0}) {
                circle(cr, x, y, 5);
            }
        }
        cairo_fill(cr);
    } else if (kind == "stripes") {
        // Wide stripes cover 20 to 56 and 120 to 156, thin ones 78 to 84 and 178 to 184. Both sets
        // repeat every 100 px, so the rhythm carries on across the join at 200.
        for (double x : {20.0, 120.0}) {
            cairo_rectangle(cr, x, 0, 36, 200);
        }
        cairo_fill(cr);
        for (double x : {78.0, 178.0}) {
            cairo_rectangle(cr, x, 0, 6, 200);
        }
        cairo_fill(cr);
    } else if (kind == "stars") {
        const double pts[][3] = {{40, 40, 16}, {140, 90, 11}, {70, 150, 12}, {170, 180, 9}};
        for (const auto& s : pts) {
            lib::starPath(cr, s[0], s[1], s[2], s[2] * 0.45);
        }
        cairo_fill(cr);
        // The height is derived from x to scatter the dots, and fmod wraps it back into the
        // square: 110 gives 187, 20 gives 34, and 180 gives 306, which wraps to 106.
        for (double x : {110.0, 20.0, 180.0}) {
            circle(cr, x, std::fmod(x * 1.7, 200), 4);
        }
        cairo_fill(cr);
    } else if (kind == "tiles") {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 4; ++j) {
                // Each tile sits 3 px inside its 50 px cell, so neighbours are 6 px apart, and the
                // same 6 px gap appears where two copies of the picture meet.
                roundedRect(cr, i * 50 + 3, j * 50 + 3, 44, 44, 8);
            }
        }
        cairo_fill(cr);
    } else {  // dots
        for (double x : {25.0, 125.0}) {
            for (double y : {25.0, 125.0}) {
                circle(cr, x, y, 10);
                circle(cr, x + 50, y + 50, 6);
            }
        }
        cairo_fill(cr);
    }
}

// Draws one 200 × 120 repeat of a floor, the size given for the "floor-" pieces in roomPieces. A
// kind that is not recognised draws terracotta.
void floorTile(cairo_t* cr, const std::string& kind) {
    if (kind == "planks") {
        const Rgb tones[] = {hex(0xE0A36A), hex(0xD69658), hex(0xE8B07A)};
        for (int row = 0; row < 3; ++row) {
            const double y = row * 40;
            cairo_rectangle(cr, 0, y, 200, 40);
            fillFlat(cr, tones[row]);
            // The line is centred on the lower edge of the plank, and the next plank's fill then
            // covers its lower half. The last line, at y 120, has its lower half beyond the
            // picture, so all three joints show the same 1.5 px.
            cairo_move_to(cr, 0, y + 40);
            cairo_line_to(cr, 200, y + 40);
            strokeRound(cr, hex(0xA8683A), 3);
            // The middle plank has its seam at 60 and the other two at 150, so seams in
            // neighbouring planks of the tile do not line up.
            const double seam = row == 1 ? 60 : 150;
            cairo_move_to(cr, seam, y);
            cairo_line_to(cr, seam, y + 40);
            strokeRound(cr, hex(0xA8683A), 3);
            cairo_move_to(cr, 20 + row * 30, y + 18);
            cairo_line_to(cr, 70 + row * 30, y + 20);
            strokeRound(cr, hex(0xC7844C), 2, 0.6);
        }
    } else if (kind == "carpet") {
        cairo_rectangle(cr, 0, 0, 200, 120);
        fillFlat(cr, hex(0x91A7FF));
        for (int i = 0; i < 10; ++i) {
            for (int j = 0; j < 6; ++j) {
                // Odd rows move 10 px to the right, half the 20 px spacing. The dots run from x 5
                // to 185 in even rows and from 15 to 195 in odd ones, so the spacing stays 20
                // across a sideways join.
                circle(cr, i * 20 + (j % 2) * 10 + 5, j * 20 + 10, 2.5);
            }
        }
        fillFlat(cr, hex(0xBAC8FF), 0.9);
    } else if (kind == "checker") {
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j) {
                cairo_rectangle(cr, i * 50, j * 40, 50, 40);
                // With an even number of columns, the last one and the first one of the next copy
                // differ in shade, so the chequer continues sideways without a break.
                fillFlat(cr, (i + j) % 2 ? hex(0xE7F5FF) : hex(0x99E9F2));
            }
        }
    } else {  // terracotta
        for (int i = 0; i < 4; ++i) {
            for (int j = 0; j < 3; ++j) {
                cairo_rectangle(cr, i * 50, j * 40, 50, 40);
                fillFlat(cr, (i + j) % 2 ? hex(0xF4A87C) : hex(0xEB9466));
                // The joint line is drawn 1.5 px inside the cell, half its own 3 px width, so its
                // outer side falls on the cell's edge and is not painted over by the next cell.
                cairo_rectangle(cr, i * 50 + 1.5, j * 40 + 1.5, 47, 37);
                strokeRound(cr, hex(0xC46A3C), 3);
            }
        }
    }
}

void window(cairo_t* cr) {
    // Sky with a cloud, a sash frame, and the sill things sit on (its top 200 px down).
    roundedRect(cr, 22, 14, 206, 176, 14);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 14, 0, 190);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 0.99);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.82, 0.93, 1.0);
    cairo_set_source(cr, sky);
    // The path is kept so that the same outline can be stroked after the fill. The gradient runs
    // from 14 to 190, the top and bottom of this pane.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    strokeRound(cr, lib::kInk, 5);
    // Three overlapping puffs make the cloud. The middle one is larger and 12 px higher; comparing
    // with 30 works because the value comes straight from this list and is never computed.
    for (double dx : {0.0, 30.0, 56.0}) {
        circle(cr, 70 + dx, 70 - (dx == 30 ? 12 : 0), dx == 30 ? 26 : 20);
    }
    fillFlat(cr, lib::kWhite, 0.95);
    // The hill has square lower corners where the pane's are rounded. No clip is needed, because
    // the frame painted next covers everything just outside the pane.
    cairo_move_to(cr, 22, 150);
    cairo_curve_to(cr, 90, 120, 150, 140, 228, 122);
    cairo_line_to(cr, 228, 190);
    cairo_line_to(cr, 22, 190);
    cairo_close_path(cr);
    fillFlat(cr, hex(0x8CE99A));
    // The frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 8, 2, 234, 200, 20);
    roundedRect(cr, 22, 14, 206, 176, 14);
    inked(cr, lib::kWhite);
    // The fill rule belongs to the context and stays until changed, so it is set back before the
    // bars and the sill are drawn.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    capsule(cr, 125, 16, 125, 188, 14);
    inked(cr, lib::kWhite);
    capsule(cr, 24, 100, 226, 100, 12);
    inked(cr, lib::kWhite);
    // The sill.
    roundedRect(cr, 0, 196, 250, 30, 10);
    inked(cr, kCream);
    cairo_rectangle(cr, 6, 200, 238, 6);
    fillFlat(cr, lib::kWhite, 0.7);
}

// Draws the frame and its mount first, then one of three pictures inside the 106 × 86 mount. A
// kind other than "sun" or "boat" gives the cat, and only the boat has a blue background.
void pictureFrame(cairo_t* cr, const std::string& kind) {
    roundedRect(cr, 8, 8, 134, 114, 10);
    inked(cr, hex(0xFFC078));
    roundedRect(cr, 22, 22, 106, 86, 6);
    inked(cr, kind == "boat" ? hex(0xD0EBFF) : hex(0xFFF9DB));
    if (kind == "sun") {
        circle(cr, 75, 60, 20);
        inked(cr, hex(0xFFD43B));
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4;
            // Eight rays, 45 degrees apart, run from 27 to 36 px from the centre, which leaves a
            // gap round the disc of radius 20.
            lib::line(cr, 75 + 27 * std::cos(a), 60 + 27 * std::sin(a), 75 + 36 * std::cos(a),
                      60 + 36 * std::sin(a), hex(0xFAB005), 5);
        }
    } else if (kind == "boat") {
        cairo_move_to(cr, 40, 78);
        cairo_line_to(cr, 110, 78);
        cairo_line_to(cr, 98, 94);
        cairo_line_to(cr, 52, 94);
        cairo_close_path(cr);
        inked(cr, hex(0xFF6B6B));
        cairo_move_to(cr, 75, 36);
        cairo_line_to(cr, 75, 74);
        cairo_line_to(cr, 102, 74);
        cairo_close_path(cr);
        inked(cr, lib::kWhite);
        cairo_rectangle(cr, 24, 96, 102, 10);
        fillFlat(cr, hex(0x74C0FC));
    } else {  // a cat face, like a friend of the hero
        circle(cr, 75, 68, 28);
        inked(cr, hex(0xFFA94D));
        // The side factor mirrors one ear into the other: the outer corner lies at 75 - 26 = 49 on
        // the left and at 101 on the right.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, 75 + side * 26, 52);
            cairo_line_to(cr, 75 + side * 22, 30);
            cairo_line_to(cr, 75 + side * 8, 44);
            cairo_close_path(cr);
            inked(cr, hex(0xFFA94D));
        }
        lib::face(cr, 75, 66, 0.6);
    }
}

void plant(cairo_t* cr) {
    // Leaves fanning out of a round pot.
    const double leaves[][3] = {
        {-50, 30, -40}, {-20, 10, -15}, {15, 8, 12}, {45, 28, 38}, {0, 0, 0}};
    for (const auto& l : leaves) {
        cairo_save(cr);
        // Moving to the leaf's foot before turning makes it swing about that foot. The first leaf
        // stands at 60 - 50 × 0.6 = 30 and leans 40 degrees to the left.
        cairo_translate(cr, 60 + l[0] * 0.6, 100);
        cairo_rotate(cr, lib::rad(l[2]));
        // The drop pushes the leaf down along its own axis. With 30 the centre moves from -48 to
        // -36, so the lower end passes 12 px below the foot; the pot, drawn afterwards, hides it.
        ellipse(cr, 0, -48 + l[1] * 0.4, 20, 48);
        inked(cr, hex(0x51CF66));
        cairo_move_to(cr, 0, -10);
        cairo_line_to(cr, 0, -80 + l[1] * 0.4);
        strokeRound(cr, hex(0x2F9E44), 3);
        cairo_restore(cr);
    }
    cairo_move_to(cr, 22, 100);
    cairo_line_to(cr, 98, 100);
    cairo_line_to(cr, 88, 162);
    cairo_line_to(cr, 32, 162);
    cairo_close_path(cr);
    inked(cr, hex(0xFF8787));
    roundedRect(cr, 16, 92, 88, 20, 8);
    inked(cr, hex(0xFFA8A8));
}

// Three nested ellipses round the middle of a 440 × 100 picture: the filled base, a ring in the
// trim colour and an inner ring in a lighter tint of it. Both rug pieces share this drawing and
// differ only in colours.
void rug(cairo_t* cr, Rgb base, Rgb trim) {
    ellipse(cr, 220, 50, 210, 40);
    inked(cr, base);
    ellipse(cr, 220, 50, 170, 28);
    strokeRound(cr, trim, 6);
    ellipse(cr, 220, 50, 110, 16);
    strokeRound(cr, lighter(trim, 0.4), 5);
}

// The near edge is wider than the far one, 164 px against 128, which gives the view from above.
// The dark floor is a smaller shape of the same kind, so the wood left round it reads as the
// sides.
void drawerInside(cairo_t* cr) {
    // The pulled-out drawer seen from above: its floor, back and sides.
    cairo_move_to(cr, 26, 10);
    cairo_line_to(cr, 154, 10);
    cairo_line_to(cr, 172, 56);
    cairo_line_to(cr, 8, 56);
    cairo_close_path(cr);
    inked(cr, hex(0xC7844C));
    cairo_move_to(cr, 34, 16);
    cairo_line_to(cr, 146, 16);
    cairo_line_to(cr, 160, 54);
    cairo_line_to(cr, 20, 54);
    cairo_close_path(cr);
    fillFlat(cr, kInside);
}

// The front is 168 × 56 with a 6 px margin inside its 180 × 68 picture. The sink cabinet and the
// upper drawer of the counter paint panels of the same size.
void drawerFront(cairo_t* cr, Rgb c) {
    woodPanel(cr, 6, 6, 168, 56, 12, c);
    handleBar(cr, 90, 32, 52);
}

// A lamp hanging on its cord from above the top of the screen (its pivot at the cord's top).
void hangingLamp(cairo_t* cr, Rgb shade) {
    cairo_move_to(cr, 60, 0);
    cairo_line_to(cr, 60, 130);
    strokeRound(cr, lib::kInk, 5);
    // The bulb is drawn before the shade, which covers its upper part. It reaches from 190 to 222
    // and the shade's rim ends at 208, so only the lowest part shows.
    circle(cr, 60, 206, 16);
    fillFlat(cr, hex(0xFFF3BF), 0.9);
    cairo_move_to(cr, 18, 202);
    cairo_curve_to(cr, 20, 160, 40, 130, 60, 130);
    cairo_curve_to(cr, 80, 130, 100, 160, 102, 202);
    cairo_close_path(cr);
    inked(cr, shade);
    roundedRect(cr, 14, 196, 92, 12, 6);
    inked(cr, lighter(shade, 0.35));
    lib::sheen(cr, 44, 166, 10, 16, 0.45);
}

// A string of little flags across the wall.
void bunting(cairo_t* cr) {
    const Rgb flags[] = {hex(0xFF8787), hex(0xFFD43B), hex(0x74C0FC), hex(0x8CE99A), hex(0xB197FC)};
    cairo_move_to(cr, 6, 14);
    cairo_curve_to(cr, 200, 54, 400, 54, 594, 14);
    strokeRound(cr, lib::kInk, 4);
    // Flags are spread evenly: 588 px over 11 places gives about 53 px each, so flags 40 px wide
    // keep about 13 px between them. Taking the middle of each place leaves half a place free at
    // both ends.
    for (int i = 0; i < 11; ++i) {
        const double t = (i + 0.5) / 11.0;
        const double x = 6 + 588 * t;
        // This is the height of the cord's curve at t: its end points at 14 and control points at
        // 54 give 14 + 40 × 3t(1 - t). In the middle that is 14 + 30 = 44. If the curve above
        // changes, this must change too, or the flags leave the cord.
        const double y = 14 + 40 * 4 * t * (1 - t) * 0.75;
        cairo_move_to(cr, x - 20, y);
        cairo_line_to(cr, x + 20, y);
        cairo_line_to(cr, x, y + 44);
        cairo_close_path(cr);
        inked(cr, flags[i % 5]);
    }
}

// A wall shelf with books and a little pot.
void bookShelf(cairo_t* cr) {
    const Rgb spines[] = {hex(0xFF6B6B), hex(0x4DABF7), hex(0xFFD43B), hex(0x51CF66),
                          hex(0x9775FA)};
    for (int i = 0; i < 5; ++i) {
        // Heights go 56, 66, 76, 56, 66. Subtracting the height from 84 puts every book's foot on
        // the top of the shelf.
        const double h = 56 + (i % 3) * 10;
        roundedRect(cr, 24 + i * 24, 84 - h, 22, h, 4);
        inked(cr, spines[i]);
    }
    // The last book leans left towards the upright row. That row ends at 142 and the tilted top
    // corner comes to about 145, so it seems to rest there. The transform is undone before the pot
    // is drawn.
    cairo_save(cr);
    cairo_translate(cr, 168, 74);
    cairo_rotate(cr, lib::rad(-14));
    roundedRect(cr, -11, -50, 22, 56, 4);
    inked(cr, hex(0xFFA94D));
    cairo_restore(cr);
    roundedRect(cr, 190, 56, 24, 28, 6);
    inked(cr, hex(0xFF8787));
    circle(cr, 202, 46, 12);
    inked(cr, hex(0x69DB7C));
    roundedRect(cr, 8, 84, 214, 18, 7);
    inked(cr, hex(0xC7844C));
}

// --- The fireplace room ----------------------------------------------------------------------

void entrance(cairo_t* cr) {
    // The door frame around an opening onto the garden (190 × 350, its top 40 px down).
    roundedRect(cr, 25, 40, 190, 350, 10);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 40, 0, 300);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.45, 0.75, 0.99);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.85, 0.95, 1.0);
    cairo_set_source(cr, sky);
    cairo_fill(cr);
    // The sun, garden, path and flowers have straight or loose edges, so they are cut to the
    // rounded doorway. The shape is traced again because cairo_fill used up the first path.
    cairo_save(cr);
    roundedRect(cr, 25, 40, 190, 350, 10);
    cairo_clip(cr);
    circle(cr, 160, 110, 26);
    fillFlat(cr, hex(0xFFE066));
    cairo_move_to(cr, 25, 280);
    cairo_curve_to(cr, 80, 250, 150, 262, 215, 240);
    cairo_line_to(cr, 215, 390);
    cairo_line_to(cr, 25, 390);
    cairo_close_path(cr);
    fillFlat(cr, hex(0x8CE99A));
    cairo_move_to(cr, 95, 390);
    cairo_curve_to(cr, 110, 330, 120, 300, 120, 270);
    cairo_line_to(cr, 140, 270);
    cairo_curve_to(cr, 140, 300, 160, 340, 175, 390);
    cairo_close_path(cr);
    fillFlat(cr, hex(0xFFE8CC));
    for (int i = 0; i < 5; ++i) {
        circle(cr, 45 + i * 38, 330 + (i % 2) * 20, 8);
        fillFlat(cr, i % 2 ? hex(0xFF8FAB) : hex(0xFFFFFF));
    }
    // The clip has to go before the frame is drawn: the frame lies wholly outside the doorway and
    // would otherwise not appear at all.
    cairo_restore(cr);
    // The frame.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 5, 20, 230, 385, 16);
    roundedRect(cr, 25, 40, 190, 350, 10);
    inked(cr, lib::kWhite);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // A doormat on the step.
    roundedRect(cr, 40, 398, 160, 18, 8);
    inked(cr, hex(0xE8590C));
}

void fireplace(cairo_t* cr) {
    // Brick chimney breast with a wide mantel shelf and the dark hearth (170 × 120 at the
    // bottom middle, where the fire burns).
    roundedRect(cr, 30, 40, 260, 252, 10);
    inked(cr, hex(0xF08C6E));
    cairo_save(cr);
    roundedRect(cr, 30, 40, 260, 252, 10);
    cairo_clip(cr);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows are moved by 25 px, half the 50 px pitch, to make a brick bond. The first
            // brick starts at 18, left of the wall's edge at 30, and the last row ends at 294,
            // below 292; the clip trims both.
            const double x = 30 + col * 50 + (row % 2) * 25 - 12;
            roundedRect(cr, x, 48 + row * 28, 44, 22, 5);
            fillFlat(cr, hex(0xE8705A), 0.6);
        }
    }
    cairo_restore(cr);
    roundedRect(cr, 75, 150, 170, 142, 60);
    // The first shape is rounded by 60 px at all corners. This rectangle starts where the upper
    // curves end, at 150 + 60, and fills the lower corners, so the hearth is an arch with a
    // straight foot.
    cairo_rectangle(cr, 75, 210, 170, 82);
    inked(cr, hex(0x3D2A24));
    roundedRect(cr, 90, 170, 140, 122, 50);
    fillFlat(cr, hex(0x5C3D30), 0.8);
    // Mantel.
    roundedRect(cr, 4, 22, 312, 34, 12);
    inked(cr, kCream);
    cairo_rectangle(cr, 12, 26, 296, 8);
    fillFlat(cr, lib::kWhite, 0.8);
    // Hearth stone.
    roundedRect(cr, 20, 280, 280, 18, 8);
    inked(cr, hex(0xCED4DA));
}

void mantelClock(cairo_t* cr) {
    roundedRect(cr, 12, 30, 76, 74, 16);
    inked(cr, hex(0xB197FC));
    circle(cr, 50, 62, 26);
    inked(cr, lib::kWhite);
    lib::line(cr, 50, 62, 50, 44, lib::kInk, 4);
    lib::line(cr, 50, 62, 64, 66, lib::kInk, 4);
    circle(cr, 50, 62, 4);
    fillFlat(cr, lib::kInk);
    circle(cr, 50, 20, 12);
    inked(cr, hex(0xFFD43B));
}

// The layers go back, seat, arms, feet. The seat overlaps the lower back, and the arms cover the
// seat's ends at 30 and 350, so the pieces look joined without exact fitting.
void sofa(cairo_t* cr) {
    const Rgb cover = hex(0x74C0FC);
    roundedRect(cr, 40, 20, 300, 120, 40);  // back
    inked(cr, cover);
    roundedRect(cr, 30, 104, 320, 60, 22);  // seat
    inked(cr, lighter(cover, 0.2));
    for (double x : {6.0, 300.0}) {  // arms
        roundedRect(cr, x, 70, 74, 104, 34);
        inked(cr, darker(cover, 0.12));
        lib::sheen(cr, x + 26, 86, 18, 8, 0.5);
    }
    lib::sheen(cr, 120, 44, 50, 10, 0.35);
    feet(cr, 50, 330, 178, kWoodDark);
    cairo_move_to(cr, 190, 112);
    cairo_line_to(cr, 190, 158);
    strokeRound(cr, darker(cover, 0.2), 4);
}

void cushion(cairo_t* cr) {
    roundedRect(cr, 12, 14, 106, 92, 30);
    inked(cr, hex(0xFFD43B));
    for (int i = 0; i < 3; ++i) {
        circle(cr, 40 + i * 25, 60, 6);
        fillFlat(cr, hex(0xFF922B));
    }
    lib::sheen(cr, 44, 32, 22, 8, 0.6);
}

// The ledge comes last and starts at 150, where the opening ends (16 + 134), so it closes the
// lower edge. mirrorCabinet uses the same measures for its frame, opening and ledge.
void wallCabinet(cairo_t* cr) {
    // Hung on the wall: a frame (170 × 160) round an opening for a glass door (124 × 134).
    roundedRect(cr, 8, 6, 154, 160, 14);
    inked(cr, kWood);
    opening(cr, 23, 16, 124, 134);
    roundedRect(cr, 0, 150, 170, 20, 8);
    inked(cr, lighter(kWood, 0.2));
}

// Draws one of two separate pictures: with front false the logs and the far rim, otherwise the
// woven front. In the back picture the rim is painted over the logs, so they seem to stand in the
// basket.
void basket(cairo_t* cr, bool front) {
    if (!front) {
        // The back rim with two logs peeking out.
        capsule(cr, 30, 42, 120, 26, 22);
        inked(cr, hex(0xA0703F));
        capsule(cr, 40, 30, 110, 44, 20);
        inked(cr, hex(0x8B5A3C));
        ellipse(cr, 75, 56, 66, 14);
        inked(cr, hex(0xB0793E));
        return;
    }
    cairo_move_to(cr, 8, 10);
    cairo_line_to(cr, 142, 10);
    cairo_line_to(cr, 128, 78);
    cairo_line_to(cr, 22, 78);
    cairo_close_path(cr);
    inked(cr, hex(0xE0A36A));
    for (int i = 0; i < 4; ++i) {
        // Each band is 2 px shorter at both ends than the one above, following the sides as they
        // narrow: 14 to 136 at the top, 20 to 130 at the bottom.
        cairo_move_to(cr, 14 + i * 2, 24 + i * 15);
        cairo_line_to(cr, 136 - i * 2, 24 + i * 15);
        strokeRound(cr, hex(0xB0793E), 4);
    }
    capsule(cr, 8, 12, 142, 12, 14);
    inked(cr, hex(0xC7844C));
}

void floorLamp(cairo_t* cr) {
    // A bare line has no outline, so the pole is drawn twice: 12 px in ink, then 5 px in colour,
    // leaving 3.5 px of ink on each side. The shower pipe, the towel rail and the kettle's handle
    // use the same method.
    lib::line(cr, 50, 90, 50, 280, lib::kInk, 12);
    lib::line(cr, 50, 90, 50, 280, hex(0xFFD43B), 5);
    ellipse(cr, 50, 284, 34, 10);
    inked(cr, hex(0xFAB005));
    cairo_move_to(cr, 20, 90);
    cairo_line_to(cr, 80, 90);
    cairo_line_to(cr, 68, 20);
    cairo_line_to(cr, 32, 20);
    cairo_close_path(cr);
    inked(cr, hex(0xFFF3BF));
}

// --- The dining room -------------------------------------------------------------------------

void sideboard(cairo_t* cr) {
    // Two openings for doors (124 × 134) at x 50 and x 206, y 30.
    roundedRect(cr, 14, 16, 352, 160, 12);
    inked(cr, kWood);
    opening(cr, 50, 30, 124, 134);
    opening(cr, 206, 30, 124, 134);
    roundedRect(cr, 0, 0, 380, 26, 12);
    inked(cr, lighter(kWood, 0.25));
    feet(cr, 40, 340, 178, kWoodDark);
}

void chest(cairo_t* cr) {
    // Two drawers (fronts 168 × 56) at y 40 and y 120; the open drawer is drawn over them.
    roundedRect(cr, 6, 16, 158, 214, 12);
    inked(cr, hex(0x96E6C8));
    for (double y : {40.0, 120.0}) {
        woodPanel(cr, 14, y, 142, 64, 10, hex(0xC3FAE8));
        handleBar(cr, 85, y + 32, 46);
    }
    roundedRect(cr, 0, 0, 170, 26, 10);
    inked(cr, hex(0xB2F2DB));
    feet(cr, 30, 140, 232, hex(0x63C2A0));
}

void tableTop(cairo_t* cr) {
    // The table's top with the cloth over it; the front drape hangs from its edge (y 84).
    cairo_translate(cr, 0, 30);
    roundedRect(cr, 6, 14, 408, 40, 14);
    inked(cr, lib::kWhite);
    cairo_save(cr);
    roundedRect(cr, 6, 14, 408, 40, 14);
    cairo_clip(cr);
    // Stripes start every 44 px from 16, and the tenth starts at 412. The clip leaves only 2 px of
    // it, up to the cloth's edge at 414, and also follows the rounded corners.
    for (double x = 16; x < 414; x += 44) {
        cairo_rectangle(cr, x, 14, 22, 40);
        fillFlat(cr, hex(0xFF8787), 0.55);
    }
    cairo_restore(cr);
    // A teapot and a bowl of fruit.
    ellipse(cr, 120, 2, 40, 26);
    inked(cr, hex(0x63E6BE));
    for (double x : {280.0, 305.0, 330.0}) {
        circle(cr, x, 0, 16);
        inked(cr, x == 305 ? hex(0xFFD43B) : hex(0xFF6B6B));
    }
}

void underTable(cairo_t* cr) {
    // What is under the table: shade, two legs at the back.
    roundedRect(cr, 6, 0, 318, 170, 10);
    fillFlat(cr, hex(0x7A4A2E), 0.55);
    for (double x : {40.0, 290.0}) {
        roundedRect(cr, x - 10, 0, 20, 170, 6);
        inked(cr, kWoodDark);
    }
}

void chair(cairo_t* cr) {
    roundedRect(cr, 20, 10, 90, 120, 20);
    inked(cr, kWood);
    roundedRect(cr, 36, 28, 58, 84, 14);
    inked(cr, hex(0xFFA8A8));
    roundedRect(cr, 6, 124, 118, 28, 10);
    inked(cr, lighter(kWood, 0.2));
    for (double x : {18.0, 112.0}) {
        roundedRect(cr, x - 7, 148, 14, 78, 5);
        inked(cr, kWoodDark);
    }
}

void wallClock(cairo_t* cr) {
    circle(cr, 60, 60, 52);
    inked(cr, hex(0xFFA94D));
    circle(cr, 60, 60, 42);
    inked(cr, lib::kWhite);
    for (int i = 0; i < 12; ++i) {
        // Twelve marks stand 30 degrees apart on a circle of radius 34, inside the white face of
        // radius 42.
        const double a = i * M_PI / 6;
        circle(cr, 60 + 34 * std::cos(a), 60 + 34 * std::sin(a), 3);
        fillFlat(cr, lib::kInk);
    }
    lib::line(cr, 60, 60, 60, 32, lib::kInk, 5);
    lib::line(cr, 60, 60, 80, 66, lib::kInk, 5);
}

// --- The bedroom -----------------------------------------------------------------------------

void wardrobe(cairo_t* cr) {
    // Two openings (124 × 334) at x 24 and x 152, y 40, with clothes hanging inside.
    roundedRect(cr, 8, 24, 284, 404, 14);
    inked(cr, hex(0xD0BFFF));
    for (double x : {24.0, 152.0}) {
        opening(cr, x, 40, 124, 334);
        lib::line(cr, x + 8, 70, x + 116, 70, hex(0xCED4DA), 6);
        for (int i = 0; i < 2; ++i) {
            // Two garments, each 48 px wide, hang 54 px apart. In the opening at 24 their centres
            // are 58 and 112, so they cover 34 to 82 and 88 to 136 and stay inside its 124 px.
            const double hx = x + 34 + i * 54;
            cairo_move_to(cr, hx - 24, 110);
            cairo_line_to(cr, hx, 74);
            cairo_line_to(cr, hx + 24, 110);
            cairo_line_to(cr, hx + 20, 200);
            cairo_line_to(cr, hx - 20, 200);
            cairo_close_path(cr);
            inked(cr, i == 0 ? hex(0xFFC9C9) : hex(0xA5D8FF));
        }
    }
    roundedRect(cr, 0, 6, 300, 30, 12);
    inked(cr, hex(0xE5DBFF));
    feet(cr, 34, 266, 430, hex(0x8467E0));
}

// The order builds depth: shadow, headboard, mattress, blanket, stars, then the rail. The rail
// covers 168 to 198 and so hides the mattress's lower edge at 176 and the blanket's hem; drawn
// earlier, both would hang over it.
void bed(cairo_t* cr) {
    // Headboard on the left, mattress and blanket, a dark gap under the bed (y 196 to 222).
    roundedRect(cr, 40, 196, 400, 26, 6);
    fillFlat(cr, hex(0x4A2A18), 0.7);
    roundedRect(cr, 6, 20, 70, 200, 30);
    inked(cr, kWood);
    lib::sheen(cr, 34, 50, 16, 20, 0.4);
    roundedRect(cr, 56, 120, 396, 56, 20);  // mattress
    inked(cr, lib::kWhite);
    cairo_move_to(cr, 170, 110);  // blanket
    cairo_curve_to(cr, 230, 96, 380, 98, 448, 110);
    cairo_line_to(cr, 452, 186);
    cairo_curve_to(cr, 360, 196, 240, 196, 160, 186);
    cairo_close_path(cr);
    inked(cr, hex(0xFFA8A8));
    for (int i = 0; i < 5; ++i) {
        lib::starPath(cr, 210 + i * 48, 140 + (i % 2) * 18, 11, 5);
        fillFlat(cr, hex(0xFFE066));
    }
    roundedRect(cr, 44, 168, 412, 30, 10);  // frame rail
    inked(cr, kWood);
    feet(cr, 60, 430, 226, kWoodDark);
}

void pillow(cairo_t* cr) {
    roundedRect(cr, 10, 12, 130, 70, 32);
    inked(cr, hex(0xFFF0F6));
    lib::sheen(cr, 52, 30, 28, 8, 0.8);
    for (double x : {40.0, 75.0, 110.0}) {
        lib::heartPath(cr, x, 54, 0.12);
        fillFlat(cr, hex(0xF783AC));
    }
}

void bedside(cairo_t* cr) {
    // A small table with a drawer front (140 × 56 at y 40), and a lamp on top.
    roundedRect(cr, 14, 26, 112, 130, 12);
    inked(cr, kWood);
    // The panel is 96 × 50, and the knob sits at its centre: 22 + 48 = 70 and 40 + 25 = 65.
    woodPanel(cr, 22, 40, 96, 50, 10, lighter(kWood, 0.2));
    knob(cr, 70, 65, 8);
    roundedRect(cr, 4, 14, 132, 22, 10);
    inked(cr, lighter(kWood, 0.25));
    feet(cr, 30, 110, 158, kWoodDark);
}

void toybox(cairo_t* cr) {
    // The box front; its top edge (y 30) is where the lid's hinge runs and the toys sit.
    roundedRect(cr, 10, 30, 220, 110, 16);
    inked(cr, hex(0x4DABF7));
    for (int i = 0; i < 3; ++i) {
        circle(cr, 60 + i * 60, 86, 20);
        inked(cr, i == 1 ? hex(0xFFD43B) : hex(0xFF8787));
    }
    lib::sheen(cr, 70, 44, 40, 6, 0.4);
}

// The outer shape is 212 px wide against the box front's 220, both in pictures 240 px wide, so
// with the two centred on each other the inside stays 4 px within the front at each side.
void toyboxInside(cairo_t* cr) {
    roundedRect(cr, 14, 4, 212, 40, 12);
    inked(cr, hex(0x1C7ED6));
    roundedRect(cr, 26, 12, 188, 30, 10);
    fillFlat(cr, hex(0x1864AB));
}

// The head is painted after the ears and the body, so it covers the inner part of the ears and the
// top of the body, and no neck has to be drawn.
void teddy(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        circle(cr, 55 + side * 26, 24, 14);
        inked(cr, hex(0xC7844C));
    }
    ellipse(cr, 55, 92, 38, 30);
    inked(cr, hex(0xC7844C));
    circle(cr, 55, 48, 30);
    inked(cr, hex(0xD69658));
    ellipse(cr, 55, 58, 14, 10);
    inked(cr, hex(0xFFE8CC));
    lib::face(cr, 55, 44, 0.5, false);
}

// --- The bathroom ----------------------------------------------------------------------------

void bathtub(cairo_t* cr, bool front) {
    if (!front) {
        // The tub's back wall, seen over its front rim.
        roundedRect(cr, 14, 0, 312, 60, 24);
        inked(cr, hex(0xE7F5FF));
        return;
    }
    roundedRect(cr, 0, 10, 340, 36, 18);  // rim
    inked(cr, lib::kWhite);
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 330, 40);
    cairo_curve_to(cr, 330, 130, 280, 150, 220, 150);
    cairo_line_to(cr, 120, 150);
    cairo_curve_to(cr, 60, 150, 10, 130, 10, 40);
    cairo_close_path(cr);
    inked(cr, lib::kWhite);
    lib::sheen(cr, 90, 80, 40, 14, 0.5);
    for (double x : {60.0, 280.0}) {
        ellipse(cr, x, 156, 16, 12);
        inked(cr, hex(0xFFD43B));
    }
    // Bubbles over the rim.
    for (int i = 0; i < 6; ++i) {
        // The height alternates between two values and the radius goes through 14, 18 and 22, so
        // no two of the six bubbles have the same mix of both.
        circle(cr, 40 + i * 52, 8 + (i % 2) * 6, 14 + (i % 3) * 4);
        fillOutlined(cr, lib::kWhite, 3, hex(0x74C0FC));
    }
}

void showerHead(cairo_t* cr) {
    // A pipe up the wall to a round rose at the top (its face at 40, 40).
    lib::line(cr, 100, 40, 100, 230, lib::kInk, 16);
    lib::line(cr, 100, 40, 100, 230, hex(0xDEE2E6), 8);
    lib::line(cr, 100, 40, 50, 40, lib::kInk, 16);
    lib::line(cr, 100, 40, 50, 40, hex(0xDEE2E6), 8);
    ellipse(cr, 40, 46, 32, 14);
    inked(cr, hex(0xCED4DA));
    circle(cr, 100, 180, 14);
    inked(cr, hex(0xFF6B6B));  // the knob that turns the water on and off
}

void sinkBack(cairo_t* cr) {
    // The basin's back and the tap (its spout at 110, 40).
    roundedRect(cr, 12, 30, 196, 34, 14);
    inked(cr, hex(0xE7F5FF));
    roundedRect(cr, 96, 6, 28, 32, 8);
    inked(cr, hex(0xCED4DA));
    capsule(cr, 110, 16, 140, 16, 12);
    inked(cr, hex(0xCED4DA));
    circle(cr, 84, 22, 10);
    inked(cr, hex(0x4DABF7));
}

// The cabinet starts at 108 and is painted after the bowl, which reaches 110, so the two overlap
// by 2 px and no gap shows. The handle is at the drawer's centre: 26 + 84 = 110 and 150 + 28 =
// 178.
void sinkCabinet(cairo_t* cr) {
    // The basin's bowl (its rim at y 10) over a cabinet with a drawer front (168 × 56 at
    // 26, 150).
    roundedRect(cr, 0, 4, 220, 26, 13);
    inked(cr, lib::kWhite);
    cairo_move_to(cr, 14, 26);
    cairo_line_to(cr, 206, 26);
    cairo_curve_to(cr, 200, 90, 160, 110, 110, 110);
    cairo_curve_to(cr, 60, 110, 20, 90, 14, 26);
    cairo_close_path(cr);
    inked(cr, lib::kWhite);
    lib::sheen(cr, 70, 56, 30, 10, 0.6);
    roundedRect(cr, 20, 108, 180, 136, 12);
    inked(cr, hex(0x99E9F2));
    woodPanel(cr, 26, 150, 168, 56, 10, hex(0xC5F6FA));
    handleBar(cr, 110, 178, 50);
}

void mirrorCabinet(cairo_t* cr) {
    roundedRect(cr, 8, 6, 154, 160, 14);
    inked(cr, hex(0x99E9F2));
    opening(cr, 23, 16, 124, 134);
    // The jars are drawn after the opening, so they stand in front of its shelf band, which covers
    // 134 to 150. They end at 148, just above the ledge that is painted over the bottom.
    for (int i = 0; i < 3; ++i) {
        roundedRect(cr, 38 + i * 34, 112, 22, 36, 6);
        inked(cr, i == 1 ? hex(0xFFA8A8) : hex(0xB2F2BB));
    }
    roundedRect(cr, 0, 150, 170, 20, 8);
    inked(cr, hex(0xC5F6FA));
}

void laundryBasket(cairo_t* cr) {
    cairo_move_to(cr, 14, 40);
    cairo_line_to(cr, 136, 40);
    cairo_line_to(cr, 124, 158);
    cairo_line_to(cr, 26, 158);
    cairo_close_path(cr);
    inked(cr, hex(0xFFE066));
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 5; ++col) {
            // Each row starts 1.5 px further right than the one above, which makes the weave lean
            // slightly as the basket narrows.
            roundedRect(cr, 30 + col * 19 + row * 1.5, 56 + row * 24, 12, 16, 4);
            fillFlat(cr, hex(0xFAB005), 0.7);
        }
    }
    // Clothes spilling over the top.
    cairo_move_to(cr, 20, 44);
    cairo_curve_to(cr, 30, 10, 70, 20, 80, 34);
    cairo_curve_to(cr, 100, 6, 130, 22, 132, 44);
    cairo_close_path(cr);
    inked(cr, hex(0xA5D8FF));
    capsule(cr, 8, 42, 142, 42, 14);
    inked(cr, hex(0xFCC419));
}

void towelRail(cairo_t* cr) {
    lib::line(cr, 14, 30, 146, 30, lib::kInk, 12);
    lib::line(cr, 14, 30, 146, 30, hex(0xDEE2E6), 5);
    // The towel comes after the rail and starts at 24, above the rail's line at 30, so it looks
    // folded over it.
    roundedRect(cr, 40, 24, 80, 120, 12);
    inked(cr, hex(0xFFA8A8));
    for (double y : {100.0, 114.0}) {
        cairo_move_to(cr, 44, y);
        cairo_line_to(cr, 116, y);
        strokeRound(cr, lib::kWhite, 5);
    }
}

void duck(cairo_t* cr) {
    ellipse(cr, 44, 44, 30, 18);
    inked(cr, hex(0xFFD43B));
    circle(cr, 54, 24, 15);
    inked(cr, hex(0xFFD43B));
    cairo_move_to(cr, 66, 24);
    cairo_line_to(cr, 80, 28);
    cairo_line_to(cr, 66, 32);
    cairo_close_path(cr);
    inked(cr, hex(0xFF922B));
    circle(cr, 56, 20, 3);
    fillFlat(cr, lib::kInk);
}

// --- The kitchen -----------------------------------------------------------------------------

void fridge(cairo_t* cr) {
    // The fridge's body with its inside showing (the door covers 174 × 344 at x 18, y 28).
    roundedRect(cr, 6, 16, 198, 376, 24);
    inked(cr, hex(0xE9ECEF));
    roundedRect(cr, 18, 28, 174, 344, 16);
    inked(cr, hex(0xE3FAFC));
    for (double y : {120.0, 210.0, 290.0}) {
        roundedRect(cr, 24, y, 162, 10, 4);
        inked(cr, hex(0xC5F6FA));
    }
    // Milk, a cheese and an apple on the shelves.
    roundedRect(cr, 40, 70, 34, 50, 8);
    inked(cr, lib::kWhite);
    cairo_move_to(cr, 130, 290);
    cairo_line_to(cr, 176, 290);
    cairo_line_to(cr, 176, 262);
    cairo_close_path(cr);
    inked(cr, hex(0xFFE066));
    circle(cr, 60, 272, 16);
    inked(cr, hex(0xFF6B6B));
    feet(cr, 36, 174, 394, hex(0xADB5BD));
}

// The worktop is painted after the body and covers its top edge at 28. Each handle is centred on
// its panel: 326 + 84 = 410 across, then 46 + 28 = 74 for the upper one and 112 + 34 = 146 for the
// lower.
void counter(cairo_t* cr) {
    // 520 × 200: door openings (124 × 134) at x 30 and x 176, y 46; a drawer front
    // (168 × 56) at 326, 46; the worktop on top with a sink in it (the tap at 400, 8).
    roundedRect(cr, 10, 28, 500, 168, 10);
    inked(cr, hex(0xFFF9F0));
    opening(cr, 30, 46, 124, 134);
    opening(cr, 176, 46, 124, 134);
    woodPanel(cr, 326, 46, 168, 56, 10, hex(0xFFE8CC));
    handleBar(cr, 410, 74, 52);
    woodPanel(cr, 326, 112, 168, 68, 10, hex(0xFFE8CC));
    handleBar(cr, 410, 146, 52);
    roundedRect(cr, 0, 14, 520, 28, 10);
    inked(cr, hex(0x868E96));
    roundedRect(cr, 344, 18, 120, 14, 6);
    fillFlat(cr, hex(0x495057));
    cairo_rectangle(cr, 10, 196, 500, 4);
}

void tap(cairo_t* cr) {
    roundedRect(cr, 30, 30, 22, 40, 6);
    inked(cr, hex(0xCED4DA));
    capsule(cr, 40, 34, 10, 34, 12);
    inked(cr, hex(0xCED4DA));
    circle(cr, 52, 18, 12);
    inked(cr, hex(0x4DABF7));
}

void stove(cairo_t* cr) {
    // An oven with a hob; the kettle stands on it.
    roundedRect(cr, 10, 26, 180, 190, 14);
    inked(cr, hex(0xFFF9F0));
    roundedRect(cr, 26, 80, 148, 110, 12);
    inked(cr, hex(0x495057));
    roundedRect(cr, 40, 94, 120, 80, 8);
    // A half-clear orange over the dark door gives a dim glow, not a flat orange pane.
    fillFlat(cr, hex(0xFF922B), 0.45);
    handleBar(cr, 100, 66, 100, hex(0xCED4DA));
    for (double x : {40.0, 80.0, 120.0, 160.0}) {
        circle(cr, x, 44, 7);
        inked(cr, hex(0xFF6B6B));
    }
    roundedRect(cr, 0, 10, 200, 20, 8);
    inked(cr, hex(0x868E96));
}

void kettle(cairo_t* cr) {
    // Its spout's tip at (100, 36); the round button on its side switches it on.
    cairo_move_to(cr, 84, 60);
    cairo_line_to(cr, 106, 34);
    cairo_line_to(cr, 96, 70);
    cairo_close_path(cr);
    inked(cr, hex(0xFF6B6B));
    ellipse(cr, 56, 70, 44, 36);
    inked(cr, hex(0xFF6B6B));
    cairo_move_to(cr, 30, 44);
    cairo_curve_to(cr, 36, 10, 76, 10, 82, 44);
    strokeRound(cr, lib::kInk, 12);
    cairo_move_to(cr, 30, 44);
    cairo_curve_to(cr, 36, 10, 76, 10, 82, 44);
    strokeRound(cr, hex(0x495057), 5);
    lib::sheen(cr, 40, 58, 14, 8, 0.6);
    circle(cr, 56, 80, 11);
    inked(cr, hex(0xFFD43B));
}

void upperCabinet(cairo_t* cr) {
    // 300 × 170 with two openings for glass doors (124 × 134) at x 20 and x 156, y 16.
    roundedRect(cr, 6, 4, 288, 160, 12);
    inked(cr, hex(0xFFF9F0));
    opening(cr, 20, 16, 124, 134);
    opening(cr, 156, 16, 124, 134);
    // These values lie 10 px inside the two openings at 20 and 156, and the loop adds another 10.
    // The first opening's cups therefore stand at 40, 74 and 108 and end at 132, inside its right
    // edge at 144.
    for (double x : {30.0, 166.0}) {
        for (int i = 0; i < 3; ++i) {
            roundedRect(cr, x + 10 + i * 34, 100, 24, 44, 8);
            inked(cr, i == 1 ? hex(0xFFD8A8) : hex(0xD3F9D8));
        }
    }
    roundedRect(cr, 0, 148, 300, 20, 8);
    inked(cr, hex(0xFFE8CC));
}

void board(cairo_t* cr) {
    roundedRect(cr, 12, 22, 86, 150, 22);
    inked(cr, hex(0xE0A36A));
    circle(cr, 55, 40, 8);
    fillFlat(cr, hex(0xA8683A));
    for (double y : {80.0, 110.0, 140.0}) {
        cairo_move_to(cr, 30, y);
        cairo_line_to(cr, 80, y + 4);
        strokeRound(cr, hex(0xC7844C), 3);
    }
}

void fruitBowl(cairo_t* cr) {
    // The fruit is painted before the bowl, whose rim at 40 cuts across it, so only the upper part
    // shows.
    for (double x : {40.0, 66.0, 92.0}) {
        circle(cr, x, 34, 18);
        inked(cr, x == 66.0 ? hex(0xFFD43B) : hex(0x69DB7C));
    }
    cairo_move_to(cr, 10, 40);
    cairo_line_to(cr, 120, 40);
    cairo_curve_to(cr, 116, 70, 90, 80, 65, 80);
    cairo_curve_to(cr, 40, 80, 14, 70, 10, 40);
    cairo_close_path(cr);
    inked(cr, hex(0x4DABF7));
}

}  // namespace

// Appends the pieces of one atlas to p and returns true. For a name it does not know it returns
// false and leaves p as it was, so the caller can tell the two apart. Entries already in p are
// kept. Each size given here must agree with the coordinates in its drawing function.
bool roomPieces(const std::string& atlas, std::vector<Piece>& p) {
    if (atlas == "house-common") {
        // Packed in rows by height, the tall ones first.
        p.push_back(piece("wall", 16, 256, wallGradient));
        p.push_back(piece("window", 250, 230, window));
        // The pivot at the top middle is the point (60, 0), where the cord begins, so a turn about
        // it swings the lamp like a pendulum.
        p.push_back(piece(
            "lamp-hanging", 120, 230, [](cairo_t* cr) { hangingLamp(cr, hex(0xFF922B)); }, 0.5,
            1.0));
        p.push_back(piece(
            "lamp-hanging-green", 120, 230, [](cairo_t* cr) { hangingLamp(cr, hex(0x38D9A9)); },
            0.5, 1.0));
        p.push_back(piece("plant", 120, 170, plant));
        for (const char* kind : {"sun", "boat", "cat"}) {
            // The copy is a std::string so that the prefix can be joined to it. The lambda
            // captures it by value because it runs after this loop's variable is gone.
            const std::string k = kind;
            p.push_back(piece("picture-" + k, 150, 130, [k](cairo_t* cr) { pictureFrame(cr, k); }));
        }
        for (const char* kind : {"diamonds", "stripes", "stars", "tiles", "dots"}) {
            const std::string k = kind;
            // Soft motifs, baked small and shown over two units.
            p.push_back(piece("wall-" + k, 128, 128, [k](cairo_t* cr) {
                // wallPattern works in a 200 px square, and 200 × 0.64 = 128, the size of this
                // picture. Changing one of the three numbers alone would break the repeat.
                cairo_scale(cr, 0.64, 0.64);
                wallPattern(cr, k);
            }));
        }
        for (const char* kind : {"planks", "carpet", "checker", "terracotta"}) {
            const std::string k = kind;
            p.push_back(piece("floor-" + k, 200, 120, [k](cairo_t* cr) { floorTile(cr, k); }));
        }
        p.push_back(piece("bunting", 600, 110, bunting));
        p.push_back(piece("book-shelf", 230, 110, bookShelf));
        p.push_back(piece("drawer-inside", 180, 64, drawerInside));
        p.push_back(piece("drawer-front-wood", 180, 68,
                          [](cairo_t* cr) { drawerFront(cr, hex(0xE8B07A)); }));
        p.push_back(piece("drawer-front-mint", 180, 68,
                          [](cairo_t* cr) { drawerFront(cr, hex(0xC3FAE8)); }));
        p.push_back(piece("drawer-front-cream", 180, 68,
                          [](cairo_t* cr) { drawerFront(cr, hex(0xFFE8CC)); }));
        p.push_back(piece("drawer-front-sea", 180, 68,
                          [](cairo_t* cr) { drawerFront(cr, hex(0xC5F6FA)); }));
        // A brown shade that fades from 35 percent at the top to clear at the bottom. Only the
        // alpha changes between the stops, so the colour stays the same all the way down.
        p.push_back(piece("floor-shade", 16, 64, [](cairo_t* cr) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 64);
            cairo_pattern_add_color_stop_rgba(g, 0, 0.3, 0.15, 0.05, 0.35);
            cairo_pattern_add_color_stop_rgba(g, 1, 0.3, 0.15, 0.05, 0.0);
            cairo_set_source(cr, g);
            cairo_paint(cr);
            cairo_pattern_destroy(g);
        }));
        // Flat bars across the full 32 px, without an outline on the left and right, so that
        // copies placed side by side join into one long board.
        p.push_back(piece("skirting", 32, 40, [](cairo_t* cr) {
            cairo_rectangle(cr, 0, 6, 32, 28);
            fillFlat(cr, lib::kWhite);
            cairo_rectangle(cr, 0, 4, 32, 5);
            fillFlat(cr, lib::kInk);
            cairo_rectangle(cr, 0, 31, 32, 5);
            fillFlat(cr, lib::kInk);
            cairo_rectangle(cr, 0, 12, 32, 4);
            fillFlat(cr, hex(0xE9ECEF));
        }));
        // The ellipse's half sizes of 62 and 18 leave 2 px free on each side of the 128 × 40
        // picture.
        p.push_back(
            piece("shadow", 128, 40, [](cairo_t* cr) { softShadow(cr, 64, 20, 62, 18, 0.5); }));
        return true;
    }
    if (atlas == "house-fireplace") {
        p.push_back(piece("entrance", 240, 420, entrance));
        p.push_back(piece("fireplace", 320, 300, fireplace));
        p.push_back(piece("mantel-clock", 100, 110, mantelClock));
        p.push_back(piece("sofa", 380, 200, sofa));
        p.push_back(piece("cushion", 130, 120, cushion));
        p.push_back(piece("wall-cabinet", 170, 170, wallCabinet));
        p.push_back(piece("basket-back", 150, 70, [](cairo_t* cr) { basket(cr, false); }));
        p.push_back(piece("basket-front", 150, 84, [](cairo_t* cr) { basket(cr, true); }));
        p.push_back(piece("floor-lamp", 100, 300, floorLamp));
        p.push_back(
            piece("rug", 440, 100, [](cairo_t* cr) { rug(cr, hex(0xFFC9C9), hex(0xF783AC)); }));
        return true;
    }
    if (atlas == "house-dining") {
        p.push_back(piece("sideboard", 380, 200, sideboard));
        p.push_back(piece("chest", 170, 250, chest));
        // The pivot lies on the cloth's front edge, 84 px down in a picture 90 px high, or 6 px
        // above the bottom. The next piece has its pivot at its very top, so both can be placed at
        // the same point and the shade starts at the edge.
        p.push_back(piece("table-top", 420, 90, tableTop, 0.5, 1.0 - 84.0 / 90));
        p.push_back(piece("under-table", 330, 170, underTable, 0.5, 1.0));
        p.push_back(piece("chair", 130, 230, chair));
        p.push_back(piece("wall-clock", 120, 120, wallClock));
        return true;
    }
    if (atlas == "house-bedroom") {
        p.push_back(piece("wardrobe", 300, 440, wardrobe));
        p.push_back(piece("bed", 460, 240, bed));
        p.push_back(piece("pillow", 150, 94, pillow));
        p.push_back(piece("bedside", 140, 170, bedside));
        p.push_back(piece("toybox", 240, 150, toybox));
        p.push_back(piece("toybox-inside", 240, 50, toyboxInside));
        p.push_back(piece("teddy", 110, 124, teddy));
        // The same drawing as the fireplace room's rug, in violet tones.
        p.push_back(piece("rug-round", 440, 100,
                          [](cairo_t* cr) { rug(cr, hex(0xD0BFFF), hex(0x9775FA)); }));
        return true;
    }
    if (atlas == "house-bathroom") {
        p.push_back(piece("tub-back", 340, 60, [](cairo_t* cr) { bathtub(cr, false); }));
        p.push_back(piece("tub", 340, 172, [](cairo_t* cr) { bathtub(cr, true); }));
        p.push_back(piece("shower-head", 140, 240, showerHead));
        p.push_back(piece("sink-back", 220, 70, sinkBack));
        p.push_back(piece("sink-cabinet", 220, 250, sinkCabinet));
        p.push_back(piece("mirror-cabinet", 170, 170, mirrorCabinet));
        p.push_back(piece("laundry-basket", 150, 170, laundryBasket));
        p.push_back(piece("towel-rail", 160, 150, towelRail));
        p.push_back(piece("duck", 90, 70, duck));
        return true;
    }
    if (atlas == "house-kitchen") {
        p.push_back(piece("fridge", 210, 410, fridge));
        p.push_back(piece("counter", 520, 200, counter));
        p.push_back(piece("tap", 70, 80, tap));
        p.push_back(piece("stove", 200, 220, stove));
        p.push_back(piece("kettle", 120, 110, kettle));
        p.push_back(piece("upper-cabinet", 300, 170, upperCabinet));
        p.push_back(piece("board", 110, 180, board));
        p.push_back(piece("fruit-bowl", 130, 86, fruitBowl));
        return true;
    }
    return false;
}

}  // namespace houseart
