/*
 * Reads the car levels from a JSON data asset. Load finds the asset's path, reads its text and
 * hands that to Parse, which converts it through the mappings set up here. A step that fails
 * yields no list, and the error string carries the reason.
 */
#include "games/car/RoadDrawingCarLevelList.h"

#include <nlohmann/json.hpp>

#include "platform/AssetRegistry.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/Json.h"

namespace car {

// The texts are what the data has to spell. In this nlohmann mapping a text that matches none of
// them reads as the first pair, so Van's place at the front matters.
NLOHMANN_JSON_SERIALIZE_ENUM(CarType, {{CarType::Van, "Van"},
                                       {CarType::Car, "Car"},
                                       {CarType::Jeep, "Jeep"},
                                       {CarType::Cabrio, "Cabrio"},
                                       {CarType::RacingCar, "RacingCar"}})

PEMMO_JSON_RECORD(RoadDrawingCarLevelList::RoadDrawingCarLevel, name, carType, levelBackground,
                  levelsAndCorners, rewardStickerName)
PEMMO_JSON_RECORD(RoadDrawingCarLevelList, Levels)

std::optional<RoadDrawingCarLevelList> RoadDrawingCarLevelList::Load(
    const platform::AssetRegistry& assets, std::string& error) {
    const auto path = assets.find(platform::AssetKind::Data, kAssetName);
    if (!path) {
        error = "no data asset " + std::string(kAssetName);
        return std::nullopt;
    }
    std::string text;
    if (!platform::AtomicFile::read(*path, text, error)) {
        return std::nullopt;
    }
    return Parse(text, error);
}

std::optional<RoadDrawingCarLevelList> RoadDrawingCarLevelList::Parse(std::string_view text,
                                                                      std::string& error) {
    return platform::Json::read<RoadDrawingCarLevelList>(text, error);
}

}  // namespace car
