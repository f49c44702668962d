/*
 * Reads the sticker catalogue from a JSON file, all or nothing: one bad entry rejects the whole
 * list.
 */
#include "stickers/StickersList.h"

#include <nlohmann/json.hpp>

#include "platform/system/AtomicFile.h"

namespace stickers {

std::optional<StickersList> StickersList::load(const std::filesystem::path& path,
                                               std::string& error) {
    std::string text;
    if (!platform::AtomicFile::read(path, text, error)) {
        return std::nullopt;
    }
    // Parsing with exceptions turned off yields a discarded value for broken text, which the next
    // check catches.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    // The order matters: a const object may be indexed only with a key it contains.
    if (json.is_discarded() || !json.is_object() || !json.contains("Stickers") ||
        !json["Stickers"].is_array()) {
        error = path.string() + " is not a sticker list";
        return std::nullopt;
    }
    StickersList list;
    for (const auto& entry : json["Stickers"]) {
        if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
            error = path.string() + " has a sticker without a name";
            return std::nullopt;
        }
        // The sprite is optional; if it is missing or not a string, the sticker gets an empty one.
        const auto sprite = entry.find("sprite");
        list.Stickers.emplace_back(
            entry["name"].get<std::string>(),
            sprite != entry.end() && sprite->is_string() ? sprite->get<std::string>() : "");
    }
    return list;
}

}  // namespace stickers
