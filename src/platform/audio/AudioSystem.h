#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/AssetRegistry.h"
#include "platform/EngineModule.h"
#include "platform/Event.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentAudioOutput.h"

namespace platform {

class Engine;

// The engine's sound: one mixer, its output, and the clips loaded so far. Sound runs in real
// time; the game's time scale does not touch it.
class AudioSystem : public EngineModule {
public:
    struct Options {
        // Try the system's sound device; without one (or when false) sound goes to a silent
        // output that keeps pace with `clock`.
        bool openDevice = false;
        // Real time for the silent output; empty means the engine's unscaled time.
        SilentAudioOutput::Clock clock;
        // Hears what the silent output mixed (tests).
        SilentAudioOutput::Recorder record = {};
    };

    AudioSystem(Engine& engine, Options options);
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;
    ~AudioSystem() override;

    // The engine's audio, made silent on first use unless the program installed another.
    static AudioSystem& of(Engine& engine);
    static AudioSystem& install(Engine& engine, Options options);

    AudioMixer& mixer() { return *mixer_; }
    const std::shared_ptr<AudioMixer>& sharedMixer() const { return mixer_; }
    bool audible() const { return output_->audible(); }

    // A sound or music asset by name, decoded once and then shared; null with an error logged
    // when it is missing or cannot be decoded. Effects stay decoded while their scene is on:
    // once the next scene is built, the effects no one asked for since the change are given
    // back (and decoded again if asked for later), unless something still holds them. Music is
    // decoded whole (megabytes a track), so only the last `kKeptMusic` tracks asked for are kept
    // by the cache; an older one lives while something plays or holds it and is decoded again
    // when asked for after that.
    std::shared_ptr<const AudioClip> clip(AssetKind kind, std::string_view name);
    // Whether `clip` has decoded this sound and it is still alive.
    bool isLoaded(AssetKind kind, std::string_view name) const;
    static constexpr std::size_t kKeptMusic = 2;

    void endOfFrame() override;

private:
    void sceneBuilding();
    void sceneLoaded();

    struct KeptEffect {
        std::shared_ptr<const AudioClip> clip;
        unsigned scene = 0;  // the scene change it was last asked for after
    };
    Engine* engine_;
    std::shared_ptr<AudioMixer> mixer_;  // before output_: the output's thread uses it
    std::unique_ptr<AudioOutput> output_;
    std::map<std::string, KeptEffect, std::less<>> clips_;  // effects
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> lentEffects_;
    unsigned sceneChanges_ = 0;
    ListenerId buildingListener_{};
    ListenerId loadedListener_{};
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> music_;
    std::deque<std::shared_ptr<const AudioClip>> keptMusic_;  // newest first
};

}  // namespace platform
