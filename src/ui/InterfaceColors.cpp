/*
 * Reads the menu colours from a JSON asset over the built-in defaults. Each colour is replaced on
 * its own, so a missing asset, unreadable text or a malformed entry leaves the defaults in place
 * for whatever it affects.
 */
#include "ui/InterfaceColors.h"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/Log.h"
#include "platform/system/Json.h"

namespace ui {
namespace {

void read(const nlohmann::json& document, const char* key, platform::Color& into) {
    const auto entry = document.find(key);
    if (entry == document.end() || !entry->is_array() || entry->size() != 4) {
        return;
    }
    // Gathered aside so that `into` is written only after all four components have proved to be
    // numbers. An entry such as [1, 0.5, "x", 1] keeps the whole default rather than half of it.
    float values[4] = {};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!(*entry)[i].is_number()) {
            return;
        }
        values[i] = (*entry)[i].get<float>();
    }
    into = {values[0], values[1], values[2], values[3]};
}

}  // namespace

InterfaceColors InterfaceColors::load(const platform::AssetRegistry& assets) {
    InterfaceColors colors;
    const auto path = assets.find(platform::AssetKind::Data, "InterfaceColors");
    if (!path) {
        return colors;
    }
    std::ifstream in(*path);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto document = platform::Json::parse(text.str(), error);
    if (!document) {
        platform::Log::warning("InterfaceColors cannot be read: " + error);
        return colors;
    }
    read(*document, "menuBackground", colors.menuBackground);
    read(*document, "panel", colors.panel);
    read(*document, "ink", colors.ink);
    return colors;
}

}  // namespace ui
