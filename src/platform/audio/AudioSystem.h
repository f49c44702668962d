#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/AssetRegistry.h"
#include "platform/EngineModule.h"
#include "platform/Event.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/DeviceOpener.h"
#include "platform/audio/MusicFeeder.h"
#include "platform/audio/MusicStream.h"
#include "platform/audio/SilentAudioOutput.h"

namespace platform {

class Engine;

// The engine's sound: one mixer, its output, the effects loaded so far and the music streams.
// Sound runs in real time; the game's time scale does not touch it.
//
// Until a device pulls sound the output is silent and paced by a clock on the game thread, and
// music is decoded there too, between its blocks: headless runs stay deterministic. Once a
// device is there, music is decoded on a thread of its own and the game thread does no sound
// work at all.
class AudioSystem : public EngineModule {
public:
    // Opens the sound device for `mixer`: null with `error` set when there is none.
    using OpenDevice = std::function<std::unique_ptr<AudioOutput>(std::shared_ptr<AudioMixer> mixer,
                                                                  std::string& error)>;
    struct Options {
        // Open the system's sound device now; without one (or when false) sound goes to a
        // silent output that keeps pace with `clock` (see `openDeviceInBackground`).
        bool openDevice = false;
        // Real time for the silent output; empty means the engine's unscaled time.
        SilentAudioOutput::Clock clock;
        // Hears what the silent output mixed (tests).
        SilentAudioOutput::Recorder record = {};
        // How a device is opened; empty means SDL's (tests give a device of their own).
        OpenDevice device = {};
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

    // Starts opening the sound device away from the game thread, the silent output playing on
    // meanwhile; at the end of the first frame after it opened, the device takes over where the
    // silent output was (what plays goes on), or, without one, an info line says so and sound
    // stays silent. Asked once; later calls change nothing.
    void openDeviceInBackground();
    // Waits for an opening under way and lets the device take over (or not).
    void settleDevice();

    // A sound asset by name, decoded whole once and then shared; null with an error logged when
    // it is missing or cannot be decoded. Clips stay decoded while their scene is on: once the
    // next scene is built, the clips no one asked for since the change are given back (and
    // decoded again if asked for later), unless something still holds them.
    std::shared_ptr<const AudioClip> clip(AssetKind kind, std::string_view name);
    // Whether `clip` has decoded this sound and it is still alive.
    bool isLoaded(AssetKind kind, std::string_view name) const;

    // A music asset opened for streaming, stopped; null with an error logged when it is missing
    // or cannot be opened. The stream lives while its holder keeps it; errors met while it
    // plays are logged here.
    std::shared_ptr<MusicStream> openMusic(std::string_view name);
    // Opens a track ahead of its first play (the next scene's music): the next `openMusic` of
    // that name takes it. Given back if not asked for before the scene after the next one.
    void prepareMusic(std::string_view name);
    bool isPrepared(std::string_view name) const;

    void endOfFrame() override;

private:
    void sceneBuilding();
    void sceneLoaded();
    void takeOver(std::unique_ptr<AudioOutput> device);
    void takeDeviceIfOpened();
    std::shared_ptr<MusicStream> openStream(std::string_view name);

    struct KeptClip {
        std::shared_ptr<const AudioClip> clip;
        unsigned scene = 0;  // the scene change it was last asked for after
    };
    struct PreparedMusic {
        std::string name;
        std::shared_ptr<MusicStream> stream;
        unsigned scene = 0;
    };
    Engine* engine_;
    std::shared_ptr<AudioMixer> mixer_;  // before output_: the output's thread uses it
    std::unique_ptr<AudioOutput> output_;
    OpenDevice openDevice_;
    MusicFeeder feeder_;
    std::unique_ptr<DeviceOpener> opener_;
    bool deviceAsked_ = false;
    std::map<std::string, KeptClip, std::less<>> clips_;
    std::map<std::string, std::weak_ptr<const AudioClip>, std::less<>> lentClips_;
    PreparedMusic prepared_;
    unsigned sceneChanges_ = 0;
    ListenerId buildingListener_{};
    ListenerId loadedListener_{};
};

}  // namespace platform
