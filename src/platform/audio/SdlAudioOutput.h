#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/AudioOutput.h"

namespace platform {

// The system's sound device through SDL. SDL calls the mixer from its own audio thread; the
// mixer's lock is the only state shared with the game thread.
class SdlAudioOutput : public AudioOutput {
public:
    // Null with `error` set when no device can be opened (no sound card, headless machine).
    static std::unique_ptr<SdlAudioOutput> open(std::shared_ptr<AudioMixer> mixer,
                                                std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool audible() const override { return true; }

private:
    explicit SdlAudioOutput(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}
    static void callback(void* self, Uint8* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
