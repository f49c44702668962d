/*
 * Paints five vehicles from the side, each as a stack of outlined shapes laid down from back to
 * front, so that a later shape hides the foot or edge of an earlier one. A function builds one
 * path, hands it to a fill or stroke helper and goes on to the next; nothing is kept between
 * calls. The wheels follow the body and overlap its lower edge. Their centre and radius, with 5
 * units of outline, give the ground heights listed in Vehicles.h: for the van 40 + 24 + 5 = 69, so
 * moving a wheel means changing that number too.
 */
#include "Vehicles.h"

#include "Shapes.h"

namespace art::library {

namespace {

// Placed by its centre close to the nose, so it reaches past the body: at x = 90 on the jeep it
// ends at 90 + 8 + 3 = 101 with its outline, still inside the ±120 box.
void headlight(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 8, 10);
    fillOutlined(cr, kLemon, 3, kInk);
}

}  // namespace

void van(cairo_t* cr) {
    cairo_move_to(cr, -90, 34);
    cairo_line_to(cr, -90, -44);
    cairo_curve_to(cr, -90, -58, -82, -64, -68, -64);
    cairo_line_to(cr, 40, -64);
    cairo_curve_to(cr, 56, -64, 62, -58, 70, -40);
    cairo_line_to(cr, 84, -10);
    cairo_curve_to(cr, 92, -6, 94, 0, 94, 10);
    cairo_line_to(cr, 94, 28);
    cairo_curve_to(cr, 94, 34, 90, 38, 84, 38);
    cairo_line_to(cr, -84, 38);
    cairo_curve_to(cr, -88, 38, -90, 36, -90, 34);
    cairo_close_path(cr);
    shape(cr, kGreen);
    sheen(cr, -20, -50, 60, 7, 0.35);
    // Windscreen and two side windows.
    cairo_move_to(cr, 42, -52);
    cairo_curve_to(cr, 50, -52, 54, -48, 58, -40);
    cairo_line_to(cr, 72, -12);
    cairo_line_to(cr, 42, -12);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    // Both side windows are 50 wide and end at -28 and 32. The next pane starts at -18 and 42,
    // which leaves equal pillars of 10 units.
    roundedRect(cr, -78, -52, 50, 36, 10);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -18, -52, 50, 36, 10);
    fillOutlined(cr, kGlass, 3.5, kInk);
    // A cheerful stripe along the side.
    roundedRect(cr, -90, 2, 184, 12, 0);
    // Square ends, because the stripe runs from -90 to 94, the full width of the body. It has to
    // come before the door line, the headlight and the wheels, which all lie partly over it.
    fillFlat(cr, kLemon);
    line(cr, 26, -8, 26, 34, kInk, 3);
    headlight(cr, 88, 0);
    wheel(cr, -50, 40, 24);
    wheel(cr, 56, 40, 24);
}

// The cabin's foot is at y = -6 and the body starts at y = -10, so 4 units are tucked away and no
// gap can open between them. The windows end at -10 and also have to be painted before the body.
void car(cairo_t* cr) {
    // Cabin first, so the body's outline sits over its foot.
    cairo_move_to(cr, -56, -6);
    cairo_line_to(cr, -44, -46);
    cairo_curve_to(cr, -40, -56, -34, -60, -22, -60);
    cairo_line_to(cr, 18, -60);
    cairo_curve_to(cr, 28, -60, 34, -56, 42, -46);
    cairo_line_to(cr, 66, -6);
    cairo_close_path(cr);
    shape(cr, kRed);
    cairo_move_to(cr, -42, -10);
    cairo_line_to(cr, -34, -40);
    cairo_curve_to(cr, -32, -46, -28, -48, -22, -48);
    cairo_line_to(cr, -2, -48);
    cairo_line_to(cr, -2, -10);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    cairo_move_to(cr, 8, -10);
    cairo_line_to(cr, 8, -48);
    cairo_line_to(cr, 18, -48);
    cairo_curve_to(cr, 24, -48, 28, -46, 32, -40);
    cairo_line_to(cr, 50, -10);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -94, -10, 188, 50, 24);
    shape(cr, kRed);
    sheen(cr, -10, 2, 70, 6, 0.35);
    line(cr, 4, 0, 16, 0, kInk, 4);
    headlight(cr, 86, 8);
    ellipse(cr, -90, 10, 4, 7);
    fillOutlined(cr, kOrange, 2.5, kInk);
    wheel(cr, -52, 40, 24);
    wheel(cr, 54, 40, 24);
}

void jeep(cairo_t* cr) {
    const Rgb olive = hex(0x82C91E);
    // The spare wheel on the back.
    circle(cr, -86, 0, 26);
    // The spare wheel reaches x = -86 - 26 - 5 = -117, close to the limit of 120. The body begins
    // at -70 and later covers its inner edge.
    shape(cr, kTyre);
    circle(cr, -86, 0, 12);
    fillOutlined(cr, kSilver, 3, kInk);
    // Roll bar and open top.
    cairo_move_to(cr, -52, -16);
    cairo_line_to(cr, -44, -66);
    cairo_line_to(cr, 16, -66);
    cairo_line_to(cr, 30, -16);
    // An ink stroke of 14 under a grey one of 5 leaves (14 - 5) / 2 = 4.5 units of outline on each
    // side. The path is built twice, once for each stroke; rod() draws one straight piece and
    // can't follow these bends.
    strokeRound(cr, kInk, 14);
    cairo_move_to(cr, -52, -16);
    cairo_line_to(cr, -44, -66);
    cairo_line_to(cr, 16, -66);
    cairo_line_to(cr, 30, -16);
    strokeRound(cr, hex(0x495057), 5);
    // A seat and the steering wheel, seen through the open top.
    roundedRect(cr, -34, -52, 24, 40, 9);
    // The seat goes down to y = -12 while the body's top is at -22, so its lowest 10 units vanish
    // behind the body painted later.
    shape(cr, kOrange);
    rod(cr, 32, -18, 22, -36, 6, hex(0x495057));
    ellipse(cr, 20, -38, 5, 12);
    shape(cr, hex(0x495057));
    // Windscreen.
    cairo_move_to(cr, 44, -18);
    cairo_line_to(cr, 56, -58);
    cairo_line_to(cr, 66, -56);
    cairo_line_to(cr, 62, -18);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    // Boxy body with chunky wheel arches.
    cairo_move_to(cr, -70, 26);
    cairo_line_to(cr, -70, -12);
    cairo_curve_to(cr, -70, -20, -66, -22, -58, -22);
    cairo_line_to(cr, 40, -22);
    cairo_line_to(cr, 52, -10);
    cairo_line_to(cr, 86, -8);
    cairo_curve_to(cr, 94, -8, 96, -4, 96, 4);
    cairo_line_to(cr, 96, 22);
    cairo_curve_to(cr, 96, 28, 92, 30, 86, 30);
    cairo_line_to(cr, -62, 30);
    cairo_curve_to(cr, -68, 30, -70, 28, -70, 26);
    cairo_close_path(cr);
    shape(cr, olive);
    sheen(cr, 0, -12, 54, 5, 0.35);
    roundedRect(cr, -20, -10, 40, 6, 3);
    // Derived from the body colour, so this mark follows when olive is changed.
    fillFlat(cr, outlineOf(olive), 0.6);
    headlight(cr, 90, 4);
    wheel(cr, -42, 36, 29);
    wheel(cr, 58, 36, 29);
}

void cabrio(cairo_t* cr) {
    // Seats peeking out of the open top, and the windscreen.
    roundedRect(cr, -46, -46, 22, 44, 10);
    // Both seats end at y = -2, 10 units below the body's top edge at -12, although their heights
    // differ.
    shape(cr, kCream);
    roundedRect(cr, -8, -40, 20, 38, 10);
    shape(cr, kCream);
    cairo_move_to(cr, 28, -6);
    cairo_line_to(cr, 38, -46);
    cairo_line_to(cr, 48, -44);
    cairo_line_to(cr, 46, -6);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    circle(cr, 22, -20, 10);
    // Stroked and not filled, so what lies behind the steering wheel stays visible through the
    // ring.
    strokeRound(cr, kInk, 4);
    // Long low body with round fenders.
    cairo_move_to(cr, -92, 26);
    cairo_curve_to(cr, -96, 6, -92, -10, -76, -12);
    cairo_line_to(cr, 50, -12);
    cairo_curve_to(cr, 76, -12, 94, -4, 96, 12);
    cairo_curve_to(cr, 98, 26, 92, 34, 82, 34);
    cairo_line_to(cr, -82, 34);
    cairo_curve_to(cr, -88, 34, -92, 30, -92, 26);
    cairo_close_path(cr);
    shape(cr, kCherry);
    sheen(cr, -6, -2, 74, 5, 0.35);
    line(cr, -22, 6, 60, 6, outlineOf(kCherry), 3);
    headlight(cr, 88, 8);
    wheel(cr, -54, 36, 23);
    wheel(cr, 56, 36, 23);
    // A little heart on the door, because this one is the prettiest.
    heartPath(cr, 6, 18, 9);
    // Painted last, between the wheels, which leave x = -31 to 33 free.
    fillOutlined(cr, kWhite, 2.5, kInk);
}

void racingCar(cairo_t* cr) {
    // Rear wing.
    roundedRect(cr, -96, -46, 16, 44, 4);
    // The post comes first: the wing's plank then covers its top and the body its foot.
    shape(cr, kRed);
    roundedRect(cr, -104, -52, 40, 14, 5);
    shape(cr, kRed);
    // Long pointed body.
    cairo_move_to(cr, -86, 18);
    cairo_line_to(cr, -86, -12);
    cairo_curve_to(cr, -86, -20, -80, -24, -70, -24);
    cairo_line_to(cr, -8, -24);
    cairo_curve_to(cr, 10, -24, 30, -14, 60, -8);
    cairo_line_to(cr, 96, 2);
    cairo_curve_to(cr, 102, 4, 102, 16, 96, 18);
    cairo_close_path(cr);
    shape(cr, kBlue);
    // Front wing.
    roundedRect(cr, 72, 10, 32, 12, 5);
    shape(cr, kRed);
    line(cr, -70, -4, 60, 0, kLemon, 8);
    sheen(cr, -30, -16, 36, 4, 0.4);
    // Driver's helmet with a visor.
    circle(cr, -22, -32, 18);
    // Unlike the seats of the open cars, the helmet is painted after the body and overlaps it: its
    // bottom is at -32 + 18 = -14, the body's top there at -24.
    shape(cr, kYellow);
    cairo_move_to(cr, -20, -40);
    cairo_line_to(cr, -4, -40);
    cairo_curve_to(cr, 0, -34, 0, -28, -4, -26);
    cairo_line_to(cr, -20, -26);
    cairo_close_path(cr);
    // The visor bulges to about x = -1, some 3 units past the helmet's edge at -22 + 18 = -4,
    // which shows which way the driver looks.
    fillOutlined(cr, hex(0x495057), 2.5, kInk);
    wheel(cr, -56, 24, 24);
    wheel(cr, 56, 24, 24);
}

}  // namespace art::library
