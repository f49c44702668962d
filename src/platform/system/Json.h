#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Declares how a plain record reads and writes, next to the record in its namespace:
// PEMMO_JSON_RECORD(StickerCollectionData, stickerName, amount, glued). Fields are written in the
// order listed; on reading, a missing key keeps the field's default and a key of the wrong type
// is an error.
#define PEMMO_JSON_RECORD(Type, ...)                                                            \
    template <class BasicJson,                                                                  \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>     \
    void to_json(BasicJson& nlohmann_json_j, const Type& nlohmann_json_t) {                     \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                \
    }                                                                                           \
    template <class BasicJson,                                                                  \
              std::enable_if_t<nlohmann::detail::is_basic_json<BasicJson>::value, int> = 0>     \
    void from_json(const BasicJson& nlohmann_json_j, Type& nlohmann_json_t) {                   \
        const Type nlohmann_json_default_obj{};                                                 \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_FROM_WITH_DEFAULT, __VA_ARGS__)) \
    }

// Reading and writing plain records as JSON (see PEMMO_JSON_RECORD). Malformed input never throws
// out of here: the result is empty and `error` says why.
class Json {
public:
    static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);

    template <class T>
    static std::optional<T> read(std::string_view text, std::string& error) {
        const std::optional<nlohmann::json> document = parse(text, error);
        if (!document) {
            return std::nullopt;
        }
        return convert<T>(*document, error);
    }

    template <class T>
    static std::optional<T> convert(const nlohmann::json& document, std::string& error) {
        try {
            return document.get<T>();
        } catch (const nlohmann::json::exception& e) {
            error = e.what();
            return std::nullopt;
        }
    }

    // Compact text, no whitespace, keys in the record's declared order.
    template <class T>
    static std::string write(const T& record) {
        return toText(nlohmann::ordered_json(record));
    }
    static std::string toText(const nlohmann::ordered_json& document);
    static std::string toText(const nlohmann::json& document);

    // The whole number `value` holds when it is one in [low, high]. Judged on the number's own
    // type: the library compares and converts an unsigned number above INT64_MAX as a signed one,
    // which would let 18446744073709551615 pass as -1.
    template <class BasicJson>
    static std::optional<std::int64_t> wholeNumber(const BasicJson& value, std::int64_t low,
                                                   std::int64_t high) {
        if (value.is_number_unsigned()) {
            const auto number = value.template get<std::uint64_t>();
            if (high >= 0 && number <= static_cast<std::uint64_t>(high) &&
                static_cast<std::int64_t>(number) >= low) {
                return static_cast<std::int64_t>(number);
            }
        } else if (value.is_number_integer()) {
            const auto number = value.template get<std::int64_t>();
            if (number >= low && number <= high) {
                return number;
            }
        }
        return std::nullopt;
    }
};

}  // namespace platform
