// The cars of the Car game from above: "<car>-top" for van, car, jeep, cabrio and racingcar
// (their shadows are in the board's atlas, so a car and its shadow never share one draw call).
// Drawn at 150 pixels a unit so they stay sharp on a big tablet; a car is about 1.3 units long,
// a road 1.2 wide.
#include <string>

#include "BakeMain.h"
#include "CarTopViews.h"

using namespace art;

namespace {

constexpr int kW = 220;
constexpr int kH = 136;
constexpr double kScale = 0.96;  // pixels per drawing unit

using Top = void (*)(cairo_t*);

void centred(cairo_t* cr, const std::function<void(cairo_t*)>& draw) {
    cairo_translate(cr, kW / 2.0, kH / 2.0);
    cairo_scale(cr, kScale, kScale);
    draw(cr);
}

}  // namespace

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "car-cars",
        [](AtlasWriter& atlas) {
            const std::pair<const char*, Top> cars[] = {{"van", car::vanTop},
                                                        {"car", car::carTop},
                                                        {"jeep", car::jeepTop},
                                                        {"cabrio", car::cabrioTop},
                                                        {"racingcar", car::racingCarTop}};
            for (const auto& [name, top] : cars) {
                const std::string n = name;
                atlas.add(n + "-top", kW, kH,
                          [top](cairo_t* cr) { centred(cr, [top](cairo_t* c) { top(c); }); });
            }
        },
        150);
}
