// The road the cart rolls on: a piece 12 units wide and its mirror image, which meet without a
// seam either way round; the grass edge at the top (the ground line is 0.5 units down from the
// top, under the tufts), then a sandy track and the soil below with pebbles and roots.
#include <cmath>

#include "BakeMain.h"
#include "CartRider.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr double kPpu = downhill_art::kWorldPixelsPerUnit;
constexpr double kW = 12 * kPpu, kH = 3.5 * kPpu;
constexpr double kLine = 0.5 * kPpu;  // the ground line

double hash(int i) {
    return std::fmod(std::sin(i * 78.233) * 43758.5453, 1.0) * 0.5 + 0.5;
}

void piece(cairo_t* cr, int seed) {
    // Soil.
    cairo_rectangle(cr, 0, kLine, kW, kH - kLine);
    fillFlat(cr, hex(0xC9925A));
    cairo_rectangle(cr, 0, kLine + 0.55 * kPpu, kW, kH);
    fillFlat(cr, hex(0xB47A45));
    cairo_rectangle(cr, 0, kLine + 1.5 * kPpu, kW, kH);
    fillFlat(cr, hex(0xA06A3A));
    // The sandy track the wheels run on.
    cairo_rectangle(cr, 0, kLine + 0.12 * kPpu, kW, 0.3 * kPpu);
    fillFlat(cr, hex(0xE8C48E));
    // Pebbles and roots.
    for (int i = 0; i < 18; ++i) {
        const double x = hash(seed * 100 + i) * (kW - 40) + 20;
        const double y = kLine + (0.7 + hash(seed * 100 + i + 50) * 2.0) * kPpu;
        ellipse(cr, x, y, 7 + 8 * hash(i + 7), 5 + 4 * hash(i + 9));
        fillOutlined(cr, i % 3 == 0 ? hex(0xDEE2E6) : hex(0xD9A86C), 2.5, hex(0x7A4A24));
    }
    for (int i = 0; i < 4; ++i) {
        const double x = hash(seed * 31 + i) * (kW - 120) + 60;
        cairo_move_to(cr, x, kLine + 0.5 * kPpu);
        cairo_curve_to(cr, x + 20, kLine + 0.9 * kPpu, x - 16, kLine + 1.2 * kPpu, x + 8,
                       kLine + 1.5 * kPpu);
        strokeRound(cr, hex(0x8A5A30), 4);
    }
    // The grass edge: a band with tufts along the top, the same at both ends.
    cairo_move_to(cr, 0, kLine + 0.14 * kPpu);
    for (int i = 0; i <= 96; ++i) {
        const double x = kW * i / 96.0;
        const double bump = 0.06 * kPpu * std::sin(2 * M_PI * 8 * i / 96.0 + seed);
        cairo_line_to(cr, x, kLine + 0.14 * kPpu + bump);
    }
    cairo_line_to(cr, kW, kLine - 0.1 * kPpu);
    for (int i = 96; i >= 0; --i) {
        const double x = kW * i / 96.0;
        const double tuft = (i % 4 == 0) ? 0.22 : (i % 2 == 0 ? 0.08 : 0.14);
        cairo_line_to(cr, x, kLine - tuft * kPpu);
    }
    cairo_close_path(cr);
    fillOutlined(cr, hex(0x69DB7C), 2.5, hex(0x2F7A3A));
    // Flowers in the grass, none cut by an edge.
    const Rgb petals[] = {hex(0xFFA8A8), hex(0xFFE066), hex(0xFFFFFF), hex(0xB197FC)};
    for (int i = 0; i < 7; ++i) {
        const double x = 40 + hash(seed * 7 + i) * (kW - 80);
        const double y = kLine - 0.1 * kPpu;
        for (int k = 0; k < 5; ++k) {
            const double a = k * 2 * M_PI / 5;
            circle(cr, x + std::cos(a) * 5, y + std::sin(a) * 5, 4);
        }
        fillFlat(cr, petals[(i + seed) % 4]);
        circle(cr, x, y, 3);
        fillFlat(cr, hex(0xFCC419));
    }
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "downhill-ground",
        [](AtlasWriter& atlas) {
            const double pivotY = (kH - kLine) / kH;
            atlas.add(
                "ground-1", static_cast<int>(kW), static_cast<int>(kH),
                [](cairo_t* cr) { piece(cr, 1); }, 0.5, pivotY);
            // Its mirror image meets it seamlessly at both ends, and shares its pixels.
            atlas.mirror("ground-2", "ground-1");
        },
        downhill_art::kWorldPixelsPerUnit);
}
