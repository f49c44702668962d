// Bakes one page of the chase's toy atlases: `bake-chase-toy OUTPUT_DIR PAGE ATLAS...`.
#include "ChaseToys.h"

int main(int argc, char** argv) {
    return chase_art::bakePage(argc, argv, chase_art::drawToyAtlas);
}
