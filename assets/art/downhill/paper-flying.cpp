// The flying sheet of paper, heading left. Frames 1-12 ("fly", near the cart): it flips over and
// over in the wind; frames 12-16 ("loop", far away): it glides, tipping gently.
#include <cmath>

#include "BakeMain.h"
#include "CartRider.h"
#include "Collectables.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr int kSize = 120;
constexpr double kScale = 0.34;

void frame(cairo_t* cr, int i) {
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    if (i < 12) {
        const double a = 2 * M_PI * i / 11.0;
        cairo_rotate(cr, library::rad(-14 + 18 * std::sin(a)));
        // Flipping: seen edge on twice a turn, never quite flat to nothing.
        const double sx = std::cos(a);
        cairo_scale(cr, std::abs(sx) < 0.12 ? (sx < 0 ? -0.12 : 0.12) : sx, 1 - 0.1 * std::sin(a));
    } else {
        const double a = 2 * M_PI * (i - 11) / 5.0;
        cairo_rotate(cr, library::rad(-14 + 5 * std::sin(a)));
        cairo_scale(cr, 1, 0.9 + 0.06 * std::cos(a));
    }
    cairo_scale(cr, kScale, kScale);
    library::paperSheet(cr);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "paper-flying",
        [](AtlasWriter& atlas) {
            for (int i = 0; i < 16; ++i) {
                atlas.addFrame(kSize, kSize, [i](cairo_t* cr) { frame(cr, i); });
            }
        },
        downhill_art::kWorldPixelsPerUnit);
}
