// Bakes one page of the chase's toys and meadow: `bake-chase-toy OUTPUT_DIR PAGE ATLAS...`.
#include "ChaseMeadow.h"
#include "ChaseToys.h"

int main(int argc, char** argv) {
    return chase_art::bakePage(argc, argv, [](const std::string& atlas, chase_art::Frames& frames) {
        if (atlas == "chase-meadow") {
            chase_art::drawMeadowAtlas(frames);
        } else {
            chase_art::drawToyAtlas(atlas, frames);
        }
    });
}
