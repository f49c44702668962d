// The scenery round the Car game's boards, one atlas for all five: see CarScenery.h. Each
// sprite's pivot is where the thing stands, so trees sway from their roots. 150 pixels a unit.
#include "BakeMain.h"
#include "CarScenery.h"

using namespace art;

int main(int argc, char** argv) {
    return bakeAtlas(
        argc, argv, "car-scenery",
        [](AtlasWriter& atlas) {
            for (const car::SceneryPiece& piece : car::scenery()) {
                atlas.add(std::string(piece.name), piece.width, piece.height, piece.draw,
                          piece.baseX / piece.width, 1.0 - piece.baseY / piece.height);
            }
        },
        150);
}
