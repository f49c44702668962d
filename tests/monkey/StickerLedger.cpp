/*
 * Watches sticker amounts from frame to frame and compares the saved progress with memory,
 * answering with a sentence for a fault and nullopt otherwise. The path, names and amounts form
 * one baseline, with names_[i] and amounts_[i] describing the same record. checkAmounts compares
 * the manager's records with it by index and then moves it forward. checkSaveFile is static and
 * leaves the baseline alone, so it needs no start.
 */
#include "StickerLedger.h"

#include <system_error>

#include "platform/system/AtomicFile.h"
#include "stickers/JsonHelper.h"
#include "stickers/StickersManager.h"

namespace monkey {

void StickerLedger::start(const stickers::StickersManager& manager) {
    file_ = manager.savegameFilepath;
    names_.clear();
    amounts_.clear();
    for (const auto& record : manager.StickersData) {
        names_.push_back(record.stickerName);
        amounts_.push_back(record.amount);
    }
    // The new baseline already holds whatever a confirmed reset took away, so the permission ends
    // here.
    resetPending_ = false;
}

// Runs after every frame, so it walks the records in step instead of looking names up.
std::optional<std::string> StickerLedger::checkAmounts(const stickers::StickersManager& manager) {
    const auto& records = manager.StickersData;
    // Amounts from another progress file say nothing about this one, so no comparison is made on
    // this look.
    if (manager.savegameFilepath != file_) {
        start(manager);
        return std::nullopt;
    }
    if (resetPending_ || records.size() != names_.size()) {
        // These three are read before start, which replaces names_ and clears resetPending_. Read
        // afterwards, shrank and allowed would both be false and a loss would go unreported.
        const bool shrank = records.size() < names_.size();
        const std::size_t before = names_.size();
        const bool allowed = resetPending_;
        start(manager);
        if (shrank && !allowed) {
            return "sticker records went from " + std::to_string(before) + " to " +
                   std::to_string(records.size()) + " without a confirmed reset";
        }
        return std::nullopt;
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        const auto& record = records[i];
        std::optional<std::string> fault;
        if (record.stickerName != names_[i]) {
            // The manager keeps one record per catalogue sticker, in catalogue order.
            fault = "sticker record " + std::to_string(i) + " changed from \"" + names_[i] +
                    "\" to \"" + record.stickerName + "\"";
        } else if (record.amount < amounts_[i]) {
            fault = "sticker \"" + record.stickerName + "\" went down from " +
                    std::to_string(amounts_[i]) + " to " + std::to_string(record.amount) +
                    " without a confirmed reset";
        }
        if (fault) {
            // Starting again from the faulty state reports a drop once instead of after each later
            // frame.
            start(manager);
            return fault;
        }
        // The baseline rises with the amounts: after 2 and then 5, a later 4 is reported as going
        // down from 5.
        amounts_[i] = record.amount;
    }
    return std::nullopt;
}

std::optional<std::string> StickerLedger::checkSaveFile(const std::filesystem::path& file,
                                                        const stickers::StickersManager& manager) {
    // With an error code, exists answers false on failure instead of throwing.
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        return std::nullopt;
    }
    std::string text;
    std::string error;
    if (!platform::AtomicFile::read(file, text, error)) {
        return "cannot read " + file.filename().string() + ": " + error;
    }
    std::optional<std::vector<stickers::StickerCollectionData>> saved;
    try {
        saved = stickers::JsonHelper::FromJson<stickers::StickerCollectionData>(text);
    } catch (const std::exception& e) {
        return file.filename().string() + " does not parse: " + e.what();
    }
    if (!saved) {
        // At most the first 200 characters are quoted, which keeps the message short for a large
        // file.
        return file.filename().string() + " does not parse: " + text.substr(0, 200);
    }
    for (const auto& record : *saved) {
        const int held = manager.GetStickerAmount(record.stickerName);
        if (record.amount != held) {
            return file.filename().string() + " keeps " + std::to_string(record.amount) + " of \"" +
                   record.stickerName + "\" while the game holds " + std::to_string(held);
        }
    }
    return std::nullopt;
}

}  // namespace monkey
