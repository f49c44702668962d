// The things that fly at the cart, six frames each of a flutter on the wind, all heading left
// (towards the cart): frames 1-6 paper plane, 7-12 flapping book, 13-18 T-shirt, 19-24 towel,
// 25-30 underpants, 31-36 the shooting star (the prize after the ramp), twinkling.
#include <cmath>

#include "BakeMain.h"
#include "Books.h"
#include "CartRider.h"
#include "Collectables.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr int kSize = 128;

enum class Motion { Glide, Flap, Flutter, Twinkle };

struct Thing {
    library::Picture draw;
    double scale;
    Motion motion;
    bool facesRight;  // drawn nose right in the library: mirrored to head left
};

void frame(cairo_t* cr, const Thing& t, int i) {
    const double a = 2 * M_PI * i / 6.0;
    cairo_translate(cr, kSize / 2.0, kSize / 2.0);
    if (t.facesRight) {
        cairo_scale(cr, -1, 1);
    }
    switch (t.motion) {
        case Motion::Glide:
            cairo_rotate(cr, library::rad(4 * std::sin(a)));
            cairo_scale(cr, 1, 1 + 0.05 * std::sin(a + 1));
            break;
        case Motion::Flap:
            // The covers beat like wings about the spine.
            cairo_translate(cr, 0, 12);
            cairo_scale(cr, 1 - 0.06 * std::cos(a), 0.62 + 0.38 * (0.5 + 0.5 * std::cos(a)));
            cairo_translate(cr, 0, -12);
            break;
        case Motion::Flutter: {
            // A cloth in the wind: it leans and ripples.
            cairo_rotate(cr, library::rad(6 * std::sin(a)));
            cairo_matrix_t shear;
            cairo_matrix_init(&shear, 1, 0.08 * std::sin(a + 0.8), 0.12 * std::cos(a), 1, 0, 0);
            cairo_transform(cr, &shear);
            cairo_scale(cr, 1 + 0.04 * std::sin(2 * a), 1 - 0.06 * std::sin(a));
            break;
        }
        case Motion::Twinkle: {
            const double s = 1 + 0.06 * std::sin(a);
            cairo_scale(cr, s, s);
            cairo_rotate(cr, library::rad(5 * std::sin(a)));
            break;
        }
    }
    cairo_scale(cr, t.scale, t.scale);
    t.draw(cr);
    if (t.motion == Motion::Twinkle) {
        // Twinkles circling round the star.
        for (int k = 0; k < 3; ++k) {
            const double b = a + k * 2 * M_PI / 3;
            library::sparkle(cr, 70 * std::cos(b), -60 + 30 * std::sin(b), 10 + 4 * std::sin(a + k),
                             library::kLemon);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Thing things[] = {
        {library::paperPlane, 0.34, Motion::Glide, true},
        {library::flappingBook, 0.36, Motion::Flap, false},
        {library::tshirt, 0.36, Motion::Flutter, false},
        {library::towel, 0.36, Motion::Flutter, false},
        {library::underpants, 0.36, Motion::Flutter, false},
        {library::shootingStar, 0.42, Motion::Twinkle, true},
    };
    return bakeAtlas(
        argc, argv, "downhill-flyers",
        [&things](AtlasWriter& atlas) {
            for (const Thing& t : things) {
                for (int i = 0; i < 6; ++i) {
                    atlas.addFrame(kSize, kSize, [t, i](cairo_t* cr) { frame(cr, t, i); });
                }
            }
        },
        downhill_art::kWorldPixelsPerUnit);
}
