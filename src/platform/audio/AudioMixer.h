#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Mixes every playing voice into interleaved stereo float at one output rate, by groups. Groups
// form a tree under "Master" and are found by path; each has an attenuation in decibels (0 dB
// leaves it as it is, -80 dB or less silences it), reachable through an exposed parameter name.
// Pitch resamples: pitch 2 plays a clip in half the time, an octave up.
//
// Nothing is ever switched on or off with a hard cut, which a listener hears as a click: a voice
// fades in over `fadeSeconds` when it starts or resumes, every change of its volume or of its
// groups' levels glides over the same time, and a voice stopped, paused, restarted, given
// another clip or destroyed while it sounds fades out over it (the rest of its sound goes on as
// a short tail while the voice itself is already stopped). A clip that ends by itself fades over
// its last moment.
//
// A voice that would be heard at no level (paused, silenced by its group, volume 0, a starved
// stream) costs nothing: it only keeps its time, and a block in which nothing would be heard is
// not mixed at all.
//
// Thread safety: `render` runs on the output's thread; everything else on the game's (streams
// may be fed from a decoder thread). One mutex guards all voice and group state; the render
// holds it for one block (a few milliseconds of sound), the others only for single changes.
class AudioMixer {
public:
    using GroupId = int;
    using VoiceId = std::uint32_t;
    static constexpr GroupId kMaster = 0;
    static constexpr float kSilentDecibels = -80.0f;
    // Long enough that a start or a stop has no click, short enough to keep every attack.
    static constexpr float kFadeSeconds = 0.005f;

    // With the groups "Master", "Master/sfx" and "Master/music", and the parameters "sfx" and
    // "music" holding the attenuation of the last two. `fadeSeconds` 0 switches sound on and off
    // at once (tests that check mixed samples one by one).
    explicit AudioMixer(int sampleRate = 44100, float fadeSeconds = kFadeSeconds);

    int sampleRate() const { return sampleRate_.load(); }
    // Set by an output that opened at another rate than asked for.
    void setSampleRate(int sampleRate);

    // --- Groups ----------------------------------------------------------------------------
    GroupId addGroup(std::string name, GroupId parent = kMaster);
    // Groups whose path is `path` or ends with "/" + `path` ("sfx" finds "Master/sfx"), in the
    // order they were added.
    std::vector<GroupId> findMatchingGroups(std::string_view path) const;
    std::string groupPath(GroupId group) const;
    void exposeParameter(std::string name, GroupId group);
    // False when no parameter has this name.
    bool setFloat(std::string_view parameter, float decibels);
    std::optional<float> getFloat(std::string_view parameter) const;
    void setAttenuation(GroupId group, float decibels);
    float attenuation(GroupId group) const;

    // --- Voices (one per source) -------------------------------------------------------------
    VoiceId createVoice();
    void destroyVoice(VoiceId voice);
    void setClip(VoiceId voice, std::shared_ptr<const AudioClip> clip);
    void setVolume(VoiceId voice, float volume);
    void setPitch(VoiceId voice, float pitch);
    void setLoop(VoiceId voice, bool loop);
    // A voice without a group goes straight to "Master".
    void setGroup(VoiceId voice, std::optional<GroupId> group);
    // From the start of the clip.
    void start(VoiceId voice);
    void pause(VoiceId voice);
    void resume(VoiceId voice);
    void stop(VoiceId voice);
    bool isPlaying(VoiceId voice) const;
    bool isPaused(VoiceId voice) const;
    // Seconds into the clip (of the clip's own time, so pitch 2 advances it twice as fast).
    double position(VoiceId voice) const;

    // --- Streams (sound that arrives as it is decoded, such as a video's) --------------------
    // A playing voice that plays queued samples; it is silent while the queue is empty. Pause
    // and resume hold and go on; a rate other than the output's is resampled linearly.
    VoiceId createStream(int sampleRate, int channels);
    void queueStream(VoiceId stream, const float* samples, std::size_t frames);
    std::size_t queuedFrames(VoiceId stream) const;
    // Drops what is queued (fading out what was sounding) and gives its memory back.
    void clearStream(VoiceId stream);

    std::size_t voiceCount() const;

    // Fills `frames` stereo frames (2 × frames floats). Called by the output.
    void render(float* out, std::size_t frames);
    // The largest absolute sample of the last rendered block: what a listener heard.
    float lastPeak() const { return lastPeak_.load(); }
    // Output frames in which something was mixed (a sounding voice or a fading tail) so far.
    std::uint64_t mixedFrames() const { return mixedFrames_.load(); }

    static float gainOf(float decibels);

private:
    enum class State { Stopped, Playing, Paused };
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        State state = State::Stopped;
        double position = 0.0;  // in frames of the clip
        float volume = 1.0f;
        float applied = 0.0f;  // the gain heard now, gliding towards volume × group levels
        float pitch = 1.0f;
        bool loop = false;
        GroupId group = kMaster;
        // Streams only.
        bool stream = false;
        int streamRate = 0;
        int streamChannels = 0;
        std::vector<float> queue;  // interleaved, consumed from `queueStart`
        std::size_t queueStart = 0;
    };
    struct Group {
        std::string name;
        GroupId parent = kMaster;
        float decibels = 0.0f;
    };
    // The last moment of a voice that was cut, already mixed, faded out and played after it.
    struct Tail {
        std::vector<float> samples;  // interleaved stereo
        std::size_t played = 0;      // frames
    };

    Voice* find(VoiceId voice);
    const Voice* find(VoiceId voice) const;
    float effectiveGain(GroupId group) const;
    std::size_t fadeFrames() const;
    // The gain of the next frame: a step of the glide from `applied` towards `target`, over
    // `fade` frames (fadeFrames, worked out once a block).
    static float glide(Voice& voice, float target, std::size_t fade);
    void mixClip(Voice& voice, float target, float* out, std::size_t frames) const;
    void mixStream(Voice& voice, float target, float* out, std::size_t frames) const;
    // Moves a voice that nobody would hear on by `frames`, as mixing it would have.
    void advanceSilently(Voice& voice, std::size_t frames) const;
    // Keeps what a sounding voice would play next as a tail fading to silence.
    void cut(const Voice& voice);
    void mixTails(float* out, std::size_t frames);

    mutable std::mutex mutex_;
    std::atomic<int> sampleRate_;
    std::vector<Group> groups_;
    std::map<std::string, GroupId, std::less<>> parameters_;
    std::map<VoiceId, Voice> voices_;
    std::vector<Tail> tails_;
    float fadeSeconds_;
    VoiceId nextVoice_ = 1;
    std::atomic<float> lastPeak_{0.0f};
    std::atomic<std::uint64_t> mixedFrames_{0};
};

}  // namespace platform
