/*
 * Writes one text into a scratch folder, opens the store on it and compares the store's answers
 * with a separate JSON parse of the same text. Whether the text was taken is read from which file
 * is left on disk, and a taken one then goes through a save and a second opening. The first
 * mismatch ends the run as a message.
 */
#include "PreferenceFileCheck.h"

#include <climits>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/system/PreferenceStore.h"

namespace fuzzing {
namespace {

// The int a JSON value stands for exactly, if any.
std::optional<int> exactInt(const nlohmann::json& value) {
    // Unsigned comes first because is_number_integer() is also true for unsigned values:
    // 18446744073709551615 read as int64 would turn into -1 and pass the range test. A float such
    // as 5.0 gets no int.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number <= static_cast<std::uint64_t>(INT_MAX)) {
            return static_cast<int>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= INT_MIN && number <= INT_MAX) {
            return static_cast<int>(number);
        }
    }
    return std::nullopt;
}

std::string quoted(const std::string& key) {
    return nlohmann::json(key).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

}  // namespace

PreferenceFileCheck::PreferenceFileCheck() : scratch_("preferences") {}

std::string PreferenceFileCheck::run(std::string_view fileText) {
    const std::filesystem::path file = scratch_.path() / platform::PreferenceStore::kFileName;
    const std::filesystem::path aside = file.string() + ".damaged";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // The folder is reused, so a leftover from an earlier run would make a taken file look set
    // aside.
    std::filesystem::remove(aside, ec);
    // The temporary stream closes at the end of this statement, so the text is written out before
    // the store opens the file.
    std::ofstream(file, std::ios::binary)
        .write(fileText.data(), static_cast<std::streamsize>(fileText.size()));

    platform::PreferenceStore store(file);
    if (!present(file)) {
        if (!present(aside) || readAll(aside) != fileText) {
            return "a file that was not taken is not kept unchanged as preferences.json.damaged";
        }
        return {};
    }
    if (present(aside)) {
        return "preferences.json is both taken and set aside";
    }
    // With exceptions off, malformed text gives a discarded value, which is no object either.
    const auto document = nlohmann::json::parse(fileText, nullptr, false);
    if (!document.is_object()) {
        return "took a file that is not a JSON object";
    }
    std::map<std::string, int> expected;
    // A repeated key is seen once, with its last value: {"a":1,"a":2} expects 2.
    for (const auto& [key, value] : document.items()) {
        const std::optional<int> number = exactInt(value);
        if (number) {
            expected[key] = *number;
        }
        if (store.hasKey(key) != number.has_value()) {
            return "key " + quoted(key) + " holding " + value.dump() +
                   (number ? " was dropped" : " was taken");
        }
        if (number && store.getInt(key) != *number) {
            return "key " + quoted(key) + " holding " + value.dump() + " reads as " +
                   std::to_string(store.getInt(key));
        }
    }

    if (!store.save() || !store.flush()) {
        return "the store could not save";
    }
    const std::string saved = readAll(file);
    const platform::PreferenceStore reopened(file);
    if (present(aside)) {
        return "the saved store was not taken on opening: " + saved;
    }
    const auto savedDocument = nlohmann::json::parse(saved, nullptr, false);
    // The size is checked here because the lookups below ask only for expected keys and would miss
    // an extra one.
    if (!savedDocument.is_object() || savedDocument.size() != expected.size()) {
        return "the saved file does not hold just the taken keys: " + saved;
    }
    for (const auto& [key, value] : expected) {
        if (!reopened.hasKey(key) || reopened.getInt(key) != value) {
            return "key " + quoted(key) + " holding " + std::to_string(value) +
                   " did not come back after saving: " + saved;
        }
    }
    return {};
}

}  // namespace fuzzing
