#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A decoded sound: 32-bit float samples, interleaved when there are two channels. Clips are
// immutable and shared between the sources that play them and the mixer thread.
class AudioClip {
public:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

    // Decodes an Ogg Vorbis or WAV file (by its extension); null with `error` set on failure.
    static std::shared_ptr<const AudioClip> load(const std::filesystem::path& path,
                                                 std::string& error);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Sample frames (one sample per channel each).
    std::size_t frames() const { return frames_; }
    // The nominal length; the pitch a source plays it at does not change it.
    double lengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }
    // Channel 0 or 1 of a frame; a mono clip gives the same sample for both.
    float sample(std::size_t frame, int channel) const {
        return samples_[frame * static_cast<std::size_t>(channels_) +
                        static_cast<std::size_t>(channel < channels_ ? channel : 0)];
    }

private:
    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<float> samples_;
    std::size_t frames_;
};

}  // namespace platform
