#pragma once

#include <memory>
#include <optional>

#include "platform/CopyableComponent.h"
#include "platform/audio/AudioMixer.h"

namespace platform {

// Plays one clip at a time on its scene object: volume (0..1), pitch (1 = as recorded, 2 = twice
// as fast and an octave up), looping, and the mixer group it is heard through. Playback runs in
// real time. A source that is disabled stops; a destroyed one falls silent at once. A copy (of its
// object) takes the settings, not the playback.
class AudioSource : public CopyableComponent<AudioSource> {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    // Stops whatever was playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    float volume() const { return volume_; }
    void setVolume(float volume);
    float pitch() const { return pitch_; }
    void setPitch(float pitch);
    bool loop() const { return loop_; }
    void setLoop(bool loop);
    // No group: heard through the mixer's top group only.
    std::optional<AudioMixer::GroupId> outputGroup() const { return group_; }
    void setOutputGroup(std::optional<AudioMixer::GroupId> group);

    // From the start of the clip (also when paused or already playing).
    void play();
    // Holds the position; `unpause` goes on from there.
    void pause();
    void unpause();
    void stop();
    // Sounding now: false when stopped, paused or at the end of a clip that does not loop.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the clip.
    double time() const;

protected:
    void onDisable() override;
    void onDestroy() override;

private:
    AudioMixer::VoiceId voice();
    void release();

    std::shared_ptr<AudioMixer> mixer_;  // shared, so the voice can be released in any order
    AudioMixer::VoiceId voice_ = 0;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    std::optional<AudioMixer::GroupId> group_;
};

}  // namespace platform
