// The flying book the child steers: the winged book of the sticker drawings, its wings beating
// (8 frames, played at 48 a second).
#include <cmath>

#include "BakeMain.h"
#include "Books.h"
#include "Shapes.h"

int main(int argc, char** argv) {
    return art::bakeAtlas(argc, argv, "flying-book", [](art::AtlasWriter& atlas) {
        for (int i = 0; i < 8; ++i) {
            const double phase = i / 8.0 * 2 * 3.14159265358979;
            const double flap = 8 + 22 * (0.5 + 0.5 * std::sin(phase));
            const double bob = 3 * std::cos(phase);
            atlas.addFrame(160, 160, [flap, bob](cairo_t* cr) {
                cairo_translate(cr, 80, 80 + bob);
                cairo_scale(cr, 0.6, 0.6);
                art::library::coverBook(cr, art::library::BookCover::Star, flap);
            });
        }
    });
}
