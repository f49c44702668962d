#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/system/Json.h"
#include "services/SoundClip.h"

namespace services {

// The sound catalogue, the data asset "GameSounds": every effect and every music track by name.
struct GameSounds {
    static constexpr std::string_view kAssetName = "GameSounds";

    std::vector<SoundClip> soundEffects;
    std::vector<SoundClip> music;

    // The catalogue under the asset root; nothing, with `error` set, when it is missing or
    // malformed.
    static std::optional<GameSounds> load(const platform::AssetRegistry& assets,
                                          std::string& error);
};

PEMMO_JSON_RECORD(GameSounds, soundEffects, music)

}  // namespace services
