// What stands on the road: the obstacles ("rock", "stump", "log", each with its pivot on the
// ground under its middle), the wooden "ramp" (pivot at the foot of its slope), the "cart-empty"
// left standing after a fall (the hero's canvas and pivot, at 64 pixels a cart unit), the
// "crate-mask" (in cart units) that hides what falls into the cart's box, and the soft
// "cart-shadow" under the cart.
#include <cmath>

#include "BakeMain.h"
#include "CartRider.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr double kPpu = downhill_art::kWorldPixelsPerUnit;
constexpr Rgb kInk = library::kInk;

void rock(cairo_t* cr) {
    // A round grey boulder with a mossy top.
    cairo_move_to(cr, 10, 56);
    cairo_curve_to(cr, 2, 30, 14, 8, 40, 6);
    cairo_curve_to(cr, 62, 2, 78, 18, 78, 36);
    cairo_curve_to(cr, 80, 48, 76, 56, 70, 56);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xADB5BD), 4.5, kInk);
    ellipse(cr, 30, 24, 12, 7);
    fillFlat(cr, hex(0xCED4DA));
    cairo_move_to(cr, 46, 10);
    cairo_curve_to(cr, 56, 4, 70, 12, 72, 24);
    strokeRound(cr, hex(0x69DB7C), 6);
    cairo_move_to(cr, 52, 36);
    cairo_line_to(cr, 60, 44);
    strokeRound(cr, hex(0x868E96), 3);
}

void stump(cairo_t* cr) {
    roundedRect(cr, 10, 14, 44, 44, 6);
    fillOutlined(cr, hex(0xB07A48), 4.5, kInk);
    for (double x : {20.0, 32.0, 44.0}) {
        cairo_move_to(cr, x, 24);
        cairo_line_to(cr, x + 1, 54);
        strokeRound(cr, hex(0x8A5A30), 2.5);
    }
    ellipse(cr, 32, 14, 24, 8);
    fillOutlined(cr, hex(0xF0C890), 4, kInk);
    ellipse(cr, 32, 14, 12, 4);
    cairo_set_line_width(cr, 2.5);
    setColor(cr, hex(0xC8955E));
    cairo_stroke(cr);
    // Roots at the foot and a little leaf.
    cairo_move_to(cr, 6, 58);
    cairo_curve_to(cr, 10, 52, 14, 50, 16, 46);
    cairo_move_to(cr, 58, 58);
    cairo_curve_to(cr, 54, 52, 50, 50, 48, 46);
    strokeRound(cr, kInk, 4);
    ellipse(cr, 50, 6, 7, 4);
    fillOutlined(cr, hex(0x69DB7C), 2.5, kInk);
}

void logPicture(cairo_t* cr) {
    roundedRect(cr, 10, 12, 82, 30, 14);
    fillOutlined(cr, hex(0xB07A48), 4.5, kInk);
    for (double y : {22.0, 32.0}) {
        cairo_move_to(cr, 24, y);
        cairo_line_to(cr, 78, y);
        strokeRound(cr, hex(0x8A5A30), 2.5);
    }
    ellipse(cr, 86, 27, 10, 15);
    fillOutlined(cr, hex(0xF0C890), 4, kInk);
    ellipse(cr, 86, 27, 4, 7);
    fillFlat(cr, hex(0xC8955E));
}

void ramp(cairo_t* cr) {
    const double l = 7.0 * kPpu, h = 1.35 * kPpu;
    const double base = h + 12;
    // The slope, its boards and the trestles under the lip.
    cairo_move_to(cr, 2, base);
    cairo_line_to(cr, l, base - h);
    cairo_line_to(cr, l + 4, base - h + 10);
    cairo_line_to(cr, l, base);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xC8884B), 4, kInk);
    for (double x : {0.55, 0.8}) {
        cairo_move_to(cr, l * x, base - h * x + 6);
        cairo_line_to(cr, l * x, base);
        strokeRound(cr, kInk, 5);
    }
    cairo_move_to(cr, 2, base);
    cairo_line_to(cr, l, base - h);
    cairo_line_to(cr, l + 4, base - h + 10);
    cairo_line_to(cr, 12, base + 2);
    cairo_close_path(cr);
    fillOutlined(cr, hex(0xF0B878), 4, kInk);
    for (int i = 1; i < 9; ++i) {
        const double x = l * i / 9.0;
        cairo_move_to(cr, x, base - h * i / 9.0 - 1);
        cairo_line_to(cr, x + 6, base - h * i / 9.0 + 8);
        strokeRound(cr, hex(0xC8884B), 2.5);
    }
    // Red and white stripes on the lip: here is where you jump!
    for (int i = 0; i < 3; ++i) {
        const double x = l - 18 - i * 16;
        cairo_move_to(cr, x, base - h * x / l - 2);
        cairo_line_to(cr, x + 8, base - h * (x + 8) / l - 2);
        strokeRound(cr, i % 2 == 0 ? hex(0xFF6B6B) : hex(0xFFFFFF), 6);
    }
}

void shadow(cairo_t* cr) {
    ellipse(cr, 100, 14, 96, 11);
    setColor(cr, hex(0x2B4A2E), 0.28);
    cairo_fill(cr);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "downhill-props",
        [](AtlasWriter& atlas) {
            atlas.add("rock", 84, 62, rock, 40.0 / 84, 6.0 / 62);
            atlas.add("stump", 64, 62, stump, 0.5, 4.0 / 62);
            atlas.add("log", 104, 48, logPicture, 0.5, 6.0 / 48);
            const int rampW = static_cast<int>(7.0 * kPpu) + 12;
            const int rampH = static_cast<int>(1.35 * kPpu) + 24;
            atlas.add("ramp", rampW, rampH, ramp, 2.0 / rampW, 12.0 / rampH);
            // At the world's resolution: the scene shows it at the cart's size.
            constexpr double k = 1.0 / downhill_art::kCartScale;
            atlas.add(
                "cart-empty", static_cast<int>(downhill_art::kFrameW * k),
                static_cast<int>(downhill_art::kFrameH * k),
                [](cairo_t* cr) { downhill_art::drawEmptyCart(cr, kPpu); }, downhill_art::kPivotX,
                downhill_art::kPivotY);
            const int maskW =
                static_cast<int>((downhill_art::kCrateRight - downhill_art::kCrateLeft) * kPpu);
            const int maskH =
                static_cast<int>((downhill_art::kCrateTop - downhill_art::kCrateBottom) * kPpu);
            atlas.add("crate-mask", maskW, maskH,
                      [](cairo_t* cr) { downhill_art::drawCrateFront(cr, kPpu); });
            atlas.add("cart-shadow", 200, 28, shadow);
        },
        downhill_art::kWorldPixelsPerUnit);
}
