#include "stickers/StickerCollectionData.h"

#include <limits>

#include "platform/system/Json.h"

namespace stickers {

void to_json(nlohmann::ordered_json& json, const StickerCollectionData& data) {
    json = nlohmann::ordered_json{
        {"stickerName", data.stickerName}, {"amount", data.amount}, {"glued", data.glued}};
}

void from_json(const nlohmann::json& json, StickerCollectionData& data) {
    data = StickerCollectionData();
    if (!json.is_object()) {
        return;
    }
    if (const auto name = json.find("stickerName"); name != json.end() && name->is_string()) {
        data.stickerName = name->get<std::string>();
    }
    if (const auto amount = json.find("amount"); amount != json.end()) {
        if (const auto value =
                platform::Json::wholeNumber(*amount, std::numeric_limits<std::int32_t>::min(),
                                            std::numeric_limits<std::int32_t>::max())) {
            data.amount = static_cast<std::int32_t>(*value);
        }
    }
    if (const auto glued = json.find("glued"); glued != json.end() && glued->is_boolean()) {
        data.glued = glued->get<bool>();
    }
}

}  // namespace stickers
