/*
 * Opens a sound device through SDL and lets SDL's audio thread pull interleaved stereo floats from
 * the mixer. `open` initialises the audio subsystem and tries the current driver, then the dummy
 * one. An object with an open device holds that one initialisation, and its destructor gives it
 * back after closing the device. The device starts paused, so the callback waits for `start`.
 */
#include "platform/audio/SdlAudioOutput.h"

#include <cstring>

#include "platform/audio/AudioMixer.h"

namespace platform {

bool SdlAudioOutput::openDevice() {
    SDL_AudioSpec want{};
    want.freq = mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    const char* chosen = SDL_GetCurrentAudioDriver();
    const bool dummy = chosen != nullptr && std::strcmp(chosen, "dummy") == 0;
    want.samples = dummy ? kDummyBufferFrames : kBufferFrames;
    want.callback = &SdlAudioOutput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // Only the frequency may differ from `want`; SDL converts format and channels itself, so the
    // callback can count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        return false;
    }
    // The mixer takes the rate the device really got: rendering 44100 frames a second for a 48000
    // Hz device would play too fast and too high.
    mixer_->setSampleRate(have.freq);
    const char* driver = SDL_GetCurrentAudioDriver();
    driver_ = driver != nullptr ? driver : "";
    return true;
}

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::shared_ptr<AudioMixer> mixer,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(std::move(mixer)));
    if (output->openDevice()) {
        return output;
    }
    // Copied now, because the calls below can overwrite SDL's error message.
    error = SDL_GetError();
    const char* current = SDL_GetCurrentAudioDriver();
    if (current == nullptr || std::strcmp(current, "dummy") != 0) {
        // Switches the subsystem's driver in place: the subsystem stays initialised once.
        if (SDL_AudioInit("dummy") == 0 && output->openDevice()) {
            return output;
        }
        error += std::string("; SDL's dummy driver: ") + SDL_GetError();
    }
    // `output` has no device here, so its destructor leaves the subsystem alone and this call
    // balances the init above.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Closing waits for a running callback, so the mixer outlives its last use here.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioOutput::start() {
    SDL_PauseAudioDevice(device_, 0);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    // A stereo frame is two floats, 8 bytes: 16384 bytes make 2048 frames.
    output->mixer_->render(reinterpret_cast<float*>(stream),
                           static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace platform
