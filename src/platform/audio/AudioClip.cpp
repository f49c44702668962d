/*
 * Turns a sound file on disk into samples held whole in memory, as 32-bit floats in one or two
 * channels. The extension alone picks the decoder: libvorbis hands out floats block by block,
 * while SDL reads a WAV at once and then converts its sample format. Both decoders keep the file's
 * own rate and build a clip only after finding at least one frame, so a file without sound ends as
 * null and a message.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace platform {
namespace {

std::string lowercaseExtension(const std::filesystem::path& path) {
    std::string ext = path.extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// Once the file is open, each way out must go through ov_clear. That also frees what `info` points
// to, which is why channels and rate are copied first.
std::shared_ptr<const AudioClip> loadVorbis(const std::filesystem::path& path, std::string& error) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        error = "not an Ogg Vorbis file";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const int sourceChannels = info->channels;
    const int channels = std::min(sourceChannels, 2);
    const int rate = static_cast<int>(info->rate);
    std::vector<float> samples;
    // The total only sizes the reservation; a negative one, for a file that cannot be seeked,
    // leaves the vector to grow by itself.
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    if (total > 0) {
        samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
    }
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long got = ov_read_float(&file, &pcm, 4096, &section);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            ov_clear(&file);
            error = "damaged Ogg Vorbis data";
            return nullptr;
        }
        // libvorbis gives one array per channel, so the samples are interleaved here. Channels
        // past the second are dropped, not mixed in.
        for (long i = 0; i < got; ++i) {
            for (int c = 0; c < channels; ++c) {
                samples.push_back(pcm[c][i]);
            }
        }
    }
    ov_clear(&file);
    if (rate <= 0 || samples.empty()) {
        error = "no sound in the file";
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(), rate, channels, std::move(samples));
}

std::shared_ptr<const AudioClip> loadWav(const std::filesystem::path& path, std::string& error) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &wav, &buffer, &length) == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    const int channels = std::min<int>(wav.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                          static_cast<Uint8>(channels), wav.freq) < 0) {
        error = SDL_GetError();
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate step: len_mult
    // times the source bytes.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    // When no conversion was needed the source bytes are floats already, and their own length is
    // the size.
    const std::size_t bytes = cvt.needed != 0 ? static_cast<std::size_t>(cvt.len_cvt) : length;
    std::vector<float> samples(bytes / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    if (samples.size() < static_cast<std::size_t>(channels)) {
        error = "no sound in the file";
        return nullptr;
    }
    return std::make_shared<AudioClip>(path.stem().string(), wav.freq, channels,
                                       std::move(samples));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)),
      frames_(samples_.size() / static_cast<std::size_t>(channels)) {
    if (sampleRate <= 0 || (channels != 1 && channels != 2)) {
        throw std::invalid_argument("an audio clip needs a positive rate and one or two channels");
    }
    // Cuts off an incomplete last frame: 7 stereo samples make 3 frames, so 6 samples stay.
    samples_.resize(frames_ * static_cast<std::size_t>(channels));
}

std::shared_ptr<const AudioClip> AudioClip::load(const std::filesystem::path& path,
                                                 std::string& error) {
    const std::string ext = lowercaseExtension(path);
    if (ext == ".ogg") {
        return loadVorbis(path, error);
    }
    if (ext == ".wav") {
        return loadWav(path, error);
    }
    error = "not an .ogg or .wav file";
    return nullptr;
}

}  // namespace platform
