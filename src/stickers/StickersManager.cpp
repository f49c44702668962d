/*
 * Keeps the player's sticker progress, one record per catalogue sticker, in memory and in a save
 * file with a backup. Loading starts from empty records and lays the save over them, or the backup
 * if the save gives nothing. The methods that change progress end in SaveData, which writes all
 * records at once; after a failure the retry helper is told and retrySave can finish the job.
 * lastGoodText ties loading to saving: the text last read or written successfully becomes the next
 * backup.
 */
#include "stickers/StickersManager.h"

#include <limits>
#include <stdexcept>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
#include "stickers/JsonHelper.h"
#include "stickers/StickersManagerSaveRetry.h"

namespace stickers {
namespace {

// A broken save file can be large or binary; the log gets only its start.
std::string shortened(const std::string& text) {
    constexpr std::size_t kLimit = 1000;
    return text.size() <= kLimit ? text : text.substr(0, kLimit) + "...";
}

}  // namespace

std::unique_ptr<StickersManager> StickersManager::instance;

namespace {

// Throws instead of returning an empty list, since without a catalogue there would be no records
// to merge a save into.
StickersList loadCatalogue(const platform::Engine* engine) {
    const auto path = engine != nullptr
                          ? engine->assets().find(platform::AssetKind::Data, "StickersList")
                          : std::nullopt;
    if (!path) {
        throw std::runtime_error("Cannot find StickersList from Resources");
    }
    std::string error;
    std::optional<StickersList> list = StickersList::load(*path, error);
    if (!list) {
        throw std::runtime_error("Cannot find StickersList from Resources: " + error);
    }
    return std::move(*list);
}

}  // namespace

// Replaces any manager already open, so references and record pointers taken from the old one are
// no longer valid. A folder that cannot be created is not reported here; writeFiles tries again at
// each save.
StickersManager& StickersManager::openIn(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The new manager is complete before the old one is released, so a catalogue that fails to
    // load leaves the old one in place.
    instance.reset(new StickersManager(loadCatalogue(platform::Engine::current()), folder));
    return *instance;
}

StickersManager& StickersManager::Instance() {
    if (instance) {
        return *instance;
    }
    const platform::Engine* engine = platform::Engine::current();
    // Also guards the line below: with no engine this throws, so engine is not null there.
    StickersList list = loadCatalogue(engine);
    instance.reset(new StickersManager(std::move(list), engine->dataDir()));
    return *instance;
}

void StickersManager::resetInstance() {
    instance.reset();
}

// Unlike Instance(), this creates nothing and returns null when no manager is open.
StickersManager* StickersManager::existing() {
    return instance.get();
}

StickersManager::StickersManager(StickersList list, std::filesystem::path dataFolder)
    : stickersList(std::move(list)), savegameFilepath(dataFolder / "data.gd") {
    LoadSavedData();
}

std::filesystem::path StickersManager::backupPath() const {
    // The suffix is added to the full name, giving data.gd.bak; replacing the extension would lose
    // the .gd.
    return savegameFilepath.string() + ".bak";
}

std::filesystem::path StickersManager::asidePath() const {
    return savegameFilepath.string() + ".corrupt";
}

void StickersManager::SetStickersDataToDefault() {
    StickersData.clear();
    StickersData.reserve(stickersList.Stickers.size());
    for (const Sticker& sticker : stickersList.Stickers) {
        StickersData.emplace_back(sticker.name, 0, false);
    }
}

// A missing save still leads to the backup, so progress survives the loss of the main file. If
// that fails too, every sticker starts at amount 0 and not glued.
void StickersManager::LoadSavedData() {
    SetStickersDataToDefault();
    // What writes killed mid-way left behind; the data folder's lock keeps other copies out.
    platform::AtomicFile::removeLeftovers(savegameFilepath);
    switch (mergeFrom(savegameFilepath)) {
        case Merge::Done:
            return;
        case Merge::Missing:
            break;
        case Merge::Unreadable:
            // Not damage: the file may hold the newest stickers, so it stays where it is and
            // nothing is saved over it; the backup shows what can be known.
            savingBlocked = true;
            platform::Log::warning("The sticker progress in " + savegameFilepath.string() +
                                   " cannot be read; it is left as it is, and stickers earned "
                                   "in this run are not saved");
            break;
        case Merge::Damaged:
            keepAside(savegameFilepath, ".corrupt");
            break;
    }
    switch (mergeFrom(backupPath())) {
        case Merge::Done:
            platform::Log::warning("Sticker progress restored from " + backupPath().string());
            return;
        case Merge::Damaged:
            SetStickersDataToDefault();
            keepAside(backupPath(), ".corrupt");
            return;
        case Merge::Missing:
        case Merge::Unreadable:
            SetStickersDataToDefault();
            return;
    }
}

// Lays a file's records over the current ones. If the catalogue has A and B and the file has A and
// C, A takes the saved values, B stays as it was, and C is logged and will not be in the next
// save.
StickersManager::Merge StickersManager::mergeFrom(const std::filesystem::path& path) {
    std::string text;
    std::string error;
    switch (platform::AtomicFile::load(path, text, error)) {
        case platform::AtomicFile::ReadResult::Ok:
            break;
        case platform::AtomicFile::ReadResult::Missing:
            return Merge::Missing;
        case platform::AtomicFile::ReadResult::Unreadable:
            platform::Log::warning("Cannot parse save data from save file:" + path.string());
            return Merge::Unreadable;
        case platform::AtomicFile::ReadResult::Damaged:
            platform::Log::warning("Cannot parse save data from save file:" + path.string());
            return Merge::Damaged;
    }
    // The whole text is parsed before a record is touched, so a damaged file changes nothing.
    const auto items = JsonHelper::FromJson<StickerCollectionData>(text);
    if (!items) {
        platform::Log::warning("Cannot parse json from save file:" + shortened(text));
        return Merge::Damaged;
    }
    for (const StickerCollectionData& saved : *items) {
        if (StickerCollectionData* current = record(saved.stickerName)) {
            current->glued = saved.glued;
            current->amount = saved.amount;
        } else {
            platform::Log::warning("Error cannot find sticker with name:" + saved.stickerName);
        }
    }
    // What a later save keeps as the backup.
    lastGoodText = text;
    return Merge::Done;
}

void StickersManager::keepAside(const std::filesystem::path& path, std::string_view suffix) {
    // Kept for a closer look instead of being overwritten later.
    std::string error;
    if (const auto aside = platform::AtomicFile::moveAside(path, suffix, error)) {
        platform::Log::info("The damaged file " + path.string() + " is kept as " + aside->string());
    } else {
        platform::Log::warning("Cannot keep the damaged file aside: " + error);
    }
}

void StickersManager::SaveData() {
    if (savingBlocked) {
        return;  // said once, when loading
    }
    std::string error;
    if (writeFiles(error)) {
        // Every save writes all the records, so one success also covers changes whose own save had
        // failed.
        unsavedProgress = false;
        return;
    }
    platform::Log::error("Cannot save sticker progress to " + savegameFilepath.string() + ": " +
                         error);
    unsavedProgress = true;
    if (platform::Engine* engine = platform::Engine::current()) {
        // Without an engine there is no helper to retry; the progress stays in memory until the
        // next save.
        StickersManagerSaveRetry::of(*engine).failed();
    }
}

// Writes the backup first, then the save. When an amount goes from 1 to 2, the backup gets the
// text with 1 before the save gets the one with 2, so a failure in between still leaves the older
// state.
bool StickersManager::writeFiles(std::string& error) {
    const std::string text = JsonHelper::ToJson(StickersData);
    // The folder may have been deleted while the game runs.
    std::error_code ec;
    std::filesystem::create_directories(savegameFilepath.parent_path(), ec);
    std::string backupError;
    // Skipped when nothing has been read or written yet, or when the save is gone, as after a
    // restore from the backup, which then already holds this text. A failed backup is only logged
    // and does not stop the save.
    if (!lastGoodText.empty() && std::filesystem::exists(savegameFilepath, ec) &&
        !platform::AtomicFile::write(backupPath(), lastGoodText, backupError)) {
        platform::Log::warning("Cannot keep a backup of the sticker progress: " + backupError);
    }
    if (!platform::AtomicFile::write(savegameFilepath, text, error)) {
        return false;
    }
    // Set only after the write succeeded, so text that never reached the disk cannot become a
    // backup.
    lastGoodText = text;
    return true;
}

// True means there is nothing left to retry, which includes blocked saving; false asks for another
// attempt. The records are written as they are now, with changes made since the failure.
bool StickersManager::retrySave() {
    if (!unsavedProgress || savingBlocked) {
        return true;
    }
    std::string error;
    if (!writeFiles(error)) {
        return false;
    }
    unsavedProgress = false;
    platform::Log::info("Sticker progress saved to " + savegameFilepath.string() +
                        " after an earlier save had failed");
    return true;
}

// The pointer leads into StickersData and is valid only until the records are refilled, as
// ResetData does.
StickerCollectionData* StickersManager::record(std::string_view stickerName) {
    for (StickerCollectionData& data : StickersData) {
        if (data.stickerName == stickerName) {
            return &data;
        }
    }
    return nullptr;
}

const StickerCollectionData* StickersManager::record(std::string_view stickerName) const {
    for (const StickerCollectionData& data : StickersData) {
        if (data.stickerName == stickerName) {
            return &data;
        }
    }
    return nullptr;
}

// Counts kinds of sticker, not copies: one earned three times and not yet glued counts once.
int StickersManager::GetNewStickers() const {
    int count = 0;
    for (const StickerCollectionData& data : StickersData) {
        if (data.amount >= 1 && !data.glued) {
            ++count;
        }
    }
    return count;
}

const Sticker* StickersManager::GetSticker(std::string_view name) const {
    for (const Sticker& sticker : stickersList.Stickers) {
        if (sticker.name == name) {
            return &sticker;
        }
    }
    return nullptr;
}

int StickersManager::GetStickerAmount(std::string_view stickerName) const {
    const StickerCollectionData* data = record(stickerName);
    return data != nullptr ? data->amount : 0;
}

bool StickersManager::IsStickerGlued(std::string_view stickerName) const {
    const StickerCollectionData* data = record(stickerName);
    return data != nullptr && data->glued;
}

void StickersManager::IncreaseStickerAmount(std::string_view stickerName) {
    StickerCollectionData* data = record(stickerName);
    if (data == nullptr) {
        platform::Log::warning("No sticker named " + std::string(stickerName));
        return;
    }
    // A count at the top stays there rather than wrapping round to nothing earned.
    if (data->amount < std::numeric_limits<std::int32_t>::max()) {
        ++data->amount;
    }
    SaveData();
}

// Returns copies in catalogue order. A sticker belongs to a game if its name starts with the
// game's lowercase name, and the comparison is case-sensitive.
std::vector<Sticker> StickersManager::StickersForGame(Minigame minigame) const {
    const std::string_view prefix = lowercaseName(minigame);
    std::vector<Sticker> found;
    for (const Sticker& sticker : stickersList.Stickers) {
        if (sticker.name.starts_with(prefix)) {
            found.push_back(sticker);
        }
    }
    return found;
}

void StickersManager::SetStickerGlued(std::string_view stickerName, bool glued) {
    StickerCollectionData* data = record(stickerName);
    if (data == nullptr) {
        platform::Log::warning("No sticker named " + std::string(stickerName));
        return;
    }
    data->glued = glued;
    SaveData();
}

// The backup written by this save still holds the progress from before the reset; the next save
// replaces it.
void StickersManager::ResetData() {
    SetStickersDataToDefault();
    SaveData();
}

void StickersManager::CompleteAllProgress() {
    for (StickerCollectionData& data : StickersData) {
        // Set, not raised: an amount of 4 also becomes 1. With all of them glued, GetNewStickers
        // then returns 0.
        data.amount = 1;
        data.glued = true;
    }
    SaveData();
}

}  // namespace stickers
