#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/video/VideoFrame.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// Reads a video file (WebM with VP8 and Vorbis, or anything else FFmpeg's libraries know) one
// picture at a time, on the caller's thread. The sound of the first audio track is handed to a
// listener as it is decoded.
class VideoDecoder {
public:
    // Interleaved float samples of audio track 0.
    using AudioListener =
        std::function<void(const float* samples, std::size_t frames, int rate, int channels)>;

    // Null with `error` set when the file cannot be opened or holds no video track.
    static std::unique_ptr<VideoDecoder> open(const std::filesystem::path& path,
                                              std::string& error);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int width() const;
    int height() const;
    // How long one picture stays: one over the frame rate (1/30 s when the file does not say).
    double frameDuration() const;
    bool hasAudio() const { return audio_ != nullptr; }
    void setAudioListener(AudioListener listener) { audioListener_ = std::move(listener); }

    // Decodes the next picture; false at the end of the clip (or on damaged data). Its time is
    // `pictureSeconds()`; `convert` turns it into RGBA.
    bool decodeNext();
    double pictureSeconds() const { return pictureSeconds_; }
    void convert(VideoFrame& frame);
    // Back to the start.
    bool rewind();

private:
    VideoDecoder() = default;
    bool readPacket();
    void drainAudio();

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* scaler_ = nullptr;
    bool inputEnded_ = false;
    double pictureSeconds_ = 0.0;
    AudioListener audioListener_;
    std::vector<float> interleaved_;
#ifdef __EMSCRIPTEN__
    // The browser's decoder (WebVideoDecoder.cpp): `videoStream_` names its element.
    int width_ = 0;
    int height_ = 0;
    double frameDuration_ = 0.0;
#endif
};

}  // namespace platform
