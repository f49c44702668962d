/*
 * Turns elapsed clock time into mixed frames on the thread that calls `update`. Time since the
 * last call is added to a debt of frames, which is rendered off in blocks; the fraction below one
 * frame stays owed, so rounding does not add up to drift.
 */
#include "platform/audio/SilentAudioOutput.h"

#include <algorithm>
#include <chrono>

#include "platform/audio/AudioMixer.h"

namespace platform {
namespace {

constexpr std::size_t kBlockFrames = 512;

}  // namespace

// `last_` is read from `clock_`, so `clock_` must stay declared before it.
SilentAudioOutput::SilentAudioOutput(std::shared_ptr<AudioMixer> mixer, Clock clock,
                                     Recorder recorder)
    : mixer_(std::move(mixer)),
      clock_(std::move(clock)),
      recorder_(std::move(recorder)),
      last_(clock_()),
      scratch_(2 * kBlockFrames) {}

SilentAudioOutput::Clock SilentAudioOutput::steadyClock() {
    return [] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
}

void SilentAudioOutput::update() {
    const double now = clock_();
    // A clock that steps back adds no debt, and counting goes on from its new time.
    if (now > last_) {
        owedFrames_ += (now - last_) * mixer_->sampleRate();
    }
    last_ = now;
    // Blocks as small as a real device's, so a voice ends within a few milliseconds of its time.
    while (owedFrames_ >= 1.0) {
        // A debt of 1300.5 frames gives blocks of 512, 512 and 276, and leaves 0.5.
        const auto frames =
            std::min<std::size_t>(kBlockFrames, static_cast<std::size_t>(owedFrames_));
        if (beforeBlock_) {
            beforeBlock_();
        }
        mixer_->render(scratch_.data(), frames);
        if (recorder_) {
            recorder_(scratch_.data(), frames);
        }
        owedFrames_ -= static_cast<double>(frames);
    }
}

}  // namespace platform
