#include "platform/system/Json.h"

namespace platform {

std::optional<nlohmann::json> Json::parse(std::string_view text, std::string& error) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::string Json::toText(const nlohmann::ordered_json& document) {
    // Invalid UTF-8 in a string is replaced rather than thrown at the caller.
    return document.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Json::toText(const nlohmann::json& document) {
    return document.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace platform
