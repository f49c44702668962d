#include "stickers/StickersManager.h"

#include <stdexcept>
#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
#include "stickers/JsonHelper.h"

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

StickersManager& StickersManager::openIn(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    instance.reset(new StickersManager(loadCatalogue(platform::Engine::current()), folder));
    return *instance;
}

StickersManager& StickersManager::Instance() {
    if (instance) {
        return *instance;
    }
    const platform::Engine* engine = platform::Engine::current();
    StickersList list = loadCatalogue(engine);
    instance.reset(new StickersManager(std::move(list), engine->dataDir()));
    return *instance;
}

void StickersManager::resetInstance() {
    instance.reset();
}

StickersManager::StickersManager(StickersList list, std::filesystem::path dataFolder)
    : stickersList(std::move(list)), savegameFilepath(dataFolder / "data.gd") {
    LoadSavedData();
}

std::filesystem::path StickersManager::backupPath() const {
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

void StickersManager::LoadSavedData() {
    SetStickersDataToDefault();
    std::error_code ec;
    if (std::filesystem::exists(savegameFilepath, ec)) {
        if (mergeFrom(savegameFilepath)) {
            return;
        }
        // Keep the bad file for a closer look instead of overwriting it later.
        std::filesystem::rename(savegameFilepath, asidePath(), ec);
    }
    if (std::filesystem::exists(backupPath(), ec)) {
        SetStickersDataToDefault();
        if (mergeFrom(backupPath())) {
            platform::Log::warning("Sticker progress restored from " + backupPath().string());
        } else {
            SetStickersDataToDefault();
        }
    }
}

bool StickersManager::mergeFrom(const std::filesystem::path& path) {
    std::string text;
    std::string error;
    if (!platform::AtomicFile::read(path, text, error)) {
        platform::Log::warning("Cannot parse save data from save file:" + path.string());
        return false;
    }
    const auto items = JsonHelper::FromJson<StickerCollectionData>(text);
    if (!items) {
        platform::Log::warning("Cannot parse json from save file:" + shortened(text));
        return false;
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
    return true;
}

void StickersManager::SaveData() {
    const std::string text = JsonHelper::ToJson(StickersData);
    std::string error;
    std::error_code ec;
    if (!lastGoodText.empty() && std::filesystem::exists(savegameFilepath, ec) &&
        !platform::AtomicFile::write(backupPath(), lastGoodText, error)) {
        platform::Log::warning("Cannot keep a backup of the sticker progress: " + error);
    }
    if (!platform::AtomicFile::write(savegameFilepath, text, error)) {
        platform::Log::error("Cannot save sticker progress to " + savegameFilepath.string() + ": " +
                             error);
        return;
    }
    lastGoodText = text;
}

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
    ++data->amount;
    SaveData();
}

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

void StickersManager::ResetData() {
    SetStickersDataToDefault();
    SaveData();
}

void StickersManager::CompleteAllProgress() {
    for (StickerCollectionData& data : StickersData) {
        data.amount = 1;
        data.glued = true;
    }
    SaveData();
}

}  // namespace stickers
