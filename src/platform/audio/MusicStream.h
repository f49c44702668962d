#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace platform {

// A music track played from its file as it is decoded, a little ahead of the mixer, instead of
// decoded whole: a few hundred kilobytes whatever the track's length. It plays through one of
// the mixer's stream voices, so starts, stops, pauses and level changes fade as every voice's
// do; a looping track runs on from its last sample into its first.
//
// The game thread calls everything but `topUp`, which whoever feeds the stream calls (a decoder
// thread, or the game thread itself where there is none). A damaged file found while playing
// falls silent and reports its error once through `takeError`.
class MusicStream {
public:
    // Ogg Vorbis is streamed; WAV (short test tracks) is decoded whole and played the same way.
    // Null with `error` set when the file cannot be opened.
    static std::shared_ptr<MusicStream> open(std::shared_ptr<AudioMixer> mixer,
                                             const std::filesystem::path& path, std::string& error);
    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    const std::string& name() const { return name_; }
    int sampleRate() const;
    int channels() const;
    // The track's length in seconds, 0 when the file does not say.
    double lengthSeconds() const;

    void setVolume(float volume);
    void setGroup(std::optional<AudioMixer::GroupId> group);
    // On by default.
    void setLoop(bool loop);

    // From the start, also when playing or paused.
    void play();
    // Holds the position; `resume` goes on from there.
    void pause();
    void resume();
    // Back to the start; what was decoded ahead is given back.
    void stop();
    // Sounding now: false when stopped, paused, or at the end of a track that does not loop.
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the track.
    double time() const;

    // Decodes until the stream is comfortably ahead of the mixer again, if it needs to be, and
    // returns the seconds it can wait before it should be asked again.
    double topUp();
    // An error met while decoding, once.
    std::optional<std::string> takeError();
    bool hasError() const { return hasError_.load(); }

    // The decoding ahead: topped up below the low mark, to the high mark. Half a second a time,
    // so that the decoder thread wakes about twice a second; at most about 270 kB of 44.1 kHz
    // stereo queued.
    static constexpr double kLowSeconds = 0.25;
    static constexpr double kHighSeconds = 0.75;

    struct Decoder;

private:
    MusicStream(std::shared_ptr<AudioMixer> mixer, std::string name,
                std::unique_ptr<Decoder> decoder);
    // With the lock held: decodes about `frames` frames into the mixer's queue.
    void decodeLocked(std::size_t frames);
    void failLocked(std::string error);

    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<AudioMixer> mixer_;
    AudioMixer::VoiceId voice_ = 0;
    std::string name_;
    State state_ = State::Stopped;  // the game thread's

    mutable std::mutex mutex_;  // guards the decoder and everything below
    std::unique_ptr<Decoder> decoder_;
    std::vector<float> staging_;     // decoded frames on their way to the mixer
    std::int64_t decodedFrame_ = 0;  // where in the track the next decoded frame falls
    bool feeding_ = false;           // playing or paused: keep the queue ahead
    bool loop_ = true;
    bool atEnd_ = false;  // decoded to its end (a track that does not loop, or a damaged one)
    std::optional<std::string> error_;
    std::atomic<bool> hasError_{false};
};

}  // namespace platform
