#pragma once

#include <memory>
#include <string>

#include "platform/video/VideoSource.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace platform {

// Decodes WebM (VP8 pictures, Vorbis sound), or anything else FFmpeg's libraries know, for the
// decoding module. Only this module links those libraries, so the program loads them only when
// a video first plays.
class FfmpegVideoSource : public VideoSource {
public:
    // Null with `error` set when the file cannot be opened or holds no video track.
    static std::unique_ptr<FfmpegVideoSource> open(const char* path, std::string& error);
    ~FfmpegVideoSource() override;

    int width() const override;
    int height() const override;
    double frameDuration() const override;
    bool hasAudio() const override { return audio_ != nullptr; }
    bool decode(DecodedPicture& picture) override;
    bool rewind() override;

private:
    FfmpegVideoSource() = default;
    // Reads on until the next video packet, which is kept back in `pending_`; the sound met on
    // the way goes into `picture`. False at the end of the file.
    bool readUntilVideo(DecodedPicture& picture);
    void drainAudio(DecodedPicture& picture);
    bool copyPlanes(DecodedPicture& picture);
    double pendingSeconds() const;

    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    AVFrame* picture_ = nullptr;
    AVFrame* sound_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVPacket* pending_ = nullptr;
    SwsContext* scaler_ = nullptr;
    bool hasPending_ = false;
    bool primed_ = false;  // the first video packet has been looked up since the start
    bool inputEnded_ = false;
    bool videoFlushed_ = false;
    double lastSeconds_ = 0.0;
};

}  // namespace platform
