#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSystem.h"

namespace platform {

VideoPlayer::~VideoPlayer() {
    releaseAudio();
}

bool VideoPlayer::setClip(std::string_view name) {
    const auto path = engine().assets().find(AssetKind::Video, name);
    if (!path) {
        Log::error("Cannot find the video \"" + std::string(name) + "\"");
        decoder_.reset();
        return false;
    }
    if (!open(*path)) {
        return false;
    }
    clipName_ = std::string(name);
    return true;
}

bool VideoPlayer::setFile(const std::filesystem::path& path) {
    if (!open(path)) {
        return false;
    }
    clipName_ = path.stem().string();
    return true;
}

bool VideoPlayer::open(const std::filesystem::path& path) {
    releaseAudio();
    playing_ = false;
    frame_ = {};
    std::string error;
    decoder_ = VideoDecoder::open(path, error);
    if (!decoder_) {
        Log::error("Cannot play the video \"" + path.string() + "\": " + error);
        return false;
    }
    decoder_->setAudioListener(
        [this](const float* samples, std::size_t frames, int rate, int channels) {
            queueAudio(samples, frames, rate, channels);
        });
    // Nothing is decoded until it plays: a scene with several players (the game cards) opens
    // them all, and shows only one.
    resetPlayback();
    firstPicturePending_ = true;
    rewindPending_ = false;
    return true;
}

void VideoPlayer::resetPlayback() {
    if (stream_ != 0) {
        mixer_->clearStream(stream_);
    }
    frameIndex_ = -1;
    clock_ = 0.0;
    endSeconds_ = 0.0;
    started_ = false;
    ended_ = false;
    pictureWaiting_ = false;
}

void VideoPlayer::restart(bool fresh) {
    if (!fresh) {
        decoder_->rewind();
    }
    resetPlayback();
    firstPicturePending_ = false;
    rewindPending_ = false;
    pictureWaiting_ = decoder_->decodeNext();
    if (!pictureWaiting_) {
        Log::warning("The video \"" + clipName_ + "\" has no pictures");
        return;
    }
    // Containers may start the first picture a little after 0; playback time starts there.
    clock_ = std::max(0.0, decoder_->pictureSeconds());
}

void VideoPlayer::play() {
    if (!decoder_) {
        Log::warning("A video player on \"" + name() + "\" was asked to play without a clip");
        return;
    }
    if (ended_) {
        restart(false);
    } else if (firstPicturePending_) {
        restart(!rewindPending_);
    }
    playing_ = true;
    if (stream_ != 0) {
        mixer_->resume(stream_);
    }
}

void VideoPlayer::pause() {
    playing_ = false;
    if (stream_ != 0) {
        mixer_->pause(stream_);
    }
}

void VideoPlayer::stop() {
    pause();
    if (!decoder_) {
        return;
    }
    // Back to the start, decoded only when it plays again: stopping the hidden cards' players
    // on every page change would otherwise decode a first picture for each.
    if (!firstPicturePending_) {
        rewindPending_ = true;
    }
    resetPlayback();
    firstPicturePending_ = true;
}

int VideoPlayer::width() const {
    return decoder_ ? decoder_->width() : 0;
}

int VideoPlayer::height() const {
    return decoder_ ? decoder_->height() : 0;
}

void VideoPlayer::onTick() {
    if (!playing_ || !decoder_) {
        return;
    }
    // Real time: the video goes on while the game's time stands still.
    if (started_ || !waitForFirstFrame_) {
        clock_ += engine().time().unscaledDeltaTime();
    }
    started_ = true;
    const Ref<VideoPlayer> self(*this);
    while (pictureWaiting_ && decoder_->pictureSeconds() <= clock_ + 1e-6) {
        showPicture();
        if (!self || !playing_) {
            return;  // a listener destroyed, paused or stopped the player
        }
    }
    if (!pictureWaiting_ && clock_ >= endSeconds_) {
        if (looping_) {
            restart(false);
            return;
        }
        ended_ = true;
        pause();
    }
}

void VideoPlayer::showPicture() {
    decoder_->convert(frame_);
    ++frameIndex_;
    const std::int64_t index = frameIndex_;
    // Decode the next one now, so a listener sees a consistent player.
    pictureWaiting_ = decoder_->decodeNext();
    if (!pictureWaiting_) {
        endSeconds_ = frame_.seconds + decoder_->frameDuration();
    }
    if (sendFrameReadyEvents_) {
        frameReady_.invoke(*this, index);
    }
}

void VideoPlayer::setAudioMute(int track, bool mute) {
    if (track == 0) {
        mute_ = mute;
        applyAudio();
    }
}

void VideoPlayer::setAudioVolume(int track, float volume) {
    if (track == 0) {
        volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
        applyAudio();
    }
}

void VideoPlayer::applyAudio() {
    if (stream_ != 0) {
        mixer_->setVolume(stream_, mute_ ? 0.0f : volume_);
    }
}

void VideoPlayer::queueAudio(const float* samples, std::size_t frames, int rate, int channels) {
    if (stream_ == 0) {
        mixer_ = AudioSystem::of(engine()).sharedMixer();
        stream_ = mixer_->createStream(rate, channels);
        if (!playing_) {
            mixer_->pause(stream_);
        }
        applyAudio();
    }
    mixer_->queueStream(stream_, samples, frames);
}

void VideoPlayer::releaseAudio() {
    if (stream_ != 0) {
        mixer_->destroyVoice(stream_);
        stream_ = 0;
    }
}

void VideoPlayer::onDisable() {
    pause();
}

void VideoPlayer::onDestroy() {
    releaseAudio();
    decoder_.reset();
}

}  // namespace platform
