// The house's moving parts: doors that swing, curtains that gather, a lid and a tablecloth that
// lift, and the fire, water and steam loops.
#include <algorithm>
#include <cmath>

#include "HouseArt.h"
#include "Shapes.h"

namespace houseart {

using namespace art;
namespace lib = art::library;

namespace {

struct Point {
    double x, y;
};

// A door panel seen swinging on its hinge: (u, v) in 0..1 across and down the panel, mapped
// onto the turned panel (its far edge grows as it comes towards us).
struct Swing {
    // The hinge's x, the panel's vertical middle, its size when shut, and the angle in radians, 0
    // being shut.
    double hx, cy, w, h, angle;
    // Goes left of the hinge once the angle passes 90 degrees: at 115 a panel 120 wide ends about
    // 51 px to the left.
    double farX() const { return hx + w * std::cos(angle); }
    // The far edge is 1.16 times the height at 90 degrees and about 1.145 times at 115.
    double grow() const { return 1 + 0.16 * std::sin(angle); }
    // Both the x and the half height change linearly with u, so straight lines on the panel stay
    // straight. For a 120 by 130 door hinged at (140, 95), the corner (1, 0) is at (260, 30) when
    // shut and near (89, 21) at 115 degrees.
    Point at(double u, double v) const {
        const double x = hx + (farX() - hx) * u;
        const double half = h / 2 * (1 + (grow() - 1) * u);
        return {x, cy + (v * 2 - 1) * half};
    }
    // True up to 90 degrees. Of the door steps in use, 0, 46, 86.25 and 115 degrees, only the last
    // shows the back.
    bool front() const { return std::cos(angle) >= 0; }
    // Only adds a closed outline to the current path and paints nothing, so a caller can join
    // several quads before filling, as the glass door's frame does.
    void quad(cairo_t* cr, double u0, double v0, double u1, double v1) const {
        const Point a = at(u0, v0), b = at(u1, v0), c = at(u1, v1), d = at(u0, v1);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, c.x, c.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
    }
};

enum class DoorLook { Wood, White, Mint, Glass, Wardrobe, Entrance, Fridge };

// The panel's main colour on each face; Swing::front() decides which one is used.
struct DoorStyle {
    Rgb front;
    Rgb back;
};

DoorStyle styleOf(DoorLook look) {
    switch (look) {
        case DoorLook::Wood:
            return {hex(0xD9925A), hex(0xA8683A)};
        case DoorLook::White:
            return {hex(0xFFF9F0), hex(0xE3D5C5)};
        case DoorLook::Mint:
            return {hex(0x96E6C8), hex(0x63C2A0)};
        case DoorLook::Glass:
            return {hex(0xE6A46E), hex(0xB57A48)};
        case DoorLook::Wardrobe:
            return {hex(0xB197FC), hex(0x8467E0)};
        case DoorLook::Entrance:
            return {hex(0x3BC9DB), hex(0x1C9DB0)};
        case DoorLook::Fridge:
            return {hex(0xF8F9FA), hex(0xDDE3EA)};
    }
    // A value outside the enumerators gets the same colours as Wood.
    return {hex(0xD9925A), hex(0xA8683A)};
}

void doorFace(cairo_t* cr, const Swing& s, DoorLook look) {
    const DoorStyle style = styleOf(look);
    const bool front = s.front();
    if (look == DoorLook::Glass) {
        // A wooden frame round a clear pane: what is behind it shows through.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        // Both quads run the same way round, so the default winding rule would fill the pane too.
        // Even-odd leaves it as a hole in the sprite. The rule belongs to the context's state, so
        // it is set back afterwards for the fills that follow.
        s.quad(cr, 0, 0, 1, 1);
        s.quad(cr, 0.16, 0.1, 0.84, 0.9);
        inked(cr, front ? style.front : style.back);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    } else {
        s.quad(cr, 0, 0, 1, 1);
        inked(cr, front ? style.front : style.back);
    }
    // From behind, the pane gets its tint but no inked edge or glints, and the return also skips
    // the knob.
    if (!front && look == DoorLook::Glass) {
        s.quad(cr, 0.16, 0.1, 0.84, 0.9);
        fillFlat(cr, hex(0xD0F4FF), 0.28);
        return;
    }
    // Leaving here keeps the highlight and the handle off the back of the door.
    if (!front) {
        // The inside of the door: plain, with the fridge's shelves.
        if (look == DoorLook::Fridge) {
            for (double v : {0.3, 0.55, 0.8}) {
                // Each shelf is 0.05 of the height, 17 px on the 340 px fridge door, and narrows
                // with the panel as it turns.
                s.quad(cr, 0.1, v, 0.9, v + 0.05);
                inked(cr, hex(0xC5F6FA));
            }
        }
        return;
    }
    switch (look) {
        case DoorLook::Glass:
            s.quad(cr, 0.16, 0.1, 0.84, 0.9);
            fillFlat(cr, hex(0xD0F4FF), 0.28);
            s.quad(cr, 0.16, 0.1, 0.84, 0.9);
            strokeRound(cr, lib::kInk, 4);
            // Each glint moves 0.25 across as it climbs, so the second ends at u = 0.75. Both stay
            // inside the pane, which spans 0.16 to 0.84, and need no clip. Their ends go through
            // the swing but their line widths do not.
            for (double u : {0.3, 0.5}) {
                const Point a = s.at(u, 0.88), b = s.at(u + 0.25, 0.14);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
                strokeRound(cr, lib::kWhite, u < 0.4 ? 10 : 5, 0.7);
            }
            break;
        case DoorLook::Entrance: {
            // A window with a bar down its middle, a lighter panel below it, and a yellow plate
            // that lies inside that panel and so must be drawn after it.
            s.quad(cr, 0.2, 0.08, 0.8, 0.34);
            inked(cr, hex(0xFFF3BF));
            const Point m0 = s.at(0.5, 0.08), m1 = s.at(0.5, 0.34);
            cairo_move_to(cr, m0.x, m0.y);
            cairo_line_to(cr, m1.x, m1.y);
            strokeRound(cr, lib::kInk, 4);
            s.quad(cr, 0.2, 0.45, 0.8, 0.88);
            inked(cr, lighter(style.front, 0.25));
            s.quad(cr, 0.36, 0.55, 0.64, 0.6);
            inked(cr, hex(0xFFD43B));
            break;
        }
        case DoorLook::Fridge:
            // The front stays smooth; only the highlight and the long handle below are added.
            break;
        default:
            // The remaining looks share one lighter inset panel, differing only in colour.
            s.quad(cr, 0.16, 0.1, 0.84, 0.9);
            inked(cr, lighter(style.front, 0.22));
            break;
    }
    // Light catches the near top corner.
    s.quad(cr, 0.06, 0.03, 0.5, 0.07);
    fillFlat(cr, lib::kWhite, 0.35);
    if (look == DoorLook::Fridge) {
        // Both ends go through the swing, so the handle moves and lengthens with the panel while
        // keeping its thickness. The return leaves out the knob.
        const Point a = s.at(0.84, 0.12), b = s.at(0.84, 0.42);
        capsule(cr, a.x, a.y, b.x, b.y, 12);
        fillOutlined(cr, hex(0xCED4DA), 3.5, lib::kInk);
        return;
    }
    const Point k = s.at(0.84, look == DoorLook::Wardrobe ? 0.5 : 0.5);
    // Only the knob's centre follows the swing. Its radius is fixed, so it stays round even at
    // 86.25 degrees, where a 120 px door is under 8 px wide.
    knob(cr, k.x, k.y, look == DoorLook::Entrance ? 11 : 9);
}

// A door of w × h on a hinge in the middle of a (2w + 40) × (h + 60) frame; it swings out to
// 115 degrees over the frames.
std::vector<Piece> hingedDoor(DoorLook look, int w, int h, std::vector<double> steps) {
    // Gives one frame per step, in the order given; the empty names make them numbered frames.
    // Each step is a share of 115 degrees, so 0.4 is 46 degrees.
    std::vector<Piece> frames;
    for (double p : steps) {
        // The width leaves 20 px beyond a shut door's far edge. The height must also hold the
        // growth of that edge: for h = 340 its half height reaches about 197 px of the 200
        // available, so a stronger growth or a taller door needs a larger margin here.
        const int fw = 2 * w + 40, fh = h + 60;
        // Captures by value, because the drawing runs after this function has returned and its
        // locals are gone.
        frames.push_back({"", fw, fh, 0.5, 0.5, [=](cairo_t* cr) {
                              const Swing s{fw / 2.0, fh / 2.0, static_cast<double>(w),
                                            static_cast<double>(h), lib::rad(115 * p)};
                              // A shut door casts no shadow. The test is also needed because the
                              // shadow's width is a multiple of p, and at 0 softShadow would scale
                              // the context by zero.
                              if (p > 0) {
                                  // Its shadow falls on the wall behind as it opens.
                                  softShadow(cr, fw / 2.0 - 6, fh / 2.0 + h * 0.46, w * 0.3 * p, 10,
                                             0.2);
                              }
                              // Drawn after the shadow so that the panel covers it.
                              doorFace(cr, s, look);
                          }});
    }
    return frames;
}

// Curtains on a rod over a window: two panels that gather to the sides as `p` goes to 1.
void curtainPanels(cairo_t* cr, double w, double h, double p, Rgb fabric) {
    // The pivot worked out in curtains() uses the same 16, so the two must change together.
    const double rodY = 16;
    for (double side : {-1.0, 1.0}) {
        // The outer edges stay put and only the width shrinks. For w = 250 a panel goes from 137
        // px to about 44: the left one always starts at x = 2 and the right one always ends at
        // 288.
        const double width = (w / 2 + 12) * (1 - 0.68 * p);
        const double outer = w / 2 + 18;
        const double x0 = side < 0 ? w / 2 + 20 - outer : w / 2 + 20 + outer - width;
        const double x1 = x0 + width;
        const double tie = rodY + h * 0.62;
        // Kept as a function because the same path is needed twice, first to paint the cloth and
        // then to clip the folds and trim.
        auto outline = [&] {
            cairo_move_to(cr, x0, rodY);
            cairo_line_to(cr, x1, rodY);
            // Of the four steps, 0.75 and 1 are tied back, while 0 and 0.4 hang loose.
            if (p > 0.5) {
                // Tied back: the inner edge curves to the tie and flares out below it.
                const double inner = side < 0 ? x1 : x0;
                // The waist is 0.45 of the width in from the inner edge. It is worked out again
                // below for the tie, and the two must agree or the tie will miss the cloth.
                const double waist = side < 0 ? x1 - width * 0.45 : x0 + width * 0.45;
                // The top line always ends at x1, which is the inner edge of the left panel but
                // the outer edge of the right one. The left panel can therefore go down its curve
                // at once, while the right goes down its straight side, along the hem and back up
                // the curve, with the control points in reverse order.
                if (side < 0) {
                    cairo_curve_to(cr, inner, rodY + h * 0.3, waist, tie - 20, waist, tie);
                    cairo_curve_to(cr, waist, tie + 30, inner, rodY + h * 0.9, inner, rodY + h);
                    cairo_line_to(cr, x0, rodY + h);
                } else {
                    cairo_line_to(cr, x1, rodY + h);
                    cairo_line_to(cr, inner, rodY + h);
                    cairo_curve_to(cr, inner, rodY + h * 0.9, waist, tie + 30, waist, tie);
                    cairo_curve_to(cr, waist, tie - 20, inner, rodY + h * 0.3, x0, rodY);
                }
            } else {
                // At p = 0 the control points are in line and the edge is straight. At 0.4 they
                // sit 4 px to either side of x1, giving a slight S, mirrored between the panels.
                const double sway = 10 * p * side;
                cairo_curve_to(cr, x1 + sway, rodY + h * 0.4, x1 - sway, rodY + h * 0.7, x1,
                               rodY + h);
                cairo_line_to(cr, x0, rodY + h);
            }
            cairo_close_path(cr);
        };
        outline();
        inked(cr, fabric);
        cairo_save(cr);
        outline();
        cairo_clip(cr);
        // Folds.
        const int folds = 3;
        for (int i = 1; i <= folds; ++i) {
            // Dividing by folds + 1 leaves equal gaps at both edges too: about 34 px each on a
            // shut panel of 137.
            const double fx = x0 + width * i / (folds + 1.0);
            cairo_move_to(cr, fx, rodY + 14);
            // On tied curtains the lower ends shift 6 px towards the middle of the window, on both
            // panels.
            cairo_line_to(cr, fx + (p > 0.5 ? side * -6 : 0), rodY + h - 18);
            strokeRound(cr, darker(fabric, 0.25), 4, 0.6);
        }
        // A scallop of lighter trim along the bottom.
        cairo_move_to(cr, x0 + 4, rodY + h - 8);
        cairo_line_to(cr, x1 - 4, rodY + h - 8);
        strokeRound(cr, lighter(fabric, 0.5), 7);
        // The clip must end here, since the tie reaches 16 px either side of the waist and so
        // sticks out past the cloth.
        cairo_restore(cr);
        if (p > 0.5) {
            const double waist = side < 0 ? x1 - width * 0.45 : x0 + width * 0.45;
            capsule(cr, waist - 16, tie, waist + 16, tie, 12);
            inked(cr, hex(0xFFD43B));
        }
    }
    // The rod with its round ends.
    capsule(cr, 6, rodY, w + 34, rodY, 12);
    inked(cr, hex(0xA8683A));
    // The rod and its ends come after both panels, so they cover the cloth's top edge. The ends
    // are 8 px in from each side of the frame, which is w + 40 wide.
    for (double x : {8.0, w + 32}) {
        circle(cr, x, rodY, 11);
        inked(cr, hex(0xFFD43B));
    }
}

std::vector<Piece> curtains(double w, double h, Rgb fabric) {
    std::vector<Piece> frames;
    // The steps get smaller, so the curtains gather quickly at first and then settle.
    for (double p : {0.0, 0.4, 0.75, 1.0}) {
        // The pivot is measured from the bottom of the frame, so this value puts it on the rod, 16
        // px below the top.
        frames.push_back({"", static_cast<int>(w + 40), static_cast<int>(h + 40), 0.5,
                          1.0 - 16.0 / (h + 40),
                          [=](cairo_t* cr) { curtainPanels(cr, w, h, p, fabric); }});
    }
    return frames;
}

// A shower curtain on its rail, pushed to the right as `p` goes to 1.
std::vector<Piece> showerCurtain() {
    std::vector<Piece> frames;
    // The frame size below is written out for these numbers: 20 px on either side of the cloth,
    // and room under the hem for its waves.
    const double w = 250, h = 290;
    for (double p : {0.0, 0.4, 0.75, 1.0}) {
        frames.push_back({"", 290, 330, 0.5, 1.0 - 18.0 / 330, [=](cairo_t* cr) {
                              // The same 18 as in the pivot above, which puts the pivot on the
                              // rail.
                              const double rail = 18;
                              // The right edge is fixed at 270 and the left one moves from 20 to
                              // 200, leaving a bunch 70 px wide.
                              const double left = 20 + w * 0.72 * p;
                              const double right = 20 + w;
                              // Gives 7, 5, 4 and 3 waves over the four steps. It must stay above
                              // zero, as the width is divided by it next.
                              const int waves = static_cast<int>(std::round(7 - 4 * p));
                              const double step = (right - left) / waves;
                              cairo_move_to(cr, left, rail);
                              cairo_line_to(cr, right, rail);
                              cairo_line_to(cr, right, rail + h);
                              // Runs from right to left because the path has just come down the
                              // right side. Control points 12 px below the hem make each wave hang
                              // about 9 px, and the last curve ends at the left edge, ready for
                              // the path to close.
                              for (int i = waves; i > 0; --i) {
                                  const double x = left + step * (i - 1);
                                  cairo_curve_to(cr, x + step * 0.7, rail + h + 12, x + step * 0.3,
                                                 rail + h + 12, x, rail + h);
                              }
                              cairo_close_path(cr);
                              inked(cr, hex(0xA5D8FF));
                              // Polka dots and folds.
                              for (int i = 0; i < waves; ++i) {
                                  const double x = left + step * (i + 0.5);
                                  cairo_move_to(cr, left + step * i, rail + 10);
                                  cairo_line_to(cr, left + step * i, rail + h - 6);
                                  strokeRound(cr, hex(0x74C0FC), 4, 0.7);
                                  for (double y : {60.0, 140.0, 220.0}) {
                                      // Odd waves have their dots 36 px lower, so neighbouring
                                      // columns are staggered: 60, 140, 220 beside 96, 176, 256.
                                      circle(cr, x, rail + y + (i % 2) * 36, 9);
                                      fillFlat(cr, lib::kWhite, 0.9);
                                  }
                              }
                              capsule(cr, 8, rail, w + 32, rail, 10);
                              inked(cr, hex(0xDEE2E6));
                              // One ring more than there are waves, so both edges of the cloth
                              // hang from one: 8 rings when shut, 4 when open.
                              for (int i = 0; i <= waves; ++i) {
                                  circle(cr, left + step * i, rail, 6);
                                  inked(cr, hex(0xFFD43B));
                              }
                          }});
    }
    return frames;
}

// The toy box's lid, hinged at its back edge: flat on the box, then standing up.
std::vector<Piece> toyboxLid() {
    std::vector<Piece> frames;
    for (double p : {0.0, 0.35, 0.7, 1.0}) {
        frames.push_back({"", 240, 200, 0.5, 30.0 / 200, [=](cairo_t* cr) {
                              // 30 px above the bottom of the 200 px frame, which is where the
                              // pivot is; moving one means moving the other.
                              const double base = 170;  // the hinge line
                              // The lid's visible height: 40, 82, 124 and then 160 px, which
                              // leaves 10 px above it.
                              const double rise = 40 + 120 * p;
                              // The far edge narrows from 212 to 192 px as the lid stands up,
                              // while the hinge edge keeps its 224.
                              const double inset = 10 * p;
                              cairo_move_to(cr, 14 + inset, base - rise);
                              cairo_line_to(cr, 226 - inset, base - rise);
                              cairo_line_to(cr, 232, base);
                              cairo_line_to(cr, 8, base);
                              cairo_close_path(cr);
                              // Below the halfway point the starred face shows, in the steps 0 and
                              // 0.35. The steps 0.7 and 1 show the other face, paler and with a
                              // single band.
                              inked(cr, p < 0.5 ? hex(0xFF6B6B) : hex(0xFFA8A8));
                              if (p < 0.5) {
                                  for (double x : {60.0, 120.0, 180.0}) {
                                      // Halfway up the visible lid, so the stars move up as it
                                      // rises.
                                      lib::starPath(cr, x, base - rise / 2, 12, 5);
                                      fillFlat(cr, hex(0xFFE066));
                                  }
                              } else {
                                  cairo_rectangle(cr, 30, base - rise + 16, 180, 6);
                                  fillFlat(cr, hex(0xFF8787), 0.8);
                              }
                          }});
    }
    return frames;
}

// The tablecloth's front, hanging from the table's edge to the floor, then lifted up.
std::vector<Piece> tablecloth() {
    std::vector<Piece> frames;
    for (double p : {0.0, 0.35, 0.7, 1.0}) {
        frames.push_back({"", 360, 200, 0.5, 1.0 - 12.0 / 200, [=](cairo_t* cr) {
                              // The table's edge is 12 px below the top of the frame, matching the
                              // pivot.
                              const double top = 12, w = 330, x0 = 15;
                              // The hanging length goes from 170 px through about 121 and 72 to
                              // 31, so a strip of cloth still shows when fully lifted.
                              const double drop = 170 * (1 - 0.82 * p);
                              cairo_move_to(cr, x0, top);
                              cairo_line_to(cr, x0 + w, top);
                              cairo_line_to(cr, x0 + w - 6 * p, top + drop);
                              const int waves = 6;
                              // Six scallops of 55 px, drawn right to left from the right corner.
                              // They hang about 10 px below the drop, so the longest cloth ends
                              // near y = 192 in the 200 px frame.
                              for (int i = waves; i > 0; --i) {
                                  const double x = x0 + w * (i - 1) / waves;
                                  const double xn = x0 + w * i / waves;
                                  cairo_curve_to(cr, xn - 10, top + drop + 14, x + 10,
                                                 top + drop + 14, x, top + drop);
                              }
                              cairo_close_path(cr);
                              inked(cr, hex(0xFFFFFF));
                              // Red checks.
                              cairo_save(cr);
                              // The clip trims the checks at the sides as well: the last column
                              // starts at x = 333 and would run to 355, but the cloth ends at 345.
                              cairo_rectangle(cr, x0, top, w, drop + 10);
                              cairo_clip(cr);
                              // Stripes of 22 px every 44 leave equal white gaps. Where a column
                              // meets a row the two half-clear layers add up to a deeper red,
                              // which makes the check pattern.
                              for (double x = x0 + 10; x < x0 + w; x += 44) {
                                  cairo_rectangle(cr, x, top, 22, drop + 14);
                                  fillFlat(cr, hex(0xFF8787), 0.55);
                              }
                              for (double y = top + 10; y < top + drop + 14; y += 44) {
                                  cairo_rectangle(cr, x0, y, w, 22);
                                  fillFlat(cr, hex(0xFF8787), 0.55);
                              }
                              cairo_restore(cr);
                              if (p > 0) {
                                  // The lifted cloth bunches at the edge.
                                  capsule(cr, x0 + 4, top + 4, x0 + w - 4, top + 4, 18 * p + 4);
                                  // The bunch thickens with the lift, from about 10 px at 0.35 to
                                  // 22 at 1, and comes after the restore so that the clip doesn't
                                  // cut it.
                                  inked(cr, hex(0xFFF0F0));
                              }
                          }});
    }
    return frames;
}

// Here w is half the width at the base. The base stays still and lean moves the tip and the
// control points near it, so the flame bends instead of sliding.
void flame(cairo_t* cr, double x, double base, double h, double w, double lean, Rgb c) {
    cairo_move_to(cr, x - w, base);
    cairo_curve_to(cr, x - w * 1.1, base - h * 0.5, x + lean - w * 0.2, base - h * 0.8, x + lean,
                   base - h);
    cairo_curve_to(cr, x + lean + w * 0.3, base - h * 0.7, x + w * 1.2, base - h * 0.45, x + w,
                   base);
    cairo_close_path(cr);
    fillFlat(cr, c);
}

std::vector<Piece> fire() {
    std::vector<Piece> frames;
    for (int i = 0; i < 6; ++i) {
        // Six frames, 60 degrees apart, in one turn.
        const double a = 2 * M_PI * i / 6.0;
        frames.push_back(
            {"", 180, 140, 0.5, 12.0 / 140, [a](cairo_t* cr) {
                 // The flames start 10 px above this line and are painted after the logs, so they
                 // rise in front of them.
                 const double base = 124;
                 // Logs.
                 capsule(cr, 34, base - 4, 146, base - 14, 22);
                 inked(cr, hex(0x8B5A3C));
                 capsule(cr, 40, base - 16, 140, base - 2, 20);
                 inked(cr, hex(0xA0703F));
                 const double xs[] = {62, 90, 118};
                 for (int k = 0; k < 3; ++k) {
                     // An offset of 2.1 radians is close to a third of a turn, so the three flames
                     // are never at the same height phase.
                     const double t = a + k * 2.1;
                     // The height swings between 56 and 100 px, with 20 more for the middle flame.
                     const double h = 78 + 22 * std::sin(t) + (k == 1 ? 20 : 0);
                     // Three layers share one base, each shorter and narrower than the last. The
                     // order matters: the large orange one would hide the others if it came later.
                     flame(cr, xs[k], base - 10, h, 22, 10 * std::sin(t * 1.3), hex(0xFF922B));
                     flame(cr, xs[k], base - 10, h * 0.7, 14, 8 * std::sin(t * 1.3), hex(0xFFD43B));
                     flame(cr, xs[k], base - 10, h * 0.38, 7, 4 * std::sin(t), hex(0xFFF9DB));
                 }
                 // A spark drifting up.
                 circle(cr, 90 + 30 * std::sin(a), 40 - 10 * std::cos(a), 4);
                 // The spark's centre goes round an ellipse 60 px wide and 20 high about (90, 40),
                 // and is back at its start after six frames.
                 fillFlat(cr, hex(0xFFE066), 0.9);
             }});
    }
    return frames;
}

// Falling water from a tap: a wavering ribbon with bright streaks, pivot at the spout.
std::vector<Piece> tapWater() {
    std::vector<Piece> frames;
    for (int i = 0; i < 4; ++i) {
        // Quarter turns make sin(a) run 0, 1, 0, -1, so the ribbon has the same shape in frames 0
        // and 2 and only the streaks differ.
        const double a = 2 * M_PI * i / 4.0;
        frames.push_back(
            {"", 60, 150, 0.5, 1.0, [a, i](cairo_t* cr) {
                 cairo_move_to(cr, 22, 0);
                 cairo_curve_to(cr, 20 + 3 * std::sin(a), 50, 24 - 3 * std::sin(a), 100, 18, 140);
                 cairo_line_to(cr, 42, 140);
                 // The right edge is drawn upwards, so the control point at 100 comes before the
                 // one at 50. Its wobble is opposite to the left edge's: the ribbon narrows at one
                 // height while it widens at the other.
                 cairo_curve_to(cr, 36 + 3 * std::sin(a), 100, 40 - 3 * std::sin(a), 50, 38, 0);
                 cairo_close_path(cr);
                 fillOutlined(cr, hex(0x74C0FC), 3, hex(0x339AF0));
                 for (int k = 0; k < 3; ++k) {
                     // Streaks are 45 px apart and fall 12 px a frame; in frame 2 the third, at
                     // 134, wraps to 4. The last frame has them at 16, 56 and 101 and the first at
                     // 20, 65 and 110, so they keep falling when the loop restarts.
                     const double y = std::fmod(20 + k * 45 + i * 12, 130);
                     cairo_move_to(cr, 28, y);
                     cairo_line_to(cr, 28, y + 16);
                     strokeRound(cr, lib::kWhite, 4, 0.85);
                 }
                 for (double dx : {-14.0, 14.0}) {
                     // Here dx is both the drop's distance from the middle and a phase in radians,
                     // so the two drops sway out of step.
                     circle(cr, 30 + dx + 4 * std::sin(a + dx), 138, 6);
                     fillFlat(cr, hex(0xA5D8FF));
                 }
             }});
    }
    return frames;
}

// The shower's spray: streaks fanning down from the rose, pivot at the rose.
std::vector<Piece> showerWater() {
    std::vector<Piece> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back({"", 170, 230, 0.5, 1.0, [i](cairo_t* cr) {
                              for (int k = -3; k <= 3; ++k) {
                                  // The seven streaks are 9 px apart at the top and 24 at the
                                  // bottom, which spreads them from 13 to 157 in the 170 px frame.
                                  const double x0 = 85 + k * 9, x1 = 85 + k * 24;
                                  cairo_move_to(cr, x0, 4);
                                  cairo_line_to(cr, x1, 224);
                                  strokeRound(cr, hex(0x74C0FC), 7, 0.75);
                                  for (int d = 0; d < 3; ++d) {
                                      // The share of the way down the streak. Drops are 0.33 apart
                                      // and move 0.08 a frame, so four frames carry each nearly to
                                      // where the next one began. The k term staggers the streaks:
                                      // k = 3, d = 2, i = 3 gives 1.35, which wraps to 0.35.
                                      const double t = std::fmod(
                                          0.15 + d * 0.33 + i * 0.08 + (k + 3) * 0.05, 1.0);
                                      circle(cr, x0 + (x1 - x0) * t, 4 + 220 * t, 5);
                                      fillFlat(cr, lib::kWhite, 0.9);
                                  }
                              }
                          }});
    }
    return frames;
}

// Puffs of steam rising from the kettle's spout, pivot at the spout.
std::vector<Piece> steam() {
    std::vector<Piece> frames;
    for (int i = 0; i < 4; ++i) {
        frames.push_back({"", 120, 150, 0.5, 0.0, [i](cairo_t* cr) {
                              for (int k = 0; k < 3; ++k) {
                                  // Puffs are a third of the climb apart and move a twelfth per
                                  // frame, so after four frames each has the height and size the
                                  // next one started with. The largest value is 11/12.
                                  const double t = std::fmod(k / 3.0 + i / 12.0, 1.0);
                                  // The pivot is at the bottom of the frame, so a puff starts 10
                                  // px above it. Halfway up it is at y = 80 with a radius of 22.
                                  const double y = 140 - 120 * t;
                                  const double r = 12 + 20 * t;
                                  circle(cr, 60 + 14 * std::sin(6 * t + k), y, r);
                                  fillOutlined(cr, lib::kWhite, 3, hex(0xCED4DA));
                              }
                          }});
    }
    return frames;
}

}  // namespace

// Replaces whatever the list held when the name is known. For any other name the list is left as
// it was, so atlasPieces can pass it on to the next family.
bool motionPieces(const std::string& atlas, std::vector<Piece>& pieces) {
    // How far open each door frame is. The gaps shrink, 0.4, 0.35 and 0.25, so a door played in
    // order slows down as it opens.
    const std::vector<double> four = {0.0, 0.4, 0.75, 1.0};
    if (atlas == "house-fire") {
        pieces = fire();
    } else if (atlas == "house-curtain") {
        pieces = curtains(250, 250, hex(0xFFA8A8));
    } else if (atlas == "house-door-wood") {
        pieces = hingedDoor(DoorLook::Wood, 120, 130, four);
    } else if (atlas == "house-door-white") {
        pieces = hingedDoor(DoorLook::White, 120, 130, four);
    } else if (atlas == "house-door-glass") {
        pieces = hingedDoor(DoorLook::Glass, 120, 130, four);
    } else if (atlas == "house-wardrobe-door") {
        pieces = hingedDoor(DoorLook::Wardrobe, 120, 330, four);
    } else if (atlas == "house-entrance-door") {
        pieces = hingedDoor(DoorLook::Entrance, 180, 340, four);
    } else if (atlas == "house-fridge-door") {
        pieces = hingedDoor(DoorLook::Fridge, 170, 340, four);
    } else if (atlas == "house-toybox-lid") {
        pieces = toyboxLid();
    } else if (atlas == "house-tablecloth") {
        pieces = tablecloth();
    } else if (atlas == "house-shower-curtain") {
        pieces = showerCurtain();
    } else if (atlas == "house-tap-water") {
        pieces = tapWater();
    } else if (atlas == "house-shower-water") {
        pieces = showerWater();
    } else if (atlas == "house-steam") {
        pieces = steam();
    } else {
        return false;
    }
    return true;
}

}  // namespace houseart
