#pragma once

#include <functional>
#include <string>

#include "AtlasWriter.h"

namespace art {

// The whole main() of an atlas program: `program <output-dir>` draws the atlas and writes it.
// Failures print one line and give exit code 1, which stops the build.
int bakeAtlas(int argc, char** argv, const std::string& atlasName,
              const std::function<void(AtlasWriter&)>& drawAll, int pixelsPerUnit = 100);

}  // namespace art
