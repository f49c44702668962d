#include "CarTopViews.h"

#include <cmath>

#include "Shapes.h"

namespace art::car {

using namespace art::library;

namespace {

constexpr Rgb kFur = hex(0xFFA94D);
constexpr Rgb kFurDark = hex(0xF08C2E);
constexpr Rgb kEar = hex(0xFF8FAB);
constexpr Rgb kDark = hex(0x495057);
constexpr Rgb kTail = hex(0xFF5C5C);

// A tyre peeking out under the body, seen from above.
void tyre(cairo_t* cr, double x, double y, double length, double width) {
    roundedRect(cr, x - length / 2, y - width / 2, length, width, width * 0.45);
    fillOutlined(cr, kTyre, 3.5, kInk);
    // Tread marks, so it reads as a tyre even this small.
    for (int i = -1; i <= 1; ++i) {
        const double tx = x + i * length * 0.26;
        line(cr, tx, y - width * 0.28, tx, y + width * 0.28, mix(kTyre, kWhite, 0.25), 2.5);
    }
}

void lights(cairo_t* cr, double front, double back, double spread) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, front, side * spread, 6, 10);
        fillOutlined(cr, kLemon, 2.5, kInk);
        roundedRect(cr, back - 4, side * spread - 8, 8, 16, 3);
        fillOutlined(cr, kTail, 2.5, kInk);
    }
}

void mirrors(cairo_t* cr, double x, double spread) {
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, x, side * spread, 7, 5);
        fillOutlined(cr, kSilver, 2.5, kInk);
    }
}

// The hero seen from above: a round furry head, ears up, a hint of his cream muzzle ahead.
void hero(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    for (double side : {-1.0, 1.0}) {
        // Ears, pointing a little outwards.
        cairo_move_to(cr, 2, side * 8);
        cairo_line_to(cr, 8, side * 26);
        cairo_line_to(cr, -10, side * 17);
        cairo_close_path(cr);
        fillOutlined(cr, kFurDark, 3, kInk);
        cairo_move_to(cr, 1, side * 11);
        cairo_line_to(cr, 5, side * 21);
        cairo_line_to(cr, -6, side * 16);
        cairo_close_path(cr);
        fillFlat(cr, kEar);
    }
    circle(cr, 0, 0, 17);
    fillOutlined(cr, kFur, 3.5, kInk);
    ellipse(cr, 12, 0, 6, 9);
    fillFlat(cr, hex(0xFFF1DC));
    // A stripe of darker fur on the crown.
    capsule(cr, -10, 0, 2, 0, 5);
    fillFlat(cr, kFurDark);
    cairo_restore(cr);
}

void seat(cairo_t* cr, double x, double y, Rgb colour) {
    roundedRect(cr, x - 14, y - 13, 28, 26, 8);
    fillOutlined(cr, colour, 3, kInk);
    roundedRect(cr, x - 16, y - 13, 8, 26, 4);
    fillOutlined(cr, mix(colour, kInk, 0.15), 2.5, kInk);
}

void steering(cairo_t* cr, double x, double y) {
    ellipse(cr, x, y, 4, 11);
    fillOutlined(cr, kDark, 2, kInk);
}

}  // namespace

void vanTop(cairo_t* cr) {
    const Rgb roof = mix(kGreen, kWhite, 0.3);
    for (double side : {-1.0, 1.0}) {
        tyre(cr, 58, side * 50, 34, 14);
        tyre(cr, -58, side * 50, 34, 14);
    }
    mirrors(cr, 42, 58);
    roundedRect(cr, -100, -52, 198, 104, 24);
    shape(cr, kGreen);
    // Bonnet and windscreen.
    sheen(cr, 80, -18, 10, 22, 0.3);
    cairo_move_to(cr, 44, -42);
    cairo_curve_to(cr, 56, -42, 64, -38, 66, -30);
    cairo_line_to(cr, 66, 30);
    cairo_curve_to(cr, 64, 38, 56, 42, 44, 42);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    line(cr, 50, -30, 58, -18, kWhite, 3);
    // The long roof with its yellow stripe and a roof window the hero looks out of.
    roundedRect(cr, -92, -44, 134, 88, 18);
    fillOutlined(cr, roof, 3.5, kInk);
    roundedRect(cr, -88, -8, 126, 16, 6);
    fillFlat(cr, kLemon);
    roundedRect(cr, -6, -30, 44, 60, 14);
    fillOutlined(cr, kGlass, 3, kInk);
    hero(cr, 14, 0, 0.95);
    for (double x : {-70.0, -40.0}) {
        line(cr, x, -38, x, 38, mix(roof, kInk, 0.25), 4);
    }
    lights(cr, 94, -97, 34);
}

void carTop(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        tyre(cr, 50, side * 47, 30, 13);
        tyre(cr, -52, side * 47, 30, 13);
    }
    mirrors(cr, 30, 54);
    // A round little body, wider over the wheels.
    cairo_move_to(cr, -86, -30);
    cairo_curve_to(cr, -86, -50, -70, -50, -50, -50);
    cairo_line_to(cr, 50, -50);
    cairo_curve_to(cr, 80, -50, 94, -34, 94, 0);
    cairo_curve_to(cr, 94, 34, 80, 50, 50, 50);
    cairo_line_to(cr, -50, 50);
    cairo_curve_to(cr, -70, 50, -86, 50, -86, 30);
    cairo_close_path(cr);
    shape(cr, kRed);
    sheen(cr, 64, -20, 14, 10, 0.35);
    // Windscreen, roof with a sunroof and the hero's head, rear window.
    cairo_move_to(cr, 22, -38);
    cairo_curve_to(cr, 34, -38, 42, -32, 44, -24);
    cairo_line_to(cr, 44, 24);
    cairo_curve_to(cr, 42, 32, 34, 38, 22, 38);
    cairo_close_path(cr);
    fillOutlined(cr, kGlass, 3.5, kInk);
    roundedRect(cr, -58, -38, 80, 76, 24);
    fillOutlined(cr, mix(kRed, kWhite, 0.22), 3.5, kInk);
    circle(cr, -16, 0, 24);
    fillOutlined(cr, kGlass, 3, kInk);
    hero(cr, -14, 0, 0.9);
    roundedRect(cr, -74, -28, 12, 56, 5);
    fillOutlined(cr, kGlass, 3, kInk);
    lights(cr, 88, -84, 30);
}

void jeepTop(cairo_t* cr) {
    const Rgb olive = hex(0x82C91E);
    // The spare wheel at the back.
    circle(cr, -94, 0, 20);
    shape(cr, kTyre);
    circle(cr, -94, 0, 8);
    fillOutlined(cr, kSilver, 2.5, kInk);
    for (double side : {-1.0, 1.0}) {
        tyre(cr, 56, side * 52, 36, 17);
        tyre(cr, -54, side * 52, 36, 17);
    }
    roundedRect(cr, -84, -50, 180, 100, 14);
    shape(cr, olive);
    // The bonnet with its grille lines and the open cab behind the windscreen frame.
    for (double y : {-18.0, 0.0, 18.0}) {
        line(cr, 62, y, 86, y, outlineOf(olive), 3);
    }
    roundedRect(cr, -66, -40, 96, 80, 12);
    fillOutlined(cr, hex(0x6B5B4B), 3, kInk);
    seat(cr, -22, -18, kOrange);
    seat(cr, -22, 18, kOrange);
    hero(cr, -20, -18, 0.85);
    steering(cr, 6, -18);
    // Roll bar across the cab and the windscreen frame.
    rod(cr, -46, -46, -46, 46, 10, kSilver);
    rod(cr, 32, -44, 32, 44, 8, kDark);
    sheen(cr, 74, -34, 14, 6, 0.3);
    lights(cr, 92, -82, 36);
}

void cabrioTop(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        tyre(cr, 60, side * 46, 32, 13);
        tyre(cr, -56, side * 46, 32, 13);
    }
    mirrors(cr, 20, 52);
    // Long and low, with a rounded nose.
    cairo_move_to(cr, -96, -26);
    cairo_curve_to(cr, -96, -46, -84, -48, -60, -48);
    cairo_line_to(cr, 40, -48);
    cairo_curve_to(cr, 84, -48, 100, -30, 100, 0);
    cairo_curve_to(cr, 100, 30, 84, 48, 40, 48);
    cairo_line_to(cr, -60, 48);
    cairo_curve_to(cr, -84, 48, -96, 46, -96, 26);
    cairo_close_path(cr);
    shape(cr, kCherry);
    sheen(cr, 66, -18, 16, 9, 0.3);
    // The open top: two cream seats, the hero at the wheel, a low windscreen.
    roundedRect(cr, -62, -36, 78, 72, 20);
    fillOutlined(cr, mix(kCherry, kInk, 0.35), 3, kInk);
    seat(cr, -30, -16, kCream);
    seat(cr, -30, 16, kCream);
    hero(cr, -28, -16, 0.85);
    steering(cr, -4, -16);
    cairo_move_to(cr, 16, -38);
    cairo_curve_to(cr, 24, -30, 26, -16, 26, 0);
    cairo_curve_to(cr, 26, 16, 24, 30, 16, 38);
    strokeRound(cr, kInk, 10);
    cairo_move_to(cr, 16, -38);
    cairo_curve_to(cr, 24, -30, 26, -16, 26, 0);
    cairo_curve_to(cr, 26, 16, 24, 30, 16, 38);
    strokeRound(cr, kGlass, 5);
    // A heart on the bonnet, because this one is the prettiest.
    cairo_save(cr);
    cairo_translate(cr, 62, 0);
    cairo_rotate(cr, M_PI / 2);
    heartPath(cr, 0, 0, 12);
    fillOutlined(cr, kWhite, 2.5, kInk);
    cairo_restore(cr);
    lights(cr, 94, -93, 30);
}

void racingCarTop(cairo_t* cr) {
    // Rear wing and fat rear tyres.
    roundedRect(cr, -100, -50, 20, 100, 6);
    shape(cr, kRed);
    for (double side : {-1.0, 1.0}) {
        tyre(cr, -54, side * 40, 40, 22);
        tyre(cr, 52, side * 38, 34, 18);
        // Arms to the wheels.
        line(cr, -40, side * 14, -48, side * 30, kDark, 5);
        line(cr, 44, side * 8, 50, side * 28, kDark, 5);
    }
    // Long narrow body with side pods.
    roundedRect(cr, -70, -26, 80, 52, 16);
    shape(cr, kBlue);
    cairo_move_to(cr, -84, -14);
    cairo_line_to(cr, 60, -12);
    cairo_curve_to(cr, 84, -10, 96, -6, 98, 0);
    cairo_curve_to(cr, 96, 6, 84, 10, 60, 12);
    cairo_line_to(cr, -84, 14);
    cairo_close_path(cr);
    shape(cr, kBlue);
    line(cr, -80, 0, 88, 0, kLemon, 7);
    // Front wing.
    roundedRect(cr, 82, -44, 16, 88, 5);
    shape(cr, kRed);
    // The driver's helmet with its visor.
    circle(cr, -22, 0, 17);
    shape(cr, kYellow);
    cairo_move_to(cr, -14, -12);
    cairo_curve_to(cr, -4, -8, -4, 8, -14, 12);
    cairo_curve_to(cr, -10, 4, -10, -4, -14, -12);
    cairo_close_path(cr);
    fillOutlined(cr, kDark, 2.5, kInk);
    line(cr, -34, -4, -24, -4, kRed, 4);
    sheen(cr, 30, -5, 16, 3, 0.4);
}

void carShadow(cairo_t* cr, std::string_view car) {
    double length = 194, width = 104, round = 26;
    if (car == "car") {
        length = 180, width = 100, round = 40;
    } else if (car == "jeep") {
        length = 196, width = 112, round = 18;
    } else if (car == "cabrio") {
        length = 196, width = 96, round = 40;
    } else if (car == "racingcar") {
        length = 196, width = 96, round = 30;
    }
    // A soft edge: the same shape grown in faint steps.
    constexpr Rgb kShade = hex(0x2B1A10);
    for (int i = 4; i >= 0; --i) {
        const double grow = i * 3.0;
        roundedRect(cr, -length / 2 - grow, -width / 2 - grow, length + 2 * grow, width + 2 * grow,
                    round + grow);
        fillFlat(cr, kShade, i == 0 ? 0.22 : 0.07);
    }
}

}  // namespace art::car
