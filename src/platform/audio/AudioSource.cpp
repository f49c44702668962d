/*
 * Keeps the settings of one sound source and mirrors them onto a mixer voice, which exists only
 * from the first play until the source is released. Setters store the value first and pass it on
 * only while there is a voice; making the voice hands it every stored setting, so a source can be
 * set up before it ever plays. Voice id 0 means no voice, and until the first play there is no
 * mixer pointer either, so the id is checked before the mixer is used.
 */
#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"

namespace platform {

// The voice and the mixer pointer stay at their defaults: the copy makes its own voice on its
// first play, and two sources never destroy the same one.
AudioSource::AudioSource(const AudioSource& other)
    : CopyableComponent<AudioSource>(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      group_(other.group_) {}

AudioSource::~AudioSource() {
    release();
}

AudioMixer::VoiceId AudioSource::voice() {
    if (voice_ == 0) {
        mixer_ = AudioSystem::of(engine()).sharedMixer();
        voice_ = mixer_->createVoice();
        mixer_->setClip(voice_, clip_);
        mixer_->setVolume(voice_, volume_);
        mixer_->setPitch(voice_, pitch_);
        mixer_->setLoop(voice_, loop_);
        mixer_->setGroup(voice_, group_);
    }
    return voice_;
}

void AudioSource::release() {
    if (voice_ != 0) {
        mixer_->destroyVoice(voice_);
        // Both `onDestroy` and the destructor come here; with the id back at 0 the second call
        // does nothing.
        voice_ = 0;
    }
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    clip_ = std::move(clip);
    if (voice_ != 0) {
        mixer_->setClip(voice_, clip_);
    }
}

void AudioSource::setVolume(float volume) {
    // Clamped before it is stored, so 1.5 is kept and passed on as 1, and -0.2 as 0.
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    if (voice_ != 0) {
        mixer_->setVolume(voice_, volume_);
    }
}

void AudioSource::setPitch(float pitch) {
    pitch_ = pitch;
    if (voice_ != 0) {
        mixer_->setPitch(voice_, pitch_);
    }
}

void AudioSource::setLoop(bool loop) {
    loop_ = loop;
    if (voice_ != 0) {
        mixer_->setLoop(voice_, loop_);
    }
}

void AudioSource::setOutputGroup(std::optional<AudioMixer::GroupId> group) {
    group_ = group;
    if (voice_ != 0) {
        mixer_->setGroup(voice_, group_);
    }
}

void AudioSource::play() {
    const AudioMixer::VoiceId id = voice();
    mixer_->start(id);
}

void AudioSource::pause() {
    if (voice_ != 0) {
        mixer_->pause(voice_);
    }
}

void AudioSource::unpause() {
    if (voice_ != 0) {
        mixer_->resume(voice_);
    }
}

void AudioSource::stop() {
    if (voice_ != 0) {
        mixer_->stop(voice_);
    }
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && mixer_->isPlaying(voice_);
}

bool AudioSource::isPaused() const {
    return voice_ != 0 && mixer_->isPaused(voice_);
}

double AudioSource::time() const {
    return voice_ != 0 ? mixer_->position(voice_) : 0.0;
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    release();
}

}  // namespace platform
