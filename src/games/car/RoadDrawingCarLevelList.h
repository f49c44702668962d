#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "games/car/CarType.h"

namespace platform {
class AssetRegistry;
}

namespace car {

// The data asset "RoadDrawingLevels": one level per car, in car order. A level is a fixed series
// of boards, each given by its number of corner objects, a background offered with it and the
// sticker it earns.
class RoadDrawingCarLevelList {
public:
    static constexpr std::string_view kAssetName = "RoadDrawingLevels";

    struct RoadDrawingCarLevel {
        std::string name;
        car::CarType carType = car::CarType::Car;
        // The board background offered with the level (a `BoardBackground` theme).
        std::string levelBackground;
        std::vector<int> levelsAndCorners;
        std::string rewardStickerName;
    };

    std::vector<RoadDrawingCarLevel> Levels;

    // The asset from the baked data, or nothing with `error` saying why.
    static std::optional<RoadDrawingCarLevelList> Load(const platform::AssetRegistry& assets,
                                                       std::string& error);
    // The same from text.
    static std::optional<RoadDrawingCarLevelList> Parse(std::string_view text, std::string& error);
};

}  // namespace car
