// One of the hero's atlases in his cart (the build names which, DOWNHILL_HERO_ATLAS): the
// frames of that animation, at 52 pixels a cart unit.
#include "BakeMain.h"
#include "CartRider.h"

int main(int argc, char** argv) {
    return art::bakeAtlas(
        argc, argv, DOWNHILL_HERO_ATLAS,
        [](art::AtlasWriter& atlas) {
            downhill_art::addFrames(atlas, downhill_art::clipFrames(DOWNHILL_HERO_ATLAS));
        },
        downhill_art::kRiderPixelsPerUnit);
}
