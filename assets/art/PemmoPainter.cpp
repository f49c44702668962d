#include "PemmoPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <utility>

#include "ArtLibrary.h"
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
// Limbs on the far side of a turned body are a shade darker, so that they read as behind.
constexpr Rgb kFurFar = hex(0xEE9A40);

// Where the parts hang, in the painter's space (the ground is y = 244 there).
constexpr double kMidX = 128;
constexpr double kHipY = 204;
constexpr double kShoulderY = 168;
constexpr double kHeadY = 108;
constexpr double kHeadR = 66;

double rad(double deg) {
    return deg * M_PI / 180;
}

using Point = std::pair<double, double>;
using Map = std::function<Point(double, double)>;

// A turn about his upright axis. Points are given as they sit in the front view: x across from
// his middle, z towards the viewer. The front view keeps cos 1 and sin 0 exactly, so every
// position there comes out as it always did.
struct Yaw {
    double c = 1, s = 0;
    bool front = true;

    explicit Yaw(double turn) : front(turn == 0) {
        if (!front) {
            c = std::cos(turn * M_PI / 2);
            s = std::sin(turn * M_PI / 2);
        }
    }
    double x(double across, double z) const { return across * c + z * s; }
    double depth(double across, double z) const { return z * c - across * s; }
};

// Replaces the current path by its flattened copy carried through `map`, so that a part drawn as
// in the front view lands on the turned body with its outline widths unchanged.
void remap(cairo_t* cr, const Map& map) {
    cairo_path_t* path = cairo_copy_path_flat(cr);
    cairo_new_path(cr);
    for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
        const cairo_path_data_t* d = &path->data[i];
        switch (d->header.type) {
            case CAIRO_PATH_MOVE_TO: {
                const auto [x, y] = map(d[1].point.x, d[1].point.y);
                cairo_move_to(cr, x, y);
                break;
            }
            case CAIRO_PATH_LINE_TO: {
                const auto [x, y] = map(d[1].point.x, d[1].point.y);
                cairo_line_to(cr, x, y);
                break;
            }
            case CAIRO_PATH_CLOSE_PATH:
                cairo_close_path(cr);
                break;
            case CAIRO_PATH_CURVE_TO:  // a flat copy has none
                break;
        }
    }
    cairo_path_destroy(path);
}

// Carries the front view's face onto the turned head. A face point lies on the head's sphere,
// pressed flatter than the skull so that the eyes stay well inside the outline in profile, with
// the muzzle bulging forward; the mouth and nose fold round the tip of the snout instead, so that
// a profile shows the half facing us.
struct Face {
    Yaw v;

    explicit Face(double turn) : v(turn) {}
    bool front() const { return v.front; }

    double z(double x, double y) const {
        const double dx = x - kMidX, dy = y - kHeadY;
        const double sphere = 0.68 * std::sqrt(std::max(0.0, kHeadR * kHeadR - dx * dx - dy * dy));
        const double mx = dx / 34, my = (dy - 24) / 22;
        return sphere + 30 * std::sqrt(std::max(0.0, 1 - mx * mx - my * my));
    }
    Point onHead(double x, double y) const { return {kMidX + v.x(x - kMidX, z(x, y)), y}; }
    double depth(double x, double y) const { return v.depth(x - kMidX, z(x, y)); }
    // A small feature centred on (cx, cy) moves with its centre and narrows as it turns away,
    // though never as thin as on a true sphere: a cartoon eye in profile stays an oval. `sink`
    // sets it deeper into the head than the face's surface.
    bool shows(double cx, double cy, double sink = 0) const {
        return v.depth(cx - kMidX, z(cx, cy) - sink) > 2;
    }
    Map feature(double cx, double cy, double sink = 0) const {
        const double z0 = z(cx, cy) - sink;
        const double facing = std::clamp(v.depth(cx - kMidX, z0) / z0, 0.0, 1.0);
        const double narrow = 0.4 + 0.6 * facing;
        const double x0 = kMidX + v.x(cx - kMidX, z0);
        return [=](double x, double y) { return Point{x0 + (x - cx) * narrow, y}; };
    }
    void apply(cairo_t* cr, const Map& map) const {
        if (!front()) {
            remap(cr, map);
        }
    }
    // `spread` sets how wide the half facing us stays in profile.
    Point folded(double x, double y, double tip, double spread) const {
        const double dx = x - kMidX;
        return {kMidX + tip * v.s + dx * v.c - std::abs(dx) * v.s * spread, y};
    }
    // Applies a map to the current path unless the head faces us.
    void wrap(cairo_t* cr) const {
        if (!front()) {
            remap(cr, [this](double x, double y) { return onHead(x, y); });
        }
    }
    void fold(cairo_t* cr, double tip, double spread = 0.85) const {
        if (!front()) {
            remap(cr,
                  [this, tip, spread](double x, double y) { return folded(x, y, tip, spread); });
        }
    }
};

// --- Tail, legs, arms --------------------------------------------------------------------------

void tail(cairo_t* cr, const PemmoPose& p, const Yaw& v) {
    // It curls out behind him: to our right in the front view, away from where he faces when
    // turned (mirrored once he has turned a third of the way).
    const double kx = v.front ? 1 : std::clamp(v.c - 2.2 * v.s, -1.0, 1.0);
    cairo_save(cr);
    cairo_translate(cr, kMidX + v.x(40, -36), 214);
    cairo_rotate(cr, rad(p.tailSwing * kx));
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 40 * kx, 6, 58 * kx, -20, 48 * kx, -56);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 18 + 2 * kLine);
    cairo_stroke_preserve(cr);
    setColor(cr, kFur);
    cairo_set_line_width(cr, 18);
    cairo_stroke(cr);
    circle(cr, 48 * kx, -56, 10);
    fillFlat(cr, kCream);
    cairo_restore(cr);
}

struct Leg {
    double hipX = 0, hipY = 0, kneeX = 0, kneeY = 0, ankleX = 0, ankleY = 0;
    double depth = 0;  // of the ankle: which side of the body the leg is drawn on
    double sole = 0;   // degrees the sole tilts toe up from level
    bool posed = false;
};

Leg legOf(const PemmoPose& p, const Yaw& v, double side) {
    const double hip = side < 0 ? p.leftHip : p.rightHip;
    const double knee = side < 0 ? p.leftKnee : p.rightKnee;
    const double foot = side < 0 ? p.leftFoot : p.rightFoot;
    const double part = 16 + p.legLength / 2;  // thigh and shin alike
    const double across = side * 25;
    const double kneeY = kHipY + part * std::cos(rad(hip));
    const double kneeZ = part * std::sin(rad(hip));
    const double ankleY = kneeY + part * std::cos(rad(hip - knee));
    const double ankleZ = kneeZ + part * std::sin(rad(hip - knee));
    // Turned, the near leg stands a little ahead of the far one, so that both feet show.
    const double ahead = -side * 8 * std::abs(v.s);
    Leg leg;
    leg.hipX = kMidX + v.x(across, 0) + ahead;
    leg.hipY = kHipY;
    leg.kneeX = kMidX + v.x(across, kneeZ) + ahead;
    leg.kneeY = kneeY;
    leg.ankleX = kMidX + v.x(across, ankleZ) + ahead;
    leg.ankleY = ankleY;
    leg.depth = v.depth(across, ankleZ);
    leg.sole = foot;
    leg.posed = !v.front || hip != 0 || knee != 0 || foot != 0 || p.legLength != 0;
    return leg;
}

// A leg is drawn over the trousers once its foot comes clearly towards us.
bool inFront(const Leg& leg) {
    return leg.depth > 12;
}

void drawLeg(cairo_t* cr, const Leg& leg, const Yaw& v) {
    const Rgb fur = leg.depth < -8 ? kFurFar : kFur;
    if (!leg.posed) {
        // Standing in the front view the trousers hide the legs: only the feet show.
        ellipse(cr, leg.ankleX, leg.ankleY, 21, 11);
        fillOutlined(cr, kFur, kLine, kInk);
        return;
    }
    // Furry shins out of short trouser legs that end at the knee with a hem.
    capsule(cr, leg.kneeX, leg.kneeY, leg.ankleX, leg.ankleY, 17);
    fillOutlined(cr, fur, kLine, kInk);
    const double kx = leg.kneeX - leg.hipX, ky = leg.kneeY - leg.hipY;
    const double thigh = std::max(1.0, std::hypot(kx, ky));
    const double ex = leg.kneeX + kx / thigh * 3, ey = leg.kneeY + ky / thigh * 3;
    capsule(cr, leg.hipX, leg.hipY, ex, ey, 23);
    fillOutlined(cr, leg.depth < -8 ? kTrousersDark : kTrousers, kLine, kInk);
    cairo_move_to(cr, ex - ky / thigh * 9, ey + kx / thigh * 9);
    cairo_line_to(cr, ex + ky / thigh * 9, ey - kx / thigh * 9);
    strokeRound(cr, kTrousersDark, 4);
    // The foot: a round paw seen toe-on from the front, long in profile, heel at the ankle.
    const double sole = rad(leg.sole);
    const double length = std::hypot(21 * v.c, 27 * v.s);
    cairo_save(cr);
    cairo_translate(cr, leg.ankleX + 8 * std::cos(sole) * v.s, leg.ankleY - 8 * std::sin(sole));
    cairo_rotate(cr, -sole * v.s);
    ellipse(cr, 0, 0, length, 11);
    fillOutlined(cr, fur, kLine, kInk);
    if (std::abs(v.s) > 0.3) {
        // The pad under his toes shows when the foot is seen from the side.
        ellipse(cr, 8 * (v.s > 0 ? 1 : -1), 6, length * 0.5, 3.5);
        fillFlat(cr, kCream);
    }
    cairo_restore(cr);
}

struct Arm {
    double sx = 0, sy = 0, ex = 0, ey = 0;
    double shoulderDepth = 0, handDepth = 0;
    double down = 1;  // 1 hanging, 0 level, -1 straight up
};

Arm armOf(const PemmoPose& p, const Yaw& v, double side) {
    const double angle = side < 0 ? p.leftArm : p.rightArm;
    const double length = side < 0 ? p.leftArmLength : p.rightArmLength;
    const double forward = rad(side < 0 ? p.leftArmForward : p.rightArmForward);
    // Out from the body by `angle`, then the whole arm swung forward.
    const double across = side * std::sin(rad(angle)) * std::cos(forward);
    const double down = std::cos(rad(angle)) * std::cos(forward);
    const double ahead = std::sin(forward);
    Arm arm;
    arm.sx = kMidX + v.x(side * 40, 0);
    arm.sy = kShoulderY;
    arm.ex = arm.sx + v.x(across, ahead) * length;
    arm.ey = arm.sy + down * length;
    arm.shoulderDepth = v.depth(side * 40, 0);
    arm.handDepth = arm.shoulderDepth + v.depth(across, ahead) * length;
    arm.down = down;
    return arm;
}

enum class Layer { Back, Middle, Front };

// Arms come out from under the chin, so in the front view raised arms pass behind the big head.
// Turned, the near arm goes over the face once it is raised (unless the pose keeps it behind the
// head), the far one behind the body.
Layer layerOf(const Arm& arm, bool behindHead) {
    if (!behindHead && (arm.handDepth > 34 || (arm.shoulderDepth > 12 && arm.down < 0.55))) {
        return Layer::Front;
    }
    if (arm.shoulderDepth < -24 || arm.handDepth < -24) {
        return Layer::Back;
    }
    return Layer::Middle;
}

void drawArm(cairo_t* cr, const Arm& a, const std::function<void()>& inHand) {
    const Rgb fur = a.shoulderDepth < -8 ? kFurFar : kFur;
    capsule(cr, a.sx, a.sy, a.ex, a.ey, 22);
    fillOutlined(cr, fur, kLine, kInk);
    if (inHand) {
        inHand();
    }
    circle(cr, a.ex, a.ey, 13);
    fillOutlined(cr, fur, kLine, kInk);
    circle(cr, a.ex, a.ey + 1, 6);
    fillFlat(cr, kCream);
}

void drawProp(cairo_t* cr, const PemmoPose& p, const ArtLibrary::Drawing* drawing,
              const Arm& hand) {
    cairo_save(cr);
    cairo_translate(cr, hand.ex, hand.ey);
    cairo_rotate(cr, rad(p.propAngle));
    cairo_translate(cr, p.propX, p.propY);
    cairo_scale(cr, p.propMirrored ? -p.propScale : p.propScale, p.propScale);
    cairo_translate(cr, -drawing->gripX, -drawing->gripY);
    drawing->draw(cr);
    cairo_restore(cr);
}

// --- Body ------------------------------------------------------------------------------------

void trousers(cairo_t* cr, const PemmoPose& p, const Yaw& v) {
    const double drop = p.trousersDrop;
    const double waist = 188 + drop;
    const double rx = v.front ? 53 : std::hypot(53 * v.c, 49 * v.s);
    cairo_save(cr);
    cairo_rectangle(cr, 0, waist, PemmoPainter::kWidth, PemmoPainter::kHeight);
    cairo_clip(cr);
    ellipse(cr, kMidX, 192 + drop * 0.45, rx, 45);
    fillOutlined(cr, kTrousers, kLine, kInk);
    cairo_restore(cr);
    // Waistband, with a line where the legs part.
    cairo_move_to(
        cr, 128 - std::sqrt(std::max(0.0, 1 - std::pow((waist - 192 - drop * 0.45) / 45, 2))) * rx,
        waist);
    cairo_line_to(
        cr, 128 + std::sqrt(std::max(0.0, 1 - std::pow((waist - 192 - drop * 0.45) / 45, 2))) * rx,
        waist);
    strokeRound(cr, kInk, kLine * 2);
    const double seam = v.c * v.c;  // it runs down his front, out of sight in profile
    if (seam > 0.05) {
        cairo_move_to(cr, kMidX + v.x(0, 44), 222 + drop * 0.45);
        cairo_line_to(cr, kMidX + v.x(0, 44), 236 + drop * 0.45);
        strokeRound(cr, kTrousersDark, 4, seam);
    }
    for (double side : {-1.0, 1.0}) {
        const double depth = v.depth(side * 22, 36);
        if (v.front) {
            circle(cr, 128 + side * 22, waist + 12, 6);
        } else if (depth > 27) {
            ellipse(cr, kMidX + v.x(side * 22, 36), waist + 12, 6 * std::min(1.0, depth / 36), 6);
        } else {
            continue;
        }
        fillOutlined(cr, kButton, 2.5, kInk);
    }
}

void body(cairo_t* cr, const PemmoPose& p, const Yaw& v) {
    const double rx = v.front ? 50 : std::hypot(50 * v.c, 46 * v.s);
    ellipse(cr, kMidX, 190, rx, 44);
    fillOutlined(cr, kFur, kLine, kInk);
    if (v.front) {
        ellipse(cr, 128, 190, 30, 26);
        fillFlat(cr, kCream);
    } else {
        // The cream belly moves round to his front.
        cairo_save(cr);
        ellipse(cr, kMidX, 190, rx, 44);
        cairo_clip(cr);
        ellipse(cr, kMidX + 24 * v.s, 190, 30 * std::abs(v.c) + 18 * std::abs(v.s), 26);
        fillFlat(cr, kCream);
        cairo_restore(cr);
    }
    trousers(cr, p, v);
}

// --- Head ------------------------------------------------------------------------------------

// The snout's outline: in the front view it lies inside the head; turned, it juts out ahead.
void snoutPath(cairo_t* cr, const Face& f) {
    ellipse(cr, kMidX + 52 * f.v.s, 132, std::hypot(34 * f.v.c, 31 * f.v.s),
            22 + 2 * std::abs(f.v.s));
}

void ear(cairo_t* cr, double side, const Face& f) {
    // side -1 left, +1 right; a rounded triangle with a pink inside, drawn as in the front view
    // and then carried to where the turned head puts it.
    auto pt = [side](double x, double y) { return std::pair{128 + side * x, y}; };
    // Turned, an ear narrows about its root and, once we see its back, shows no pink. The far
    // ear peeks out a little behind the near one.
    const double facing =
        f.v.depth(side * std::sin(rad(30)), std::cos(rad(30))) / std::cos(rad(30));
    const double width = (facing < 0 ? -1 : 1) * (0.6 + 0.4 * std::abs(facing));
    const double root = side * 38;
    const double far = std::max(0.0, -f.v.depth(root, -8) / 38);
    const double x0 = kMidX + f.v.x(root, -8) - 12 * far * f.v.s;
    // Turned, the ears ride up onto the crown, where the head is taller, and their outward lean
    // goes out of sight: in profile they stand straight up.
    const double turned = std::abs(f.v.s);
    const Map map = [=](double x, double y) {
        const double out = side * (x - kMidX) - 38 - 0.5 * (67 - y) * turned;
        return Point{x0 + side * out * width, y - 3 * far - 8 * turned};
    };
    auto [ax, ay] = pt(56, 82);
    auto [bx, by] = pt(14, 52);
    auto [tx, ty] = pt(62, 20);
    cairo_move_to(cr, ax, ay);
    cairo_curve_to(cr, ax + side * 10, ay - 30, tx + side * 4, ty + 6, tx, ty);
    cairo_curve_to(cr, tx - side * 10, ty, bx + side * 14, by - 6, bx, by);
    cairo_close_path(cr);
    if (!f.front()) {
        remap(cr, map);
    }
    fillOutlined(cr, kFur, kLine, kInk);
    if (!f.front() && facing < 0.15) {
        return;
    }
    auto [ix, iy] = pt(50, 66);
    auto [jx, jy] = pt(26, 54);
    auto [kx, ky] = pt(57, 32);
    cairo_move_to(cr, ix, iy);
    cairo_curve_to(cr, ix + side * 6, iy - 16, kx, ky + 8, kx, ky);
    cairo_curve_to(cr, kx - side * 8, ky + 2, jx + side * 8, jy - 4, jx, jy);
    cairo_close_path(cr);
    if (!f.front()) {
        remap(cr, map);
    }
    fillFlat(cr, kPink);
}

void eyes(cairo_t* cr, const PemmoPose& p, const Face& f) {
    for (double side : {-1.0, 1.0}) {
        const double x = 128 + side * 25, y = 104;
        if (!f.front() && !f.shows(x, y)) {
            continue;  // round the far side of his head
        }
        const Map m = f.front() ? Map() : f.feature(x, y);
        const double open = std::clamp(p.eyeOpen * (1 - p.happyEyes), 0.0, 1.0);
        if (open > 0.18) {
            ellipse(cr, x + p.lookX * 3, y + p.lookY * 3, 13, 17 * open);
            f.apply(cr, m);
            fillFlat(cr, kEye);
            circle(cr, x + p.lookX * 3 - 4, y + p.lookY * 3 - 7 * open, 5.5 * open);
            f.apply(cr, m);
            fillFlat(cr, hex(0xFFFFFF));
            circle(cr, x + p.lookX * 3 + 5, y + p.lookY * 3 + 6 * open, 2.5 * open);
            f.apply(cr, m);
            fillFlat(cr, hex(0xFFFFFF));
        } else if (p.happyEyes > 0.5) {
            cairo_move_to(cr, x - 12, y + 4);
            cairo_curve_to(cr, x - 6, y - 10, x + 6, y - 10, x + 12, y + 4);
            f.apply(cr, m);
            strokeRound(cr, kEye, 6);
        } else {
            cairo_move_to(cr, x - 12, y + 2);
            cairo_curve_to(cr, x - 6, y + 8, x + 6, y + 8, x + 12, y + 2);
            f.apply(cr, m);
            strokeRound(cr, kEye, 6);
        }
    }
}

// Whiskers fan out from his cheeks. Turned, the near ones keep pointing out to their side and
// the far ones, rooted behind the head, poke out ahead of the snout.
void whiskers(cairo_t* cr, const Face& f, double side) {
    const bool far = f.v.depth(side * 58, 40) <= 0;
    for (double k : {-1.0, 1.0}) {
        cairo_move_to(cr, 128 + side * 58, 124 + k * 4);
        cairo_line_to(cr, 128 + side * 80, 120 + k * 9);
        if (!f.front()) {
            remap(cr, [&f, far, side](double x, double y) {
                const double dx = x - kMidX;
                const double out = std::abs(dx) - 58;  // 0 at the root, 22 at the tip
                if (far) {
                    return Point{kMidX + f.v.x(side * 58, 40) + out * 2.2 * std::abs(f.v.s) +
                                     side * out * f.v.c,
                                 y};
                }
                return Point{kMidX + f.v.x(side * 58, 30) +
                                 side * out * (std::abs(f.v.c) + 0.7 * std::abs(f.v.s)),
                             y};
            });
        }
        strokeRound(cr, kInk, 2.5, 0.55);
    }
}

void mouth(cairo_t* cr, const PemmoPose& p, const Face& f) {
    // Cheeks and whiskers first, so the mouth sits on top.
    for (double side : {-1.0, 1.0}) {
        const bool near = f.front() || f.shows(128 + side * 44, 130, 18);
        if (near) {
            // Turned, the cheek sits back from the snout, on the fur.
            ellipse(cr, 128 + side * 44, 130, 12, 8);
            f.apply(cr, f.front() ? Map() : f.feature(128 + side * 44, 130, 18));
            fillFlat(cr, kPink, p.blush);
        }
        if (f.front() || f.v.depth(side * 58, 40) > 0) {
            whiskers(cr, f, side);
        }
    }
    // Nose: a soft rounded triangle.
    cairo_move_to(cr, 121, 117);
    cairo_curve_to(cr, 124, 114, 132, 114, 135, 117);
    cairo_curve_to(cr, 136, 119, 130, 125, 128, 125);
    cairo_curve_to(cr, 126, 125, 120, 119, 121, 117);
    cairo_close_path(cr);
    f.fold(cr, 80, 1.3);  // in profile the nose sits on the tip of the snout
    fillOutlined(cr, hex(0xE8607E), 1.5, kInk);

    const double open = std::clamp(p.mouthOpen, 0.0, 1.0);
    if (open < 0.08) {
        cairo_move_to(cr, 116, 130);
        cairo_curve_to(cr, 118, 136, 126, 136, 128, 128);
        cairo_curve_to(cr, 130, 136, 138, 136, 140, 130);
        f.fold(cr, 72);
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
    f.fold(cr, 72);
    cairo_path_t* shape = cairo_copy_path(cr);
    fillOutlined(cr, hex(0x9C2F3E), 2.5, kInk);
    cairo_append_path(cr, shape);
    cairo_clip(cr);
    ellipse(cr, 128, top + h, w * 0.7, h * 0.45);
    f.fold(cr, 72);
    fillFlat(cr, hex(0xFF7F96));
    cairo_path_destroy(shape);
    cairo_restore(cr);
}

void head(cairo_t* cr, const PemmoPose& p) {
    const Face f(p.turn + p.headTurn);
    cairo_save(cr);
    cairo_translate(cr, 128, 160);
    cairo_rotate(cr, rad(p.headTilt));
    cairo_translate(cr, -128, -160);
    // The far ear first (in the front view, left then right).
    const double first = f.v.s > 0 ? 1 : -1;
    ear(cr, first, f);
    ear(cr, -first, f);
    if (!f.front()) {
        // The far whiskers reach out from behind the head.
        for (double side : {-1.0, 1.0}) {
            if (f.v.depth(side * 58, 40) <= 0) {
                whiskers(cr, f, side);
            }
        }
    }
    circle(cr, 128, 108, 66);
    if (!f.front()) {
        snoutPath(cr, f);
    }
    fillOutlined(cr, kFur, kLine, kInk);
    // Muzzle and forehead stripes.
    if (f.front()) {
        ellipse(cr, 128, 132, 34, 22);
    } else {
        snoutPath(cr, f);
    }
    fillFlat(cr, kCream);
    for (double dx : {-16.0, 0.0, 16.0}) {
        if (!f.front() && f.depth(128 + dx, 54) < 0) {
            continue;
        }
        cairo_move_to(cr, 128 + dx, 46 + std::abs(dx) * 0.25);
        cairo_line_to(cr, 128 + dx * 0.8, 62);
        f.wrap(cr);
        strokeRound(cr, kFurDark, 7);
    }
    eyes(cr, p, f);
    mouth(cr, p, f);
    cairo_restore(cr);
}

// Draws `part` leaning with his upper body.
void leaning(cairo_t* cr, double degrees, const std::function<void()>& part) {
    if (degrees == 0) {
        part();
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, kMidX, kHipY);
    cairo_rotate(cr, rad(degrees));
    cairo_translate(cr, -kMidX, -kHipY);
    part();
    cairo_restore(cr);
}

}  // namespace

void PemmoPainter::draw(cairo_t* cr, const PemmoPose& p) {
    // An unknown prop fails the bake before anything is drawn.
    const ArtLibrary::Drawing* prop = p.prop.empty() ? nullptr : ArtLibrary::find(p.prop);
    if (!p.prop.empty() && !prop) {
        throw std::invalid_argument("the art library has no prop \"" + p.prop + "\"");
    }
    const Yaw v(p.turn);
    cairo_save(cr);
    cairo_translate(cr, 0, kHeadroom);
    // A soft shadow stays on the ground and shrinks as he rises; as he tips over it spreads
    // under the middle of him (his mid-height, 128 here), never past the frame.
    const double lift = std::clamp(p.bodyY / 80, 0.0, 1.0);
    double shadowX = 128 + p.offsetX;
    double shadowW = 62 * (1 - 0.35 * lift);
    if (p.spin != 0) {
        const double a = rad(p.spin);
        const double cx = p.spinX, cy = p.spinY - kHeadroom;
        shadowX += (kMidX - cx) * std::cos(a) - (128 - cy) * std::sin(a) + cx - kMidX;
        shadowW = std::min(
            {shadowW * (1 + 0.5 * std::abs(std::sin(a))), shadowX - 4, kWidth - 4 - shadowX});
    }
    if (shadowW > 0) {
        ellipse(cr, shadowX, kGround - 2, shadowW, 8);
        fillFlat(cr, hex(0x5a2e1a), 0.16 * (1 - 0.5 * lift) * p.shadow);
    }

    cairo_save(cr);
    // Squash and stretch about the feet keep him planted while he bounces; a spin turns the
    // whole of him about its centre, which rises with him.
    cairo_translate(cr, 128 + p.offsetX, kGround - p.bodyY);
    if (p.spin != 0) {
        const double dx = p.spinX - 128, dy = p.spinY - kHeadroom - kGround;
        cairo_translate(cr, dx, dy);
        cairo_rotate(cr, rad(p.spin));
        cairo_translate(cr, -dx, -dy);
    }
    cairo_scale(cr, 1 + 0.14 * p.squash, 1 - 0.14 * p.squash);
    cairo_translate(cr, -128, -kGround);

    const double lean = p.lean * v.s;
    const Leg legs[2] = {legOf(p, v, -1), legOf(p, v, 1)};
    const Arm arms[2] = {armOf(p, v, -1), armOf(p, v, 1)};
    const Layer armLayers[2] = {layerOf(arms[0], p.armsBehindHead),
                                layerOf(arms[1], p.armsBehindHead)};
    const int holder = p.propHand < 0 ? 0 : 1;
    const bool holding = prop != nullptr;
    // Near limbs are drawn last: facing right his left ones, otherwise his right ones.
    const int order[2] = {v.s > 0 ? 1 : 0, v.s > 0 ? 0 : 1};
    auto armsIn = [&](Layer layer) {
        leaning(cr, lean, [&] {
            for (int i : order) {
                if (armLayers[i] != layer) {
                    continue;
                }
                std::function<void()> inHand;
                if (holding && i == holder && p.propLayer == PemmoPose::PropLayer::Hand) {
                    inHand = [&, i] { drawProp(cr, p, prop, arms[i]); };
                }
                drawArm(cr, arms[i], inHand);
            }
        });
    };
    auto legsIn = [&](bool front) {
        for (int i : order) {
            if (inFront(legs[i]) == front) {
                drawLeg(cr, legs[i], v);
            }
        }
    };

    leaning(cr, lean, [&] { tail(cr, p, v); });
    legsIn(false);
    armsIn(Layer::Back);
    if (holding && p.propLayer == PemmoPose::PropLayer::Behind) {
        leaning(cr, lean, [&] { drawProp(cr, p, prop, arms[holder]); });
    }
    leaning(cr, lean, [&] { body(cr, p, v); });
    legsIn(true);
    armsIn(Layer::Middle);
    leaning(cr, lean, [&] { head(cr, p); });
    armsIn(Layer::Front);
    if (holding && p.propLayer == PemmoPose::PropLayer::Front) {
        leaning(cr, lean, [&] { drawProp(cr, p, prop, arms[holder]); });
    }
    cairo_restore(cr);
    cairo_restore(cr);
}

double PemmoPainter::footing(const PemmoPose& p) {
    // Legs keep their height whichever way he faces, so the front view's measure serves.
    const Yaw front(0);
    const double lowest = std::max(legOf(p, front, -1).ankleY, legOf(p, front, 1).ankleY);
    return lowest - 236;  // where the feet stand with straight legs
}
