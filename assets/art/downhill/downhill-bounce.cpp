// The things that bounce along the ground towards the cart, eight frames each through one
// bounce (the game keeps them in step with the hop): stretched leaving the ground, round and
// rolling through the air, stretched again falling and squashed on landing. They roll towards
// the cart, so they turn to the left. Frames 1-8 basketball, 9-16 football, 17-24 beach ball,
// 25-32 fork (tumbling end over end), 33-40 eraser.
#include <cmath>

#include "BakeMain.h"
#include "CartRider.h"
#include "Collectables.h"
#include "Shapes.h"

using namespace art;

namespace {

constexpr int kSize = 104;  // frame pixels: room for the stretch

struct Thing {
    library::Picture draw;
    double scale;   // frame pixels per library unit
    double radius;  // library units from the middle to the ground when upright
    double spin;    // degrees turned over the whole bounce
};

// Stretch (sy > 1) and squash (sy < 1) about the point it lands on.
void frame(cairo_t* cr, const Thing& t, int i) {
    const double p = i / 8.0;
    const double stretch[] = {1.14, 1.06, 1.0, 1.0, 1.0, 1.03, 1.1, 0.78};
    const double sy = stretch[i];
    const double sx = 1.0 / std::sqrt(sy);
    const double r = t.radius * t.scale;
    cairo_translate(cr, kSize / 2.0, kSize / 2.0 + r);
    cairo_scale(cr, sx, sy);
    cairo_translate(cr, 0, -r);
    cairo_rotate(cr, -library::rad(t.spin * p));
    cairo_scale(cr, t.scale, t.scale);
    t.draw(cr);
}

}  // namespace

int main(int argc, char** argv) {
    const Thing things[] = {
        {library::basketball, 0.33, 89, 360}, {library::football, 0.33, 89, 360},
        {library::beachBall, 0.35, 89, 300},  {library::fork, 0.3, 100, 360},
        {library::eraser, 0.32, 80, 360},
    };
    return bakeAtlas(
        argc, argv, "downhill-bounce",
        [&things](AtlasWriter& atlas) {
            for (const Thing& t : things) {
                for (int i = 0; i < 8; ++i) {
                    atlas.addFrame(kSize, kSize, [t, i](cairo_t* cr) { frame(cr, t, i); });
                }
            }
        },
        downhill_art::kWorldPixelsPerUnit);
}
