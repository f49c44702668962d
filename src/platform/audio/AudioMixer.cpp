/*
 * Adds clips and streams into stereo blocks: the game's calls change voices and groups, and
 * `render` turns their present state into sound. For each sounding voice, volume times the gains
 * of its group chain gives a target, `glide` leads the heard gain there, and mixing moves the
 * position on. Calls that interrupt a voice first have `cut` mix its next moment into a tail,
 * which later blocks add on top. Public calls that touch voices or groups lock the mutex
 * themselves and it is not recursive, so none may be made while it is held; the private helpers
 * expect it held.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioMixer::AudioMixer(int sampleRate, float fadeSeconds)
    : sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      fadeSeconds_(std::isfinite(fadeSeconds) ? std::max(fadeSeconds, 0.0f) : kFadeSeconds) {
    // Has to come first: its index must be kMaster, where each walk up the tree ends.
    groups_.push_back({"Master", kMaster, 0.0f});
    exposeParameter("sfx", addGroup("sfx"));
    exposeParameter("music", addGroup("music"));
}

void AudioMixer::setSampleRate(int sampleRate) {
    if (sampleRate > 0) {
        sampleRate_.store(sampleRate);
    }
}

// Twenty decibels are a factor of ten: -20 gives 0.1, 0 gives 1, and 20, the cap, gives 10. At -80
// the formula would still give 0.0001, so a true zero is returned instead, which lets `render`
// skip the voice.
float AudioMixer::gainOf(float decibels) {
    if (decibels <= kSilentDecibels) {
        return 0.0f;
    }
    return std::pow(10.0f, std::min(decibels, 20.0f) / 20.0f);
}

// --- Groups --------------------------------------------------------------------------------------

AudioMixer::GroupId AudioMixer::addGroup(std::string name, GroupId parent) {
    const std::lock_guard lock(mutex_);
    // An unknown parent is replaced by Master. A parent thus has a lower id than its child, so
    // walks up the tree come to an end.
    if (parent < 0 || parent >= static_cast<GroupId>(groups_.size())) {
        parent = kMaster;
    }
    groups_.push_back({std::move(name), parent, 0.0f});
    return static_cast<GroupId>(groups_.size() - 1);
}

std::string AudioMixer::groupPath(GroupId group) const {
    const std::lock_guard lock(mutex_);
    if (group < 0 || group >= static_cast<GroupId>(groups_.size())) {
        return "";
    }
    std::string path = groups_[static_cast<std::size_t>(group)].name;
    for (GroupId g = group; g != kMaster;) {
        g = groups_[static_cast<std::size_t>(g)].parent;
        path = groups_[static_cast<std::size_t>(g)].name + "/" + path;
    }
    return path;
}

std::vector<AudioMixer::GroupId> AudioMixer::findMatchingGroups(std::string_view path) const {
    std::vector<GroupId> found;
    // The mutex is released after the count because groupPath locks it again for each id. Groups
    // are not removed, so ids below the count stay valid meanwhile.
    const auto count = [this] {
        const std::lock_guard lock(mutex_);
        return static_cast<GroupId>(groups_.size());
    }();
    for (GroupId g = 0; g < count; ++g) {
        const std::string full = groupPath(g);
        // The character before the match must be a slash: "sfx" finds "Master/sfx", but "fx" does
        // not, as an "s" stands before it.
        const bool matches = full == path || (full.size() > path.size() && full.ends_with(path) &&
                                              full[full.size() - path.size() - 1] == '/');
        if (!path.empty() && matches) {
            found.push_back(g);
        }
    }
    return found;
}

void AudioMixer::exposeParameter(std::string name, GroupId group) {
    const std::lock_guard lock(mutex_);
    parameters_[std::move(name)] = group;
}

bool AudioMixer::setFloat(std::string_view parameter, float decibels) {
    GroupId group = kMaster;
    {
        // Held for the lookup only, since setAttenuation takes the mutex itself.
        const std::lock_guard lock(mutex_);
        const auto found = parameters_.find(parameter);
        if (found == parameters_.end()) {
            return false;
        }
        group = found->second;
    }
    setAttenuation(group, decibels);
    return true;
}

std::optional<float> AudioMixer::getFloat(std::string_view parameter) const {
    const std::lock_guard lock(mutex_);
    const auto found = parameters_.find(parameter);
    if (found == parameters_.end()) {
        return std::nullopt;
    }
    return groups_[static_cast<std::size_t>(found->second)].decibels;
}

// An unknown group or a NaN level changes nothing; other levels are limited to -80 to 20 dB. The
// next block picks the level up as a new target, and `glide` spreads the change.
void AudioMixer::setAttenuation(GroupId group, float decibels) {
    const std::lock_guard lock(mutex_);
    if (group >= 0 && group < static_cast<GroupId>(groups_.size()) && !std::isnan(decibels)) {
        groups_[static_cast<std::size_t>(group)].decibels = std::clamp(decibels, -80.0f, 20.0f);
    }
}

float AudioMixer::attenuation(GroupId group) const {
    const std::lock_guard lock(mutex_);
    if (group < 0 || group >= static_cast<GroupId>(groups_.size())) {
        return 0.0f;
    }
    return groups_[static_cast<std::size_t>(group)].decibels;
}

// Multiplies linear gains up to Master: a group at -20 dB under a parent at -20 dB gives 0.1 times
// 0.1, or 0.01. One silent group on the way silences the whole branch. The id must be valid, which
// setGroup sees to for voices.
float AudioMixer::effectiveGain(GroupId group) const {
    float gain = 1.0f;
    for (GroupId g = group;; g = groups_[static_cast<std::size_t>(g)].parent) {
        gain *= gainOf(groups_[static_cast<std::size_t>(g)].decibels);
        if (g == kMaster) {
            return gain;
        }
    }
}

// --- Voices --------------------------------------------------------------------------------------

AudioMixer::Voice* AudioMixer::find(VoiceId voice) {
    // Takes no lock: the caller holds the mutex and uses the pointer only while it does, since
    // destroyVoice may erase the entry.
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

const AudioMixer::Voice* AudioMixer::find(VoiceId voice) const {
    const auto found = voices_.find(voice);
    return found == voices_.end() ? nullptr : &found->second;
}

AudioMixer::VoiceId AudioMixer::createVoice() {
    const std::lock_guard lock(mutex_);
    const VoiceId id = nextVoice_++;
    voices_.emplace(id, Voice{});
    return id;
}

void AudioMixer::destroyVoice(VoiceId voice) {
    std::shared_ptr<const AudioClip> last;  // freed outside the lock
    const std::lock_guard lock(mutex_);
    if (const auto found = voices_.find(voice); found != voices_.end()) {
        cut(found->second);
        last = std::move(found->second.clip);
        voices_.erase(found);
    }
}

void AudioMixer::setClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v != nullptr && !v->stream) {
        cut(*v);
        // The old clip leaves with the parameter, after the lock is released, so freeing its
        // samples does not hold up the render.
        std::swap(v->clip, clip);
        v->state = State::Stopped;
        v->position = 0.0;
    }
}

void AudioMixer::setVolume(VoiceId voice, float volume) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        // NaN would pass through clamp and spoil the mix it is added to, so it counts as silence.
        v->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    }
}

void AudioMixer::setPitch(VoiceId voice, float pitch) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        // Pitch 0 is allowed: a clip's voice stays Playing but its position stands still.
        v->pitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, 16.0f);
    }
}

void AudioMixer::setLoop(VoiceId voice, bool loop) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        v->loop = loop;
    }
}

void AudioMixer::setGroup(VoiceId voice, std::optional<GroupId> group) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice)) {
        const bool valid = group && *group >= 0 && *group < static_cast<GroupId>(groups_.size());
        v->group = valid ? *group : kMaster;
    }
}

void AudioMixer::start(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v != nullptr && v->clip) {
        cut(*v);  // a restart: what was sounding fades while the clip begins again
        v->position = 0.0;
        v->applied = 0.0f;
        v->state = State::Playing;
    }
}

void AudioMixer::pause(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v != nullptr && v->state == State::Playing) {
        // The tail covers the sound just after the pause, yet the position stays put, so `resume`
        // repeats that short stretch while fading in. The state changes last because `cut` ignores
        // voices that are not Playing.
        cut(*v);
        v->state = State::Paused;
    }
}

void AudioMixer::resume(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v != nullptr && v->state == State::Paused) {
        // Pausing leaves the old gain in place; without this the voice would come back at that
        // level with a click.
        v->applied = 0.0f;
        v->state = State::Playing;
    }
}

void AudioMixer::stop(VoiceId voice) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(voice); v != nullptr && !v->stream) {
        cut(*v);
        v->state = State::Stopped;
        v->position = 0.0;
    }
}

bool AudioMixer::isPlaying(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v != nullptr && v->state == State::Playing;
}

bool AudioMixer::isPaused(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    return v != nullptr && v->state == State::Paused;
}

double AudioMixer::position(VoiceId voice) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = find(voice);
    if (v == nullptr || !v->clip) {
        return 0.0;
    }
    return v->position / v->clip->sampleRate();
}

std::size_t AudioMixer::voiceCount() const {
    const std::lock_guard lock(mutex_);
    return voices_.size();
}

// --- Streams -------------------------------------------------------------------------------------

AudioMixer::VoiceId AudioMixer::createStream(int sampleRate, int channels) {
    const std::lock_guard lock(mutex_);
    const VoiceId id = nextVoice_++;
    Voice v;
    v.stream = true;
    v.streamRate = sampleRate > 0 ? sampleRate : 44100;
    v.streamChannels = channels == 2 ? 2 : 1;
    v.state = State::Playing;
    voices_.emplace(id, std::move(v));
    return id;
}

void AudioMixer::queueStream(VoiceId stream, const float* samples, std::size_t frames) {
    const std::lock_guard lock(mutex_);
    Voice* v = find(stream);
    if (v == nullptr || !v->stream) {
        return;
    }
    // Drop what was played so the queue does not grow without end.
    if (v->queueStart > 0) {
        // Position counts from queueStart, so it stays right when the played samples and the
        // offset go together.
        v->queue.erase(v->queue.begin(),
                       v->queue.begin() + static_cast<std::ptrdiff_t>(v->queueStart));
        v->queueStart = 0;
    }
    v->queue.insert(v->queue.end(), samples,
                    samples + frames * static_cast<std::size_t>(v->streamChannels));
}

std::size_t AudioMixer::queuedFrames(VoiceId stream) const {
    const std::lock_guard lock(mutex_);
    const Voice* v = find(stream);
    if (v == nullptr || !v->stream) {
        return 0;
    }
    return (v->queue.size() - v->queueStart) / static_cast<std::size_t>(v->streamChannels);
}

void AudioMixer::clearStream(VoiceId stream) {
    const std::lock_guard lock(mutex_);
    if (Voice* v = find(stream); v != nullptr && v->stream) {
        // The tail is mixed from the queue, so this has to come first. Swapping with an empty
        // vector then releases the memory, which clear() would keep.
        cut(*v);
        std::vector<float>().swap(v->queue);
        v->queueStart = 0;
        v->position = 0.0;
        v->applied = 0.0f;
    }
}

// --- Mixing --------------------------------------------------------------------------------------

std::size_t AudioMixer::fadeFrames() const {
    return static_cast<std::size_t>(
        std::lround(static_cast<double>(sampleRate_.load()) * fadeSeconds_));
}

// Moves by at most one step and stops at the target: with a fade of 4 the step is 0.25, so going
// from 0 to 0.5 takes two frames.
float AudioMixer::glide(Voice& voice, float target, std::size_t fade) {
    if (fade == 0) {
        voice.applied = target;
        return target;
    }
    // The same slope whatever the distance: a full fade takes `fade` frames.
    const float step = 1.0f / static_cast<float>(fade);
    voice.applied = voice.applied < target ? std::min(target, voice.applied + step)
                                           : std::max(target, voice.applied - step);
    return voice.applied;
}

void AudioMixer::mixClip(Voice& voice, float target, float* out, std::size_t frames) const {
    const AudioClip& clip = *voice.clip;
    const double length = static_cast<double>(clip.frames());
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output at pitch 1 gives 0.5, so
    // every second output frame falls midway between two clip frames.
    const double step = static_cast<double>(clip.sampleRate()) / sampleRate_.load() * voice.pitch;
    const std::size_t fadeLength = fadeFrames();
    const auto fade = static_cast<double>(fadeLength);
    for (std::size_t i = 0; i < frames; ++i) {
        // Checked before reading, so `at` below is a valid index. Looping keeps the overshoot:
        // position 100.5 in a clip of 100 frames becomes 0.5, which keeps the loop in time. The
        // length test stops an empty clip, for which fmod has no answer.
        if (voice.position >= length) {
            if (!voice.loop || length <= 0.0) {
                voice.state = State::Stopped;
                voice.position = 0.0;
                voice.applied = 0.0f;
                return;
            }
            voice.position = std::fmod(voice.position, length);
        }
        float gain = glide(voice, target, fadeLength);
        // `left` counts output frames, not clip frames. With a fade of 4 and a step of 1, position
        // 98 of 100 leaves 2 and halves the gain. Pitch 0 is kept out, as it would divide by zero.
        if (!voice.loop && fade > 0.0 && step > 0.0) {
            // A clip that ends by itself dies away over its last output frames.
            const double left = (length - voice.position) / step;
            if (left < fade) {
                gain *= static_cast<float>(left / fade);
            }
        }
        const auto at = static_cast<std::size_t>(voice.position);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(at));
        // The last frame blends into frame 0 when looping, which joins the seam; otherwise it is
        // blended with itself.
        const std::size_t next = at + 1 < clip.frames() ? at + 1 : (voice.loop ? 0 : at);
        for (int c = 0; c < 2; ++c) {
            const float a = clip.sample(at, c);
            const float b = clip.sample(next, c);
            out[2 * i + static_cast<std::size_t>(c)] += gain * (a + (b - a) * frac);
        }
        voice.position += step;
    }
}

void AudioMixer::mixStream(Voice& voice, float target, float* out, std::size_t frames) const {
    const auto channels = static_cast<std::size_t>(voice.streamChannels);
    const double step = static_cast<double>(voice.streamRate) / sampleRate_.load();
    const std::size_t available = (voice.queue.size() - voice.queueStart) / channels;
    const float* queued = voice.queue.data() + voice.queueStart;
    const std::size_t fade = fadeFrames();
    const bool asQueued = step == 1.0 && voice.position == std::floor(voice.position);
    if (asQueued) {
        // Decoded at the output's rate, from a whole frame: every output frame is a queued one
        // (what the blend below gives too, bit for bit, with nothing to blend).
        auto at = static_cast<std::size_t>(voice.position);
        // The test keeps the unsigned subtraction from wrapping when the position already lies
        // past the end of the queue.
        const std::size_t playable = std::min(frames, available > at ? available - at : 0);
        for (std::size_t i = 0; i < playable; ++i, ++at) {
            const float gain = glide(voice, target, fade);
            for (std::size_t c = 0; c < 2; ++c) {
                out[2 * i + c] += gain * queued[at * channels + (c < channels ? c : 0)];
            }
        }
        if (playable < frames) {
            voice.applied = 0.0f;  // starved: silence until more arrives, which fades in
        }
        voice.position = static_cast<double>(at);
    }
    for (std::size_t i = 0; i < frames && !asQueued; ++i) {
        const auto at = static_cast<std::size_t>(voice.position);
        if (at >= available) {
            voice.applied = 0.0f;  // starved: silence until more arrives, which fades in
            break;
        }
        const float gain = glide(voice, target, fade);
        const auto frac = static_cast<float>(voice.position - static_cast<double>(at));
        // Between two queued frames when the next one is there; the last one held otherwise.
        const std::size_t next = frac > 0.0f && at + 1 < available ? at + 1 : at;
        for (std::size_t c = 0; c < 2; ++c) {
            const std::size_t ch = c < channels ? c : 0;
            const float a = queued[at * channels + ch];
            const float b = queued[next * channels + ch];
            out[2 * i + c] += gain * (a + (b - a) * frac);
        }
        voice.position += step;
    }
    // The position may step past the end of the queue, so only what exists is consumed and the
    // rest carries over: at step 2 with 3 frames queued it goes from 0 to 4, consumes 3 and keeps
    // 1, which skips the first frame to arrive next.
    const auto consumed = std::min(available, static_cast<std::size_t>(voice.position));
    voice.queueStart += consumed * channels;
    voice.position -= static_cast<double>(consumed);
}

void AudioMixer::advanceSilently(Voice& voice, std::size_t frames) const {
    if (voice.stream) {
        const auto channels = static_cast<std::size_t>(voice.streamChannels);
        const double step = static_cast<double>(voice.streamRate) / sampleRate_.load();
        const std::size_t available = (voice.queue.size() - voice.queueStart) / channels;
        // As many output frames as the queue lasts, each taking the frame under its position.
        const double left = static_cast<double>(available) - voice.position;
        // At step 2 with 3 frames left, 1.5 rounds up to 2 output frames and the position ends at
        // 4, just as mixStream leaves it. Without this limit a long block would run far past the
        // queue and skip sound yet to arrive.
        const double playable = left <= 0.0 ? 0.0 : std::ceil(left / step);
        voice.position += step * std::min(static_cast<double>(frames), playable);
        const auto consumed = std::min(available, static_cast<std::size_t>(voice.position));
        voice.queueStart += consumed * channels;
        voice.position -= static_cast<double>(consumed);
        return;
    }
    const auto length = static_cast<double>(voice.clip->frames());
    const double step =
        static_cast<double>(voice.clip->sampleRate()) / sampleRate_.load() * voice.pitch;
    voice.position += step * static_cast<double>(frames);
    if (voice.position >= length) {
        if (!voice.loop || length <= 0.0) {
            voice.state = State::Stopped;
            voice.position = 0.0;
        } else {
            voice.position = std::fmod(voice.position, length);
        }
    }
}

// Callers run this before they change the state, clip, position or queue, because the tail is
// mixed from them. A silent, paused or stopped voice leaves no tail.
void AudioMixer::cut(const Voice& voice) {
    const std::size_t fade = fadeFrames();
    if (voice.state != State::Playing || voice.applied <= 0.0f || fade == 0) {
        return;
    }
    // What the voice would have played next, at full gain, then faded from where it was heard.
    Voice rest = voice;
    // With both the applied gain and the target at 1 the glide stands still, so the fade below is
    // the only gain apart from a clip's own ending. Mixing moves the copy on, and the voice's own
    // position and queue stay put.
    rest.applied = 1.0f;
    Tail tail;
    tail.samples.assign(2 * fade, 0.0f);
    if (rest.stream) {
        mixStream(rest, 1.0f, tail.samples.data(), fade);
    } else if (rest.clip) {
        mixClip(rest, 1.0f, tail.samples.data(), fade);
    }
    // With a fade of 4 and a heard gain of 1 the tail falls 0.75, 0.5, 0.25, 0 while a restarted
    // voice with target 1 rises 0.25, 0.5, 0.75, 1: each pair sums to 1.
    for (std::size_t i = 0; i < fade; ++i) {
        // Falls as a fresh start rises, so a restart sums to the level it had.
        const float gain =
            voice.applied * static_cast<float>(fade - 1 - i) / static_cast<float>(fade);
        tail.samples[2 * i] *= gain;
        tail.samples[2 * i + 1] *= gain;
    }
    tails_.push_back(std::move(tail));
}

void AudioMixer::mixTails(float* out, std::size_t frames) {
    for (Tail& tail : tails_) {
        const std::size_t left = tail.samples.size() / 2 - tail.played;
        // A tail can outlast a block: 240 frames in blocks of 100 are played as 100, 100 and 40,
        // with `played` holding the place between them.
        const std::size_t n = std::min(left, frames);
        for (std::size_t i = 0; i < 2 * n; ++i) {
            out[i] += tail.samples[2 * tail.played + i];
        }
        tail.played += n;
    }
    std::erase_if(tails_, [](const Tail& t) { return t.played * 2 >= t.samples.size(); });
}

void AudioMixer::render(float* out, std::size_t frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    bool mixed = false;
    {
        const std::lock_guard lock(mutex_);
        for (auto& [id, voice] : voices_) {
            const bool starved = voice.stream && voice.queue.size() - voice.queueStart <
                                                     static_cast<std::size_t>(voice.streamChannels);
            if (voice.state != State::Playing || (!voice.stream && !voice.clip) || starved) {
                voice.applied = starved ? 0.0f : voice.applied;  // fed again, it fades in
                continue;
            }
            const float target = voice.volume * effectiveGain(voice.group);
            // Both must be zero: a voice just muted still has a gain to glide down, and is mixed
            // until that reaches zero.
            if (target <= 0.0f && voice.applied <= 0.0f) {
                advanceSilently(voice, frames);
                continue;
            }
            mixed = true;
            if (voice.stream) {
                mixStream(voice, target, out, frames);
            } else {
                mixClip(voice, target, out, frames);
            }
        }
        // Asked before mixTails, which removes the tails that end in this block.
        mixed = mixed || !tails_.empty();
        mixTails(out, frames);
    }
    if (!mixed) {
        lastPeak_.store(0.0f);
        return;
    }
    mixedFrames_ += frames;
    float peak = 0.0f;
    for (std::size_t i = 0; i < 2 * frames; ++i) {
        // Voices add up without limit, so the sum may leave the range. The peak is taken after
        // clamping and is thus at most 1.
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
        peak = std::max(peak, std::abs(out[i]));
    }
    lastPeak_.store(peak);
}

}  // namespace platform
