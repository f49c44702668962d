#include "platform/video/VideoPlayer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSystem.h"
#include "platform/video/VideoModule.h"
#include "platform/video/VideoPacing.h"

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
    failed_ = false;
    frame_ = {};
    picture_.reset();
    decoder_.reset();
    std::string error;
    decoder_ = VideoDecoder::open(path, error);
    if (!decoder_) {
        Log::error("Cannot play the video \"" + path.string() + "\": " + error);
        return false;
    }
    // Nothing is decoded until it plays: a scene with several players (the game cards) opens
    // them all, and shows only one.
    resetPlayback();
    running_ = false;
    return true;
}

void VideoPlayer::resetPlayback() {
    if (stream_ != 0) {
        mixer_->clearStream(stream_);
    }
    frameIndex_ = -1;
    clock_ = 0.0;
    nextDue_ = 0.0;
    endSeconds_ = 0.0;
    started_ = false;
    firstShown_ = false;
    lastShown_ = false;
    ended_ = false;
}

void VideoPlayer::restart() {
    if (failed_) {
        return;
    }
    decoder_->start();
    resetPlayback();
    running_ = true;
}

void VideoPlayer::play() {
    if (!decoder_) {
        Log::warning("A video player on \"" + name() + "\" was asked to play without a clip");
        return;
    }
    if (failed_) {
        return;
    }
    if (ended_ || !running_) {
        restart();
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
    // Back to the start, decoded only when it plays again: the hidden cards' players are
    // stopped on every page change.
    decoder_->halt();
    resetPlayback();
    running_ = false;
}

int VideoPlayer::width() const {
    return decoder_ ? decoder_->width() : 0;
}

int VideoPlayer::height() const {
    return decoder_ ? decoder_->height() : 0;
}

void VideoPlayer::onTick() {
    if (!playing_ || !decoder_ || !running_) {
        return;
    }
    if (!started_ && waitForFirstFrame_ && !decoder_->ready()) {
        const auto* pacing = engine().module<VideoPacing>();
        if (pacing != nullptr && !pacing->framesWaitForFirstPicture) {
            return;  // nothing shown yet; playback time starts with the first picture
        }
    }
    // Real time: the video goes on while the game's time stands still.
    if (started_ || !waitForFirstFrame_) {
        clock_ += engine().time().unscaledDeltaTime();
    }
    started_ = true;
    const Ref<VideoPlayer> self(*this);
    // The file tells when the next picture is due before it is decoded, so a frame asks the
    // decoder for a picture (and may wait for it) only when one is due.
    while (!lastShown_ && (!firstShown_ || nextDue_ <= clock_ + 1e-6)) {
        DecodedPicture* picture = decoder_->next();
        if (picture == nullptr) {
            // The rest of the clip does not decode: it ends after the picture shown.
            if (const std::string error = decoder_->openError(); !error.empty()) {
                // Opened on the decoder's thread: it did not open, so it never will.
                VideoModule::reportFailure();
                Log::error("Cannot play the video \"" + clipName_ + "\": " + error);
                failed_ = true;
                ended_ = true;
                pause();
                return;
            }
            if (!firstShown_) {
                Log::warning("The video \"" + clipName_ + "\" has no pictures");
            }
            lastShown_ = true;
            endSeconds_ = firstShown_ ? frame_.seconds + decoder_->frameDuration() : 0.0;
            break;
        }
        if (!firstShown_) {
            // Containers may start the first picture a little after 0; playback time starts
            // there.
            clock_ += std::max(0.0, picture->seconds);
        } else if (picture->seconds > clock_ + 1e-6) {
            nextDue_ = picture->seconds;  // later than its packet said (one was not shown)
            break;
        }
        showPicture(*picture);
        if (!self || !playing_ || !running_) {
            return;  // a listener destroyed, paused or stopped the player
        }
    }
    if (lastShown_ && clock_ >= endSeconds_) {
        if (looping_) {
            restart();
            return;
        }
        ended_ = true;
        pause();
    }
}

void VideoPlayer::showPicture(DecodedPicture& picture) {
    const auto& gpuPicture = decoder_->gpuPicture();
    if (!picture_) {
        if (gpuPicture) {
            // The source draws each picture on the GPU: the texture holds no pixels of its own.
            picture_ = std::make_shared<Texture>(decoder_->width(), decoder_->height());
            picture_->releasePixels();
            picture_->setGpuSource(gpuPicture);
        } else {
            picture_ = std::make_shared<Texture>(decoder_->width(), decoder_->height(),
                                                 Texture::Format::Yuv420);
            picture_->setKeepsPixels(true);  // rewritten with every picture
        }
    }
    if (gpuPicture) {
        picture_->markChanged();
    } else {
        // The decoder's buffer becomes the picture and the old picture's buffer goes back to
        // the decoder for the one after.
        picture_->swapPixels(picture.planes);
    }
    queueAudio(picture);
    const double next = picture.nextSeconds;
    frame_.width = picture_->width();
    frame_.height = picture_->height();
    frame_.picture = picture_;
    frame_.seconds = picture.seconds;
    ++frame_.serial;
    decoder_->release();
    firstShown_ = true;
    if (next < 0.0) {
        lastShown_ = true;
        endSeconds_ = frame_.seconds + decoder_->frameDuration();
    } else {
        nextDue_ = next;
    }
    ++frameIndex_;
    if (sendFrameReadyEvents_) {
        frameReady_.invoke(*this, frameIndex_);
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

void VideoPlayer::queueAudio(const DecodedPicture& picture) {
    if (picture.sound.empty() || picture.soundChannels <= 0) {
        return;
    }
    if (stream_ == 0) {
        mixer_ = AudioSystem::of(engine()).sharedMixer();
        stream_ = mixer_->createStream(picture.soundRate, picture.soundChannels);
        if (!playing_) {
            mixer_->pause(stream_);
        }
        applyAudio();
    }
    mixer_->queueStream(stream_, picture.sound.data(),
                        picture.sound.size() / static_cast<std::size_t>(picture.soundChannels));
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
