// Bakes one page of the chase's hero atlases: `bake-chase-hero OUTPUT_DIR PAGE ATLAS...`.
#include "ChaseHero.h"

int main(int argc, char** argv) {
    return chase_art::bakePage(argc, argv, chase_art::drawHeroAtlas, chase_art::kHeroPixelsPerUnit);
}
