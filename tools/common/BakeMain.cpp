#include "BakeMain.h"

#include <exception>
#include <iostream>

namespace art {

int bakeAtlas(int argc, char** argv, const std::string& atlasName,
              const std::function<void(AtlasWriter&)>& drawAll, int pixelsPerUnit) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR\n";
        return 2;
    }
    try {
        AtlasWriter atlas(atlasName, pixelsPerUnit);
        drawAll(atlas);
        atlas.write(argv[1]);
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace art
