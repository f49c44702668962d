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
// Saving never leaves a cut-off file: it writes a temporary file and renames it over "data.gd"
// (through to its target when "data.gd" is a symbolic link), keeping the previous good file as
// "data.gd.bak", and makes the data folder again if it was deleted. A "data.gd" that is damaged
// (no JSON, not a regular file, over the size cap) is moved aside to "data.gd.corrupt" (then
// "data.gd.corrupt-2" and so on, never over an earlier one) and the backup is loaded instead. A
// "data.gd" that is there but cannot be read (permissions) is not damaged: it is left as it is,
// the backup shows what can be known, and this run saves nothing over it. A failed write is
// logged, the progress stays in memory and is written again after a short back-off, at the next
// change and when the program quits (StickersManagerSaveRetry).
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
    // The instance when it exists, without making one.
    static StickersManager* existing();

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

    // A change is in memory only: its save failed and waits for a retry.
    bool hasUnsavedProgress() const { return unsavedProgress; }
    // This run saves nothing: "data.gd" is there but could not be read.
    bool savesBlocked() const { return savingBlocked; }
    // Writes the progress again if a save failed; true once it is on disk.
    bool retrySave();

private:
    StickersManager(StickersList list, std::filesystem::path dataFolder);

    void SetStickersDataToDefault();
    void LoadSavedData();
    enum class Merge { Done, Missing, Unreadable, Damaged };
    Merge mergeFrom(const std::filesystem::path& path);
    void keepAside(const std::filesystem::path& path, std::string_view suffix);
    void SaveData();
    bool writeFiles(std::string& error);
    StickerCollectionData* record(std::string_view stickerName);
    const StickerCollectionData* record(std::string_view stickerName) const;

    std::filesystem::path backupPath() const;
    std::filesystem::path asidePath() const;

    std::string lastGoodText;  // what "data.gd" holds now, when it is known to be good
    bool unsavedProgress = false;
    bool savingBlocked = false;

    static std::unique_ptr<StickersManager> instance;
};

}  // namespace stickers
