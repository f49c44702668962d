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
    // The device's buffer: 46 ms at 44.1 kHz (43 ms at 48 kHz), under the 50 ms at which a tap's
    // sound starts to lag behind the finger, and half as many wake-ups as 1024 frames.
    static constexpr int kBufferFrames = 2048;
    // SDL's dummy driver plays to nobody, so no lag can be heard: a buffer twice as long halves
    // its thread's wake-ups (the music's decoding margin, MusicStream, still holds two).
    static constexpr int kDummyBufferFrames = 4096;

    // The system's device, else SDL's dummy driver (no sound card: it still pulls sound in real
    // time on its own thread, so playback keeps time without the game's help). Opened silent
    // until `start`. Null with `error` set when neither opens. May run on any thread while the
    // game thread leaves SDL's audio alone.
    static std::unique_ptr<SdlAudioOutput> open(std::shared_ptr<AudioMixer> mixer,
                                                std::string& error);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void start() override;
    bool audible() const override { return true; }
    // With SDL's name of the driver in use ("alsa", "pulseaudio", "dummy", ...).
    std::string description() const override { return "SDL driver \"" + driver_ + "\""; }

private:
    explicit SdlAudioOutput(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}
    // With the buffer that suits the driver now chosen.
    bool openDevice();
    static void callback(void* self, Uint8* stream, int bytes);

    std::shared_ptr<AudioMixer> mixer_;
    SDL_AudioDeviceID device_ = 0;
    std::string driver_;
};

}  // namespace platform
