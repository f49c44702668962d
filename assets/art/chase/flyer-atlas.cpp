// Bakes one page of the chase's flyer atlases: `bake-chase-flyer OUTPUT_DIR PAGE ATLAS...`.
#include "ChaseFlyers.h"

int main(int argc, char** argv) {
    return chase_art::bakePage(argc, argv, chase_art::drawFlyerAtlas,
                               chase_art::kFlyerPixelsPerUnit);
}
