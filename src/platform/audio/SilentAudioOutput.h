#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace platform {

// No sound card: mixes into a scratch buffer and throws the sound away, keeping pace with a clock
// so that playback, loops and ends behave exactly as they would be heard. The clock is real time
// by default; tests give one they move by hand.
class SilentAudioOutput : public AudioOutput {
public:
    // Seconds from any fixed origin.
    using Clock = std::function<double()>;
    // Sees every mixed block (interleaved stereo), for tests that listen to what was played.
    using Recorder = std::function<void(const float* samples, std::size_t frames)>;

    SilentAudioOutput(std::shared_ptr<AudioMixer> mixer, Clock clock, Recorder recorder = {});
    static Clock steadyClock();
    // Runs before each mixed block (streams fed on this thread top up there, so a long update
    // never starves them).
    void setBeforeBlock(std::function<void()> beforeBlock) {
        beforeBlock_ = std::move(beforeBlock);
    }

    // Mixes as much sound as the clock moved on since the last update.
    void update() override;
    bool audible() const override { return false; }

private:
    std::shared_ptr<AudioMixer> mixer_;
    Clock clock_;
    Recorder recorder_;
    std::function<void()> beforeBlock_;
    double last_;
    double owedFrames_ = 0.0;
    std::vector<float> scratch_;
};

}  // namespace platform
