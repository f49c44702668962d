#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/audio/AudioMixer.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoFrame.h"

namespace platform {

// Plays a video asset on its scene object: shows on game frames as many pictures as real time
// asks for, plays in real time whatever the game's time scale, and offers the current picture as
// a texture for drawing. Pictures are decoded one ahead by `VideoDecoder` (on a thread of its
// own where there are threads); nothing is decoded before `play`. Its sound (audio track 0)
// goes to the mixer.
class VideoPlayer : public Component {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    // The video asset `videos/<name>.webm`; false with an error logged when it cannot be opened.
    bool setClip(std::string_view name);
    bool setFile(const std::filesystem::path& path);
    const std::string& clipName() const { return clipName_; }
    bool hasClip() const { return decoder_ != nullptr; }

    // When set (the default), playback time starts only once the first picture is ready, so the
    // first notice always shows the clip's first picture. The frame that asks for it waits for
    // it, unless the engine's `VideoPacing` says frames do not wait: then it shows on the first
    // frame after it is decoded.
    bool waitForFirstFrame() const { return waitForFirstFrame_; }
    void setWaitForFirstFrame(bool wait) { waitForFirstFrame_ = wait; }
    // When set, `frameReady` is raised for every new picture (with its index, from 0).
    bool sendFrameReadyEvents() const { return sendFrameReadyEvents_; }
    void setSendFrameReadyEvents(bool send) { sendFrameReadyEvents_ = send; }
    Event<VideoPlayer&, std::int64_t>& frameReady() { return frameReady_; }
    bool looping() const { return looping_; }
    void setLooping(bool loop) { looping_ = loop; }

    // Starts, or goes on after a pause; after the end it starts again from the beginning.
    void play();
    void pause();
    // Back to the beginning, not playing.
    void stop();
    // Playing now; false while paused, stopped, and once a clip that does not loop has ended.
    bool isPlaying() const { return playing_; }
    bool isPrepared() const { return !frame_.empty(); }
    // The clip turned out not to open once its decoder's thread tried (the decoding module did
    // not load, or the file is damaged): it shows nothing and plays no more.
    bool failed() const { return failed_; }
    // Seconds of the clip played so far.
    double time() const { return clock_; }

    // Picture size of the clip; 0 without one.
    int width() const;
    int height() const;
    const VideoFrame& frame() const { return frame_; }

    // Audio track 0 only: the clips carry one.
    void setAudioMute(int track, bool mute);
    bool audioMute(int track) const { return track == 0 && mute_; }
    void setAudioVolume(int track, float volume);
    float audioVolume(int track) const { return track == 0 ? volume_ : 0.0f; }

protected:
    void onTick() override;
    void onDisable() override;
    void onDestroy() override;

private:
    bool open(const std::filesystem::path& path);
    void showPicture(DecodedPicture& picture);
    // A new run through the clip from its first picture.
    void restart();
    // Back to the start of the clip's time, with nothing shown of this run yet.
    void resetPlayback();
    void applyAudio();
    void releaseAudio();
    void queueAudio(const DecodedPicture& picture);

    std::string clipName_;
    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<Texture> picture_;  // every picture of the clip is written into it
    VideoFrame frame_;
    bool waitForFirstFrame_ = true;
    bool sendFrameReadyEvents_ = false;
    bool looping_ = false;
    bool playing_ = false;
    bool running_ = false;  // a run through the clip has begun (opened or stopped: not yet)
    bool started_ = false;  // playback time has begun for this run through the clip
    bool firstShown_ = false;
    bool lastShown_ = false;  // no picture follows the one shown
    bool ended_ = false;
    bool failed_ = false;
    double clock_ = 0.0;
    double nextDue_ = 0.0;     // when the next picture is due, as the file says
    double endSeconds_ = 0.0;  // known once the last picture has been shown
    std::int64_t frameIndex_ = -1;
    Event<VideoPlayer&, std::int64_t> frameReady_;

    bool mute_ = false;
    float volume_ = 1.0f;
    std::shared_ptr<AudioMixer> mixer_;
    AudioMixer::VoiceId stream_ = 0;
};

}  // namespace platform
