#pragma once

#include <string>

#include "platform/system/Json.h"

namespace services {

// One entry of the sound catalogue: the name code asks for, the sound or music asset that plays
// for it, and its playback volume (0..1). The asset is decoded when first played, so start-up
// does not wait for every sound of the game.
struct SoundClip {
    std::string name;
    std::string clip;  // asset name under sounds/ (effects) or music/ (music); empty: none
    float volume = 1.0f;

    SoundClip() = default;
    SoundClip(std::string entryName, std::string clipName, float entryVolume)
        : name(std::move(entryName)), clip(std::move(clipName)), volume(entryVolume) {}
};

PEMMO_JSON_RECORD(SoundClip, name, clip, volume)

}  // namespace services
