// Bakes one atlas of the House game; the build names it (HOUSE_ATLAS) for each program.
#include "BakeMain.h"
#include "HouseArt.h"

int main(int argc, char** argv) {
    return art::bakeAtlas(argc, argv, HOUSE_ATLAS, [](art::AtlasWriter& atlas) {
        for (const houseart::Piece& piece : houseart::atlasPieces(HOUSE_ATLAS)) {
            if (piece.name.empty()) {
                atlas.addFrame(piece.w, piece.h, piece.draw, piece.pivotX, piece.pivotY);
            } else {
                atlas.add(piece.name, piece.w, piece.h, piece.draw, piece.pivotX, piece.pivotY);
            }
        }
    });
}
