/*
 * Turns a kind and a name into root/folder/name.extension and returns the first candidate that is
 * a regular file. The disk is asked on each call and nothing is cached, so a changed root or a new
 * file counts from the next call.
 */
#include "platform/AssetRegistry.h"

#include <string>
#include <vector>

namespace platform {
namespace {

// The order is the priority: for the sound "door", sounds/door.ogg wins over sounds/door.wav.
// Atlas and Data leave the switch for the shared .json.
std::vector<std::string_view> extensionsOf(AssetKind kind) {
    switch (kind) {
        case AssetKind::Sound:
        case AssetKind::Music:
            return {".ogg", ".wav"};
        case AssetKind::Video:
            return {".webm"};
        case AssetKind::Font:
            return {".ttf", ".otf"};
        case AssetKind::Atlas:
        case AssetKind::Data:
            break;
    }
    return {".json"};
}

}  // namespace

std::string_view AssetRegistry::folder(AssetKind kind) {
    switch (kind) {
        case AssetKind::Atlas:
            return "atlases";
        case AssetKind::Sound:
            return "sounds";
        case AssetKind::Music:
            return "music";
        case AssetKind::Video:
            return "videos";
        case AssetKind::Data:
            return "data";
        case AssetKind::Font:
            return "fonts";
    }
    return "";
}

std::optional<std::filesystem::path> AssetRegistry::find(AssetKind kind,
                                                         std::string_view name) const {
    // Names are plain file names: anything that could climb out of the asset folder is refused.
    if (name.empty() || name.find('/') != std::string_view::npos ||
        name.find('\\') != std::string_view::npos || name == "." || name == "..") {
        return std::nullopt;
    }
    const std::vector<std::string_view> extensions = extensionsOf(kind);
    const std::filesystem::path dir = root_ / folder(kind);
    for (std::string_view ext : extensions) {
        // The extension is always appended, so names come without one: "door.ogg" would look for
        // "door.ogg.ogg".
        std::filesystem::path candidate = dir / (std::string(name) + std::string(ext));
        // With an error code the check does not throw; a missing folder or failed lookup just
        // moves on to the next extension.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    return std::nullopt;
}

}  // namespace platform
