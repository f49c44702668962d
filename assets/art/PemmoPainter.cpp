#include "PemmoPainter.h"

#include <algorithm>
#include <cmath>

#include "Paint.h"

using namespace art;

namespace {

constexpr Rgb kFur = hex(0xFFA94D);
constexpr Rgb kFurDark = hex(0xF08C2E);
constexpr Rgb kCream = hex(0xFFF1DC);
constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kPink = hex(0xFF8FAB);
constexpr Rgb kEye = hex(0x3A2418);
constexpr Rgb kTrousers = hex(0x4DABF7);
constexpr Rgb kTrousersDark = hex(0x2F86D6);
constexpr Rgb kButton = hex(0xFFD43B);
constexpr double kLine = 5;

double rad(double deg) {
    return deg * M_PI / 180;
}

void tail(cairo_t* cr, const PemmoPose& p) {
    cairo_save(cr);
    cairo_translate(cr, 168, 214);
    cairo_rotate(cr, rad(p.tailSwing));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 40, 6, 58, -20, 48, -56);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 18 + 2 * kLine);
    cairo_stroke_preserve(cr);
    setColor(cr, kFur);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    circle(cr, 48, -56, 10);
    fillFlat(cr, kCream);
    cairo_restore(cr);
}

void ear(cairo_t* cr, double side) {
    // side -1 left, +1 right; a rounded triangle with a pink inside.
    auto pt = [side](double x, double y) { return std::pair{128 + side * x, y}; };
    auto [ax, ay] = pt(56, 82);
    auto [bx, by] = pt(14, 52);
    auto [tx, ty] = pt(62, 20);
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, ax + side * 10, ay - 30, tx + side * 4, ty + 6, tx, ty);
    cairo_curve_to(cr, tx - side * 10, ty, bx + side * 14, by - 6, bx, by);
    cairo_close_path(cr);
    fillOutlined(cr, kFur, kLine, kInk);
    auto [ix, iy] = pt(50, 66);
    auto [jx, jy] = pt(26, 54);
    auto [kx, ky] = pt(57, 32);
    cairo_move_to(cr, ix, iy);
    cairo_curve_to(cr, ix + side * 6, iy - 16, kx, ky + 8, kx, ky);
    cairo_curve_to(cr, kx - side * 8, ky + 2, jx + side * 8, jy - 4, jx, jy);
    cairo_close_path(cr);
    fillFlat(cr, kPink);
}

void arm(cairo_t* cr, double side, double angle, double length) {
    const double sx = 128 + side * 40, sy = 168;
    const double ex = sx + side * std::sin(rad(angle)) * length;
    const double ey = sy + std::cos(rad(angle)) * length;
    capsule(cr, sx, sy, ex, ey, 22);
    fillOutlined(cr, kFur, kLine, kInk);
    circle(cr, ex, ey, 13);
    fillOutlined(cr, kFur, kLine, kInk);
    circle(cr, ex, ey + 1, 6);
    fillFlat(cr, kCream);
}

void eyes(cairo_t* cr, const PemmoPose& p) {
    for (double side : {-1.0, 1.0}) {
        const double x = 128 + side * 25, y = 104;
        const double open = std::clamp(p.eyeOpen * (1 - p.happyEyes), 0.0, 1.0);
        if (open > 0.18) {
            ellipse(cr, x + p.lookX * 3, y + p.lookY * 3, 13, 17 * open);
            fillFlat(cr, kEye);
            circle(cr, x + p.lookX * 3 - 4, y + p.lookY * 3 - 7 * open, 5.5 * open);
            fillFlat(cr, hex(0xFFFFFF));
            circle(cr, x + p.lookX * 3 + 5, y + p.lookY * 3 + 6 * open, 2.5 * open);
            fillFlat(cr, hex(0xFFFFFF));
        } else if (p.happyEyes > 0.5) {
            cairo_move_to(cr, x - 12, y + 4);
            cairo_curve_to(cr, x - 6, y - 10, x + 6, y - 10, x + 12, y + 4);
            strokeRound(cr, kEye, 6);
        } else {
            cairo_move_to(cr, x - 12, y + 2);
            cairo_curve_to(cr, x - 6, y + 8, x + 6, y + 8, x + 12, y + 2);
            strokeRound(cr, kEye, 6);
        }
    }
}

void mouth(cairo_t* cr, const PemmoPose& p) {
    // Cheeks and whiskers first, so the mouth sits on top.
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 128 + side * 44, 130, 12, 8);
        fillFlat(cr, kPink, p.blush);
        for (double k : {-1.0, 1.0}) {
            cairo_move_to(cr, 128 + side * 58, 124 + k * 4);
            cairo_line_to(cr, 128 + side * 80, 120 + k * 9);
            strokeRound(cr, kInk, 2.5, 0.55);
        }
    }
    // Nose: a soft rounded triangle.
    cairo_move_to(cr, 121, 117);
    cairo_curve_to(cr, 124, 114, 132, 114, 135, 117);
    cairo_curve_to(cr, 136, 119, 130, 125, 128, 125);
    cairo_curve_to(cr, 126, 125, 120, 119, 121, 117);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xE8607E), 1.5, kInk);

    const double open = std::clamp(p.mouthOpen, 0.0, 1.0);
    if (open < 0.08) {
        cairo_move_to(cr, 116, 130);
        cairo_curve_to(cr, 118, 136, 126, 136, 128, 128);
        cairo_curve_to(cr, 130, 136, 138, 136, 140, 130);
        strokeRound(cr, kInk, 3.5);
        return;
    }
    const double w = 10 + 8 * open * (1 - 0.5 * p.surprise);
    const double h = 6 + 14 * open;
    const double top = 129;
    cairo_save(cr);
    cairo_move_to(cr, 128 - w, top);
    if (p.surprise > 0.5) {
        ellipse(cr, 128, top + h / 2, w * 0.8, h / 2);
    } else {
        cairo_curve_to(cr, 128 - w, top + h * 1.3, 128 + w, top + h * 1.3, 128 + w, top);
        cairo_curve_to(cr, 128 + w * 0.5, top + 2, 128 - w * 0.5, top + 2, 128 - w, top);
        cairo_close_path(cr);
    }
    cairo_path_t* shape = cairo_copy_path(cr);
    fillOutlined(cr, hex(0x9C2F3E), 2.5, kInk);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    ellipse(cr, 128, top + h, w * 0.7, h * 0.45);
    fillFlat(cr, hex(0xFF7F96));
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

void trousers(cairo_t* cr, const PemmoPose& p) {
    const double drop = p.trousersDrop;
    const double waist = 188 + drop;
    cairo_save(cr);
    cairo_rectangle(cr, 0, waist, PemmoPainter::kWidth, PemmoPainter::kHeight);
    cairo_clip(cr);
    ellipse(cr, 128, 192 + drop * 0.45, 53, 45);
    fillOutlined(cr, kTrousers, kLine, kInk);
    cairo_restore(cr);
    // Waistband, with a line where the legs part.
    cairo_move_to(
        cr, 128 - std::sqrt(std::max(0.0, 1 - std::pow((waist - 192 - drop * 0.45) / 45, 2))) * 53,
        waist);
    cairo_line_to(
        cr, 128 + std::sqrt(std::max(0.0, 1 - std::pow((waist - 192 - drop * 0.45) / 45, 2))) * 53,
        waist);
    strokeRound(cr, kInk, kLine * 2);
    cairo_move_to(cr, 128, 222 + drop * 0.45);
    cairo_line_to(cr, 128, 236 + drop * 0.45);
    strokeRound(cr, kTrousersDark, 4);
    for (double side : {-1.0, 1.0}) {
        circle(cr, 128 + side * 22, waist + 12, 6);
        fillOutlined(cr, kButton, 2.5, kInk);
    }
}

}  // namespace

void PemmoPainter::draw(cairo_t* cr, const PemmoPose& p) {
    cairo_save(cr);
    cairo_translate(cr, 0, kHeadroom);
    // A soft shadow stays on the ground and shrinks as he rises.
    const double lift = std::clamp(p.bodyY / 80, 0.0, 1.0);
    ellipse(cr, 128, kGround - 2, 62 * (1 - 0.35 * lift), 8);
    fillFlat(cr, hex(0x5a2e1a), 0.16 * (1 - 0.5 * lift));

    cairo_save(cr);
    // Squash and stretch about the feet keep him planted while he bounces.
    cairo_translate(cr, 128, kGround - p.bodyY);
    cairo_scale(cr, 1 + 0.14 * p.squash, 1 - 0.14 * p.squash);
    cairo_translate(cr, -128, -kGround);

    tail(cr, p);
    for (double side : {-1.0, 1.0}) {
        ellipse(cr, 128 + side * 25, 236, 21, 11);
        fillOutlined(cr, kFur, kLine, kInk);
    }
    ellipse(cr, 128, 190, 50, 44);
    fillOutlined(cr, kFur, kLine, kInk);
    ellipse(cr, 128, 190, 30, 26);
    fillFlat(cr, kCream);
    trousers(cr, p);
    // Arms come out from under the chin, so raised arms pass behind the big head.
    arm(cr, -1, p.leftArm, p.leftArmLength);
    arm(cr, 1, p.rightArm, p.rightArmLength);

    cairo_save(cr);
    cairo_translate(cr, 128, 160);
    cairo_rotate(cr, rad(p.headTilt));
    cairo_translate(cr, -128, -160);
    ear(cr, -1);
    ear(cr, 1);
    circle(cr, 128, 108, 66);
    fillOutlined(cr, kFur, kLine, kInk);
    // Muzzle and forehead stripes.
    ellipse(cr, 128, 132, 34, 22);
    fillFlat(cr, kCream);
    for (double dx : {-16.0, 0.0, 16.0}) {
        cairo_move_to(cr, 128 + dx, 46 + std::abs(dx) * 0.25);
        cairo_line_to(cr, 128 + dx * 0.8, 62);
        strokeRound(cr, kFurDark, 7);
    }
    eyes(cr, p);
    mouth(cr, p);
    cairo_restore(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}
