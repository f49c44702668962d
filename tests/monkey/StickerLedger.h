#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace stickers {
class StickersManager;
}

namespace monkey {

// What the child has earned, as last seen. A sticker's amount may only grow, except through a
// reset that a grown-up confirmed; and the saved file must always parse and say what the game
// holds in memory.
class StickerLedger {
public:
    // Takes the current amounts as the baseline.
    void start(const stickers::StickersManager& manager);
    // A confirmed reset may take amounts down until the next look.
    void noteConfirmedReset() { resetPending_ = true; }

    // A description of the fault, or nothing when every amount kept or grew.
    std::optional<std::string> checkAmounts(const stickers::StickersManager& manager);
    // The saved file (when there is one) parses and matches the amounts in memory.
    static std::optional<std::string> checkSaveFile(const std::filesystem::path& file,
                                                    const stickers::StickersManager& manager);

private:
    // The progress file watched: a scene that keeps progress of its own elsewhere (the
    // interface showcase) starts a new baseline.
    std::filesystem::path file_;
    // In the manager's record order, which is the catalogue's.
    std::vector<std::string> names_;
    std::vector<std::int32_t> amounts_;
    bool resetPending_ = false;
};

}  // namespace monkey
