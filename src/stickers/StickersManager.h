#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stickers/Minigame.h"
#include "stickers/Sticker.h"
#include "stickers/StickerCollectionData.h"
#include "stickers/StickersList.h"

namespace stickers {

// The sticker catalogue and the child's progress on each sticker. The progress lives in
// "data.gd" in the data folder and is written whole, at once, on every change.
//
// Saving never leaves a cut-off file: it writes a temporary file and renames it over "data.gd",
// keeping the previous good file as "data.gd.bak". A "data.gd" that cannot be parsed is moved
// aside to "data.gd.corrupt" and the backup is loaded instead. A failed write is logged, the
// progress stays in memory and is written again with the next change.
class StickersManager {
public:
    // Made on first use: loads the catalogue "StickersList", then the saved progress. Throws
    // "Cannot find StickersList from Resources" when the catalogue is missing; every later call
    // tries again.
    static StickersManager& Instance();
    // Forgets the instance, so the next `Instance` loads afresh (a new engine, a test).
    static void resetInstance();
    // Makes the instance one that keeps its progress in `folder` (made when missing) instead of
    // the data folder, until `resetInstance`: a demonstration that awards stickers as the games
    // do without touching the child's. Throws as `Instance` does.
    static StickersManager& openIn(const std::filesystem::path& folder);

    int GetNewStickers() const;
    // The first catalogue entry with that name, or null.
    const Sticker* GetSticker(std::string_view name) const;
    int GetStickerAmount(std::string_view stickerName) const;
    bool IsStickerGlued(std::string_view stickerName) const;
    void IncreaseStickerAmount(std::string_view stickerName);
    std::vector<Sticker> StickersForGame(Minigame minigame) const;
    void SetStickerGlued(std::string_view stickerName, bool glued);
    void ResetData();
    void CompleteAllProgress();

    StickersList stickersList;
    // One record per catalogue sticker, in catalogue order. Replaced by ResetData: fetch it
    // afresh each time.
    std::vector<StickerCollectionData> StickersData;
    std::filesystem::path savegameFilepath;

private:
    StickersManager(StickersList list, std::filesystem::path dataFolder);

    void SetStickersDataToDefault();
    void LoadSavedData();
    bool mergeFrom(const std::filesystem::path& path);
    void SaveData();
    StickerCollectionData* record(std::string_view stickerName);
    const StickerCollectionData* record(std::string_view stickerName) const;

    std::filesystem::path backupPath() const;
    std::filesystem::path asidePath() const;

    std::string lastGoodText;  // what "data.gd" holds now, when it is known to be good

    static std::unique_ptr<StickersManager> instance;
};

}  // namespace stickers
