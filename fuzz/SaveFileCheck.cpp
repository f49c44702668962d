/*
 * Puts one text in place as the save file, restarts the StickersManager singleton on it and holds
 * the loaded records against a separate, looser reading of the same text. A taken file is then
 * saved, loaded and saved again, with records and file texts compared at each stage. The engine is
 * built once and serves every run, while the data folder is emptied and the singleton reset each
 * time, so nothing carries over from one input to the next.
 */
#include "SaveFileCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/Engine.h"
#include "stickers/StickersManager.h"

namespace fuzzing {
namespace {

using stickers::StickerCollectionData;
using stickers::StickersManager;

void writeAll(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

std::string describe(const StickerCollectionData& data) {
    return data.stickerName + " " + std::to_string(data.amount) + (data.glued ? " glued" : "");
}

// What the file says of each sticker name: every exact whole-number count and glued mark given
// for it, wherever it appears.
struct Claims {
    // Sets, because a name may appear in several items: any of the values given for it is
    // accepted, and which one wins is left to the loader.
    std::set<std::int64_t> amounts;
    std::set<bool> glued;
};

// The count a value plainly holds, read on its own terms: a number (or a number written as
// text) rounded down and held to 0 .. 2^31 - 1. Nothing for a value that is no number.
std::optional<std::int64_t> countIn(const nlohmann::json& value) {
    // The clamp comes before the cast to an integer, since casting a floating value outside the
    // target's range is undefined. So 3.7 gives 3, -0.5 is floored to -1 and then held to 0, and
    // 5000000000 gives 2147483647.
    constexpr long double kLargest = 2147483647.0L;
    long double number = 0.0L;
    if (value.is_number_unsigned()) {
        number = static_cast<long double>(value.get<std::uint64_t>());
    } else if (value.is_number_integer()) {
        number = static_cast<long double>(value.get<std::int64_t>());
    } else if (value.is_number_float()) {
        number = std::floor(static_cast<long double>(value.get<double>()));
    } else if (value.is_string()) {
        std::string text = value.get<std::string>();
        const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
        while (!text.empty() && blank(text.back())) {
            text.pop_back();
        }
        std::size_t first = 0;
        while (first < text.size() && blank(text[first])) {
            ++first;
        }
        const auto inner = nlohmann::json::parse(text.substr(first), nullptr, false);
        // Only a bare number inside the text counts, so the recursion goes one level deep at most:
        // " 12 " gives 12, while "12abc" and "007" do not parse as JSON and give nothing.
        return inner.is_number() ? countIn(inner) : std::nullopt;
    } else {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::clamp(number, 0.0L, kLargest));
}

std::map<std::string, Claims> claimsOf(std::string_view text) {
    std::map<std::string, Claims> claims;
    const auto json = nlohmann::json::parse(text, nullptr, false);
    // The contains() test must precede the indexing, because operator[] on a const object requires
    // the key to exist. Text without an "Items" array yields no claims, so only default records
    // can pass against it.
    if (!json.is_object() || !json.contains("Items") || !json["Items"].is_array()) {
        return claims;
    }
    for (const auto& item : json["Items"]) {
        if (!item.is_object() || !item.contains("stickerName") ||
            !item["stickerName"].is_string()) {
            continue;
        }
        // Items with the same name share one entry: amounts 2 and 5 for one name give {2, 5}, and
        // a loaded count of either passes.
        Claims& claim = claims[item["stickerName"].get<std::string>()];
        if (const auto amount = item.find("amount"); amount != item.end()) {
            if (const auto count = countIn(*amount)) {
                claim.amounts.insert(*count);
            }
        }
        // Only a JSON boolean makes a claim; a record glued on the strength of the text "true"
        // would be reported.
        if (const auto glued = item.find("glued"); glued != item.end() && glued->is_boolean()) {
            claim.glued.insert(glued->get<bool>());
        }
    }
    return claims;
}

// Compares by position, so the same records in another order count as a difference. `failure` is
// written only when false is returned, and describes the first difference.
bool sameProgress(const std::vector<StickerCollectionData>& a,
                  const std::vector<StickerCollectionData>& b, std::string& failure) {
    if (a.size() != b.size()) {
        failure = std::to_string(a.size()) + " records became " + std::to_string(b.size());
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].stickerName != b[i].stickerName || a[i].amount != b[i].amount ||
            a[i].glued != b[i].glued) {
            std::ostringstream text;
            text << '"' << describe(a[i]) << "\" came back as \"" << describe(b[i]) << '"';
            failure = text.str();
            return false;
        }
    }
    return true;
}

}  // namespace

// dataDir_ is built from scratch_, which is declared before it and so exists first. The folders
// and the catalogue copy must be in place before the engine is made; the filesystem calls here
// throw on failure, which ends the construction.
SaveFileCheck::SaveFileCheck(const std::filesystem::path& catalogue)
    : scratch_("save-file"), dataDir_(scratch_.path() / "data") {
    const std::filesystem::path assets = scratch_.path() / "assets";
    std::filesystem::create_directories(assets / "data");
    std::filesystem::create_directories(dataDir_);
    std::filesystem::copy_file(catalogue, assets / "data" / "StickersList.json");
    platform::EngineConfig config;
    config.assetDir = assets;
    config.dataDir = dataDir_;
    engine_ = std::make_unique<platform::Engine>(config);
}

SaveFileCheck::~SaveFileCheck() {
    // Runs before the members are destroyed, so the singleton is dropped while the engine and the
    // folder still exist.
    StickersManager::resetInstance();
}

std::string SaveFileCheck::run(std::string_view fileText) {
    const std::filesystem::path file = dataDir_ / "data.gd";
    const std::filesystem::path backup = dataDir_ / "data.gd.bak";
    const std::filesystem::path aside = dataDir_ / "data.gd.corrupt";
    // Takes away the backup and the set-aside file along with the save, since the checks below
    // judge the outcome by which of them exist.
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    writeAll(file, fileText);

    StickersManager::resetInstance();
    // A copy, because the singleton it comes from is reset below and these records are still
    // needed for the comparison after reloading.
    const std::vector<StickerCollectionData> loaded = StickersManager::Instance().StickersData;
    // One record for each catalogue entry, in catalogue order, with count 0 and not glued: what
    // the progress must equal when the file is refused.
    const std::vector<StickerCollectionData> defaults = [&] {
        std::vector<StickerCollectionData> records;
        for (const auto& sticker : StickersManager::Instance().stickersList.Stickers) {
            records.emplace_back(sticker.name, 0, false);
        }
        return records;
    }();
    std::string failure;

    // Set before the first return, so lastWasSetAside() is right even when this run reports a
    // failure.
    setAside_ = !present(file);
    if (!present(file)) {
        if (!present(aside) || readAll(aside) != fileText) {
            return "a file that was not taken is not kept unchanged as data.gd.corrupt";
        }
        if (!sameProgress(defaults, loaded, failure)) {
            return "a file that was not taken still changed the progress: " + failure;
        }
        return {};
    }
    if (present(aside)) {
        return "data.gd is both taken and set aside";
    }

    const std::map<std::string, Claims> claims = claimsOf(fileText);
    for (const StickerCollectionData& record : loaded) {
        const auto claim = claims.find(record.stickerName);
        // Count 0 passes without a claim, as it is the default. If the file gives a sticker only
        // the amount "7", a loaded 7 passes and an 8 is reported.
        if (record.amount != 0 &&
            (claim == claims.end() || !claim->second.amounts.contains(record.amount))) {
            return "loaded \"" + describe(record) + "\", a count the file does not give";
        }
        if (record.glued && (claim == claims.end() || !claim->second.glued.contains(true))) {
            return "loaded \"" + describe(record) + "\", glued without the file saying so";
        }
    }

    // With no record there is none to set a mark on, and front() on an empty vector is undefined.
    if (loaded.empty()) {
        return {};
    }
    // Setting a mark to what it already is saves the whole progress.
    StickersManager::Instance().SetStickerGlued(loaded.front().stickerName, loaded.front().glued);
    const std::string saved = readAll(file);
    // Compared before the second save further down, as the promise concerns the first save only.
    if (readAll(backup) != fileText) {
        return "the first save did not keep the loaded file as data.gd.bak";
    }
    // Forces the next Instance() to start from the saved file instead of handing back the records
    // still in memory.
    StickersManager::resetInstance();
    const std::vector<StickerCollectionData> reloaded = StickersManager::Instance().StickersData;
    if (present(aside)) {
        return "the saved progress was not taken on loading: " + saved;
    }
    if (!sameProgress(loaded, reloaded, failure)) {
        return "saved and loaded again, " + failure;
    }
    // Saves once more, now from the reloaded records, to show that the written text stays the same
    // after a round trip.
    StickersManager::Instance().SetStickerGlued(loaded.front().stickerName, loaded.front().glued);
    if (readAll(file) != saved) {
        return "saving the reloaded progress wrote other text: " + readAll(file) + " after " +
               saved;
    }
    StickersManager::resetInstance();
    return {};
}

}  // namespace fuzzing
