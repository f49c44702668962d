#pragma once

#include <functional>
#include <string>

#include "AtlasWriter.h"

namespace art {

// The whole main() of an atlas program: `program <output-dir> [<density>...]` draws the atlas
// and writes it, once at its own density and once more at each density named (2: twice as
// fine, as "<atlas>@2x"). Failures print one line and give exit code 1, which stops the build.
int bakeAtlas(int argc, char** argv, const std::string& atlasName,
              const std::function<void(AtlasWriter&)>& drawAll, int pixelsPerUnit = 100);

}  // namespace art
