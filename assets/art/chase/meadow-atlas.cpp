// Bakes the chase's meadow, "chase-meadow": `bake-chase-meadow OUTPUT_DIR PAGE chase-meadow`.
#include "ChaseMeadow.h"

int main(int argc, char** argv) {
    return chase_art::bakePage(argc, argv, [](const std::string&, chase_art::Frames& frames) {
        chase_art::drawMeadowAtlas(frames);
    });
}
