#include "CartRider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "Paint.h"
#include "PemmoPainter.h"
#include "Shapes.h"

using namespace art;

namespace downhill_art {
namespace {

constexpr Rgb kInk = hex(0x6B3519);
constexpr Rgb kBody = hex(0xFF6B6B);
constexpr Rgb kBodyShade = hex(0xE8505A);
constexpr Rgb kStripe = hex(0xFFF4E0);
constexpr Rgb kWood = hex(0xE8A466);
constexpr Rgb kWoodDark = hex(0xC07A3E);
constexpr Rgb kInside = hex(0x7A4A24);
constexpr Rgb kTyre = hex(0x5C4033);
constexpr Rgb kHub = hex(0xDEE2E6);
constexpr Rgb kDust = hex(0xF3E6D3);
constexpr double kLine = 4.5;

// Cart units to the cart's own drawing space (frame pixels, y down, origin on the ground).
double X(double u) {
    return u * kRiderPixelsPerUnit;
}
double Y(double v) {
    return -v * kRiderPixelsPerUnit;
}

// Where the hero's hips sit in the cart, in units.
constexpr double kSeatX = 0.12, kSeatY = 0.74;
// The hero painter's hip point in its own frame.
constexpr double kPainterHipX = 128, kPainterHipY = 248;

void wheel(cairo_t* cr, double u, double v, double turn) {
    const double x = X(u), y = Y(v), r = X(0.3);
    circle(cr, x, y, r);
    fillOutlined(cr, kTyre, kLine, hex(0x3A2418));
    circle(cr, x, y, r * 0.55);
    fillFlat(cr, kHub);
    for (int i = 0; i < 3; ++i) {
        const double a = turn * 2 * M_PI + i * M_PI / 3;
        cairo_move_to(cr, x + std::cos(a) * r * 0.5, y + std::sin(a) * r * 0.5);
        cairo_line_to(cr, x - std::cos(a) * r * 0.5, y - std::sin(a) * r * 0.5);
        strokeRound(cr, hex(0xADB5BD), 3.5);
    }
    circle(cr, x, y, r * 0.16);
    fillFlat(cr, hex(0xFF922B));
}

void bodyPath(cairo_t* cr) {
    // A soapbox: flat back, a long side, the dashboard rising to a round bullet nose.
    cairo_move_to(cr, X(-1.3), Y(0.32));
    cairo_line_to(cr, X(1.05), Y(0.32));
    cairo_curve_to(cr, X(1.45), Y(0.32), X(1.62), Y(0.5), X(1.6), Y(0.66));
    cairo_curve_to(cr, X(1.58), Y(0.86), X(1.25), Y(1.0), X(0.85), Y(1.06));
    cairo_line_to(cr, X(0.6), Y(0.98));
    cairo_line_to(cr, X(-1.3), Y(0.98));
    cairo_curve_to(cr, X(-1.44), Y(0.98), X(-1.46), Y(0.9), X(-1.46), Y(0.8));
    cairo_line_to(cr, X(-1.46), Y(0.48));
    cairo_curve_to(cr, X(-1.46), Y(0.36), X(-1.4), Y(0.32), X(-1.3), Y(0.32));
    cairo_close_path(cr);
}

void body(cairo_t* cr) {
    bodyPath(cr);
    fillOutlined(cr, kBody, kLine, kInk);
    cairo_save(cr);
    bodyPath(cr);
    cairo_clip(cr);
    // A shade along the bottom and the white racing stripe.
    cairo_rectangle(cr, X(-1.6), Y(0.46), X(3.4), X(0.2));
    fillFlat(cr, kBodyShade);
    cairo_rectangle(cr, X(-0.4), Y(0.74), X(2.2), X(0.11));
    fillFlat(cr, kStripe);
    cairo_restore(cr);
    // A star on the side, the cart's number.
    circle(cr, X(0.3), Y(0.64), X(0.17));
    fillOutlined(cr, hex(0xFFF4E0), 3, kInk);
    library::starPath(cr, X(0.3), Y(0.64), X(0.12), X(0.055));
    fillFlat(cr, hex(0xFCC419));
    // The rim of the seat.
    cairo_move_to(cr, X(-0.42), Y(0.98));
    cairo_line_to(cr, X(0.62), Y(0.98));
    strokeRound(cr, kInk, 3);
}

void crateInside(cairo_t* cr, double lid) {
    if (lid <= 0.05) {
        return;
    }
    // Open, the dark inside shows along the top edge.
    ellipse(cr, X((kCrateLeft + kCrateRight) / 2), Y(kCrateTop), X(0.44), X(0.08) * lid);
    fillFlat(cr, kInside);
}

void crateFront(cairo_t* cr) {
    const double w = X(kCrateRight - kCrateLeft), h = X(kCrateTop - kCrateBottom);
    roundedRect(cr, X(kCrateLeft), Y(kCrateTop), w, h, 7);
    fillOutlined(cr, kWood, kLine, kInk);
    // Planks and the corner posts.
    for (double v : {0.84, 1.13}) {
        cairo_move_to(cr, X(kCrateLeft + 0.05), Y(v));
        cairo_line_to(cr, X(kCrateRight - 0.05), Y(v));
        strokeRound(cr, kWoodDark, 3);
    }
    for (double u : {kCrateLeft + 0.1, kCrateRight - 0.1}) {
        cairo_move_to(cr, X(u), Y(kCrateTop - 0.06));
        cairo_line_to(cr, X(u), Y(kCrateBottom + 0.06));
        strokeRound(cr, kWoodDark, 3);
    }
}

void crateLid(cairo_t* cr, double lid) {
    cairo_save(cr);
    cairo_translate(cr, X(kCrateLeft), Y(kCrateTop));
    cairo_rotate(cr, -lid * 2.0);  // up and over towards the back
    roundedRect(cr, -3, -X(0.1), X(kCrateRight - kCrateLeft) + 6, X(0.12), 5);
    fillOutlined(cr, hex(0xF0B878), kLine, kInk);
    cairo_restore(cr);
}

void dust(cairo_t* cr, double amount, double phase) {
    if (amount <= 0) {
        return;
    }
    for (int i = 0; i < 3; ++i) {
        const double t = std::fmod(phase + i / 3.0, 1.0);
        const double r = X(0.09 + 0.12 * t);
        circle(cr, X(-1.2 - 0.6 * t), Y(0.12 + 0.2 * t), r);
        setColor(cr, kDust, amount * (1 - t) * 0.9);
        cairo_fill(cr);
    }
}

void hero(cairo_t* cr, const RiderFrame& f) {
    cairo_save(cr);
    if (f.cart.withCart) {
        // His legs are down inside the cart: nothing of him shows below its floor.
        cairo_rectangle(cr, -kFrameW, Y(0.5), 2 * kFrameW, -2 * kFrameH);
        cairo_clip(cr);
    }
    cairo_translate(cr, X(kSeatX) + f.cart.heroX, Y(kSeatY) + f.cart.heroY);
    const double s = kHeroScale * f.cart.heroScale;
    cairo_scale(cr, s, s);
    cairo_translate(cr, -kPainterHipX, -kPainterHipY);
    PemmoPainter::draw(cr, f.hero);
    cairo_restore(cr);
}

void cartAt(cairo_t* cr, const CartPose& c, double lift) {
    cairo_translate(cr, kOriginX, kOriginY - lift * kRiderPixelsPerUnit);
    cairo_rotate(cr, -c.tilt * M_PI / 180);
    // The springs: pressed down it is lower and a little longer.
    cairo_scale(cr, 1 + 0.05 * c.squash, 1 - 0.12 * c.squash);
}

}  // namespace

void drawRider(cairo_t* cr, const RiderFrame& f) {
    const CartPose& c = f.cart;
    cairo_save(cr);
    cartAt(cr, c, c.lift);
    if (c.withCart) {
        dust(cr, c.dust, c.wheelTurn);
        crateLid(cr, c.lid);
        if (!c.heroBehindBody) {
            body(cr);
            crateFront(cr);
            crateInside(cr, c.lid);
        }
    }
    hero(cr, f);
    if (c.withCart) {
        if (c.heroBehindBody) {
            body(cr);
            crateInside(cr, c.lid);
            crateFront(cr);
        }
        wheel(cr, -0.82, 0.3, c.wheelTurn);
        wheel(cr, 0.9, 0.3, c.wheelTurn);
    }
    cairo_restore(cr);
}

void drawEmptyCart(cairo_t* cr, double pixelsPerUnit) {
    CartPose c;
    cairo_save(cr);
    // The canvas scales with the drawing; the cart stands at the same fractions of it.
    const double k = pixelsPerUnit / kRiderPixelsPerUnit;
    cairo_scale(cr, k, k);
    cartAt(cr, c, 0);
    crateLid(cr, 0.55);
    body(cr);
    crateInside(cr, 0.55);
    crateFront(cr);
    wheel(cr, -0.82, 0.3, 0.1);
    wheel(cr, 0.9, 0.3, 0.3);
    cairo_restore(cr);
}

void drawCrateFront(cairo_t* cr, double pixelsPerUnit) {
    const double w = (kCrateRight - kCrateLeft) * pixelsPerUnit;
    const double h = (kCrateTop - kCrateBottom) * pixelsPerUnit;
    roundedRect(cr, 0, 0, w, h, 6);
    fillFlat(cr, hex(0xFFFFFF));
}

namespace {

// The height of what a frame shows, in pixels.
int drawnHeight(const RiderFrame& frame) {
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kFrameW, kFrameH);
    cairo_t* cr = cairo_create(canvas);
    drawRider(cr, frame);
    cairo_destroy(cr);
    cairo_surface_flush(canvas);
    const unsigned char* data = cairo_image_surface_get_data(canvas);
    const int stride = cairo_image_surface_get_stride(canvas);
    int top = kFrameH, bottom = -1;
    for (int y = 0; y < kFrameH; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < kFrameW; ++x) {
            if ((row[x] >> 24) != 0) {
                top = std::min(top, y);
                bottom = y;
                break;
            }
        }
    }
    cairo_surface_destroy(canvas);
    return bottom - top + 1;
}

}  // namespace

void addFrames(art::AtlasWriter& atlas, const std::vector<RiderFrame>& frames) {
    const auto nameOf = [&atlas](std::size_t i) {
        return atlas.name() + "_" + std::to_string(i + 1);
    };
    // Each distinct frame once; the baker packs in the order sprites come, so the tallest go
    // first and the shelves of the page fill up evenly.
    std::vector<std::size_t> distinct;
    std::vector<std::size_t> sameAs(frames.size());
    for (std::size_t i = 0; i < frames.size(); ++i) {
        sameAs[i] = i;
        for (std::size_t j : distinct) {
            if (frames[j] == frames[i]) {
                sameAs[i] = j;
                break;
            }
        }
        if (sameAs[i] == i) {
            distinct.push_back(i);
        }
    }
    std::vector<std::pair<int, std::size_t>> byHeight;
    for (std::size_t i : distinct) {
        byHeight.emplace_back(drawnHeight(frames[i]), i);
    }
    std::stable_sort(byHeight.begin(), byHeight.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [height, i] : byHeight) {
        const RiderFrame frame = frames[i];
        atlas.add(
            nameOf(i), kFrameW, kFrameH, [frame](cairo_t* cr) { drawRider(cr, frame); }, kPivotX,
            kPivotY);
    }
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (sameAs[i] != i) {
            atlas.alias(nameOf(i), nameOf(sameAs[i]));
        }
    }
}

}  // namespace downhill_art
