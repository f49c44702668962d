#include "stickers/StickerCollectionData.h"

#include <cmath>
#include <limits>
#include <string_view>

namespace stickers {
namespace {

constexpr std::int32_t kMostEarned = std::numeric_limits<std::int32_t>::max();

// A count as the file gives it: a whole number as itself, a number with a fraction rounded down,
// anything below 0 as 0 and anything above the largest count as that count, so that no progress
// a file plainly holds reads as nothing earned. Whatever is no number at all counts 0.
std::int32_t countOf(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > static_cast<std::uint64_t>(kMostEarned) ? kMostEarned
                                                                : static_cast<std::int32_t>(number);
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number < 0             ? 0
               : number > kMostEarned ? kMostEarned
                                      : static_cast<std::int32_t>(number);
    }
    if (value.is_number_float()) {
        const double number = std::floor(value.get<double>());
        if (std::isnan(number) || number < 0.0) {
            return 0;
        }
        return number >= static_cast<double>(kMostEarned) ? kMostEarned
                                                          : static_cast<std::int32_t>(number);
    }
    if (value.is_string()) {
        // "3": a count written as text by hand or by another program.
        const std::string& text = value.get_ref<const std::string&>();
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        if (first == std::string::npos) {
            return 0;
        }
        const std::size_t last = text.find_last_not_of(" \t\r\n");
        const nlohmann::json number = nlohmann::json::parse(
            std::string_view(text).substr(first, last - first + 1), nullptr, false);
        return number.is_number() ? countOf(number) : 0;
    }
    return 0;
}

}  // namespace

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
        data.amount = countOf(*amount);
    }
    if (const auto glued = json.find("glued"); glued != json.end() && glued->is_boolean()) {
        data.glued = glued->get<bool>();
    }
}

}  // namespace stickers
