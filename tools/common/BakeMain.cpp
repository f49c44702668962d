/*
 * Turns an atlas program's command line into one AtlasWriter run for each density. The densities
 * are checked before the first run, so a bad one stops the program before it writes a file.
 */
#include "BakeMain.h"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace art {

int bakeAtlas(int argc, char** argv, const std::string& atlasName,
              const std::function<void(AtlasWriter&)>& drawAll, int pixelsPerUnit) {
    if (argc < 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR [DENSITY...]\n";
        return 2;
    }
    std::vector<int> densities{1};
    for (int i = 2; i < argc; ++i) {
        const std::string text = argv[i];
        if (text.size() != 1 || text[0] < '2' || text[0] > '4') {
            std::cerr << argv[0] << ": a density is 2, 3 or 4, not \"" << text << "\"\n";
            return 2;
        }
        densities.push_back(text[0] - '0');
    }
    try {
        for (const int density : densities) {
            // A new writer each time, so drawAll starts with no sprites and frame numbers begin at
            // 1 again.
            AtlasWriter atlas(atlasName, pixelsPerUnit, density);
            drawAll(atlas);
            atlas.write(argv[1]);
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace art
