#include "platform/audio/SdlAudioOutput.h"

#include "platform/audio/AudioMixer.h"

namespace platform {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(std::shared_ptr<AudioMixer> mixer,
                                                     std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput(std::move(mixer)));
    SDL_AudioSpec want{};
    want.freq = output->mixer_->sampleRate();
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms at 44.1 kHz
    want.callback = &SdlAudioOutput::callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    output->device_ =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (output->device_ == 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->mixer_->setSampleRate(have.freq);
    SDL_PauseAudioDevice(output->device_, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput() {
    // Closing waits for a running callback, so the mixer outlives its last use here.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::callback(void* self, Uint8* stream, int bytes) {
    auto* output = static_cast<SdlAudioOutput*>(self);
    output->mixer_->render(reinterpret_cast<float*>(stream),
                           static_cast<std::size_t>(bytes) / (2 * sizeof(float)));
}

}  // namespace platform
