/*
 * Finds the catalogue asset, reads it whole and parses it as JSON, stopping with `error` set at
 * the first step that fails.
 */
#include "services/GameSounds.h"

#include <fstream>
#include <sstream>

namespace services {

std::optional<GameSounds> GameSounds::load(const platform::AssetRegistry& assets,
                                           std::string& error) {
    const auto path = assets.find(platform::AssetKind::Data, kAssetName);
    if (!path) {
        error = "no data asset \"" + std::string(kAssetName) + "\" under " + assets.root().string();
        return std::nullopt;
    }
    std::ifstream in(*path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Catches a file that could not be opened; an empty one passes and goes to the parser as empty
    // text.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + path->string();
        return std::nullopt;
    }
    return platform::Json::read<GameSounds>(text.str(), error);
}

}  // namespace services
