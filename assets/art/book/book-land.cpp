// The Book game's land, 100 pixels a unit: the far hills and the ground with the track, each in
// two halves of 9.1 units overlapping by 0.2 in the middle, which pack onto a small page.
#include <string>

#include "BakeMain.h"
#include "BookLand.h"

namespace {
constexpr int kHalf = 910;
// Drawn in the pixels of 100 a unit, stored at 85 a unit.
constexpr double kScale = 0.85;
}  // namespace

int main(int argc, char** argv) {
    return art::bakeAtlas(
        argc, argv, "book-land",
        [](art::AtlasWriter& atlas) {
            const struct {
                const char* name;
                void (*draw)(cairo_t*);
            } strips[] = {{"hills", book_art::hills}, {"ground", book_art::ground}};
            for (const auto& strip : strips) {
                for (int half = 0; half < 2; ++half) {
                    const auto draw = strip.draw;
                    atlas.add(std::string(strip.name) + (half == 0 ? "-left" : "-right"),
                              static_cast<int>(kHalf * kScale + 0.5),
                              static_cast<int>(330 * kScale + 0.5), [draw, half](cairo_t* cr) {
                                  cairo_scale(cr, kScale, kScale);
                                  cairo_translate(cr, -half * (1800.0 - kHalf), 0);
                                  draw(cr);
                              });
                }
            }
        },
        85);
}
