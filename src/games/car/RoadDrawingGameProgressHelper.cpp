/*
 * Works out Car game progress from the sticker album on each call and keeps no copy, so an awarded
 * sticker counts at the next query. Awarding goes through the level lookup first, then the game
 * screen.
 */
#include "games/car/RoadDrawingGameProgressHelper.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "stickers/Minigame.h"
#include "stickers/StickersManager.h"
#include "ui/GameScreen.h"

namespace car {

RoadDrawingGameProgressHelper& RoadDrawingGameProgressHelper::instance() {
    static RoadDrawingGameProgressHelper helper;
    return helper;
}

int RoadDrawingGameProgressHelper::FinishedCarLevels() const {
    auto& album = stickers::StickersManager::Instance();
    const std::vector<stickers::Sticker> cars = album.StickersForGame(stickers::Minigame::Car);
    // Counts distinct stickers: three copies of one still add 1.
    return static_cast<int>(std::count_if(cars.begin(), cars.end(), [&album](const auto& s) {
        return album.GetStickerAmount(s.name) > 0;
    }));
}

int RoadDrawingGameProgressHelper::UnlockedCars() const {
    // The extra one opens the first car before anything is finished; with five finished, 6 is
    // capped to 5.
    return std::min(FinishedCarLevels() + 1, kCars);
}

const stickers::Sticker* RoadDrawingGameProgressHelper::LevelSticker(int level) const {
    auto& album = stickers::StickersManager::Instance();
    const std::vector<stickers::Sticker> cars = album.StickersForGame(stickers::Minigame::Car);
    if (level < 0 || level >= static_cast<int>(cars.size())) {
        platform::Log::warning("No Car sticker for level " + std::to_string(level) + " of " +
                               std::to_string(cars.size()));
        return nullptr;
    }
    // Looked up again in the album because `cars` is a local list, and a pointer into it would
    // dangle after the return.
    return album.GetSticker(cars[static_cast<std::size_t>(level)].name);
}

bool RoadDrawingGameProgressHelper::CompleteLevel(int level, ui::GameScreen& screen,
                                                  std::function<void()> then) {
    const stickers::Sticker* sticker = LevelSticker(level);
    if (sticker == nullptr) {
        // The caller waits for `then` to carry on, so it runs even when there is no sticker to
        // award.
        if (then) {
            then();
        }
        return false;
    }
    return screen.AwardSticker(*sticker, ui::AwardRule::OnlyFirstTime, std::move(then));
}

}  // namespace car
