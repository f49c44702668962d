#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickers {

// Reads and writes arrays of records as the object {"Items": [...]}.
class JsonHelper {
public:
    template <class T>
    struct Wrapper {
        std::vector<T> Items;
    };

    // Compact JSON, without any whitespace.
    template <class T>
    static std::string ToJson(const std::vector<T>& items) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const T& item : items) {
            array.push_back(item);
        }
        return nlohmann::ordered_json{{"Items", std::move(array)}}.dump();
    }

    // The items, or nothing when the text is not JSON or has no "Items" array. Read without
    // keeping key order: the ordered object looks each key up one by one, so a damaged file with
    // a great many keys would take minutes to read.
    template <class T>
    static std::optional<std::vector<T>> FromJson(std::string_view text) {
        const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            return std::nullopt;
        }
        const auto items = json.find("Items");
        if (items == json.end() || !items->is_array()) {
            return std::nullopt;
        }
        Wrapper<T> wrapper;
        for (const auto& item : *items) {
            wrapper.Items.push_back(item.template get<T>());
        }
        return wrapper.Items;
    }
};

}  // namespace stickers
