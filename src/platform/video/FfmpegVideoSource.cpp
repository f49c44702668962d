/*
 * Decodes a video file with FFmpeg into 4:2:0 pictures, each bundled with the sound that precedes
 * the next picture's packet. `open` sets up the demuxer and decoders, then the caller calls
 * `decode` until it returns false, and `rewind` to start again. Reading runs one video packet
 * ahead: `readUntilVideo` parks that packet in `pending_` and decodes the audio packets it passes
 * into the picture being built. `decode` feeds the parked packet to the video decoder and looks up
 * the next one. The end-of-input and flush flags steer the last calls, when the decoder hands out
 * the pictures it still holds.
 */
#include "platform/video/FfmpegVideoSource.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// Returns a context the caller must free, or null with the reason in `error`.
AVCodecContext* openDecoder(AVFormatContext* format, int stream, std::string& error) {
    const AVCodecParameters* params = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(params->codec_id);
    if (codec == nullptr) {
        error = std::string("no decoder for ") + avcodec_get_name(params->codec_id);
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    if (context == nullptr || avcodec_parameters_to_context(context, params) < 0 ||
        avcodec_open2(context, codec, nullptr) < 0) {
        error = std::string("cannot start the ") + codec->name + " decoder";
        // Also releases a context that was only partly set up, and does nothing when the
        // allocation itself gave null.
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

// One sample of channel `c`, frame `i`, as a float.
float sampleAt(const AVFrame& sound, int c, std::size_t i) {
    const auto channels = static_cast<std::size_t>(sound.ch_layout.nb_channels);
    const auto channel = static_cast<std::size_t>(c);
    // Planar formats keep one array per channel, while packed ones interleave them in the first
    // array: in stereo, frame 3 of channel 1 is at 3 * 2 + 1 = 7. Dividing 16-bit samples by 32768
    // maps -32768 to -1.0 and 16384 to 0.5.
    switch (static_cast<AVSampleFormat>(sound.format)) {
        case AV_SAMPLE_FMT_FLTP:
            return reinterpret_cast<const float*>(sound.extended_data[c])[i];
        case AV_SAMPLE_FMT_FLT:
            return reinterpret_cast<const float*>(sound.extended_data[0])[i * channels + channel];
        case AV_SAMPLE_FMT_S16P:
            return reinterpret_cast<const std::int16_t*>(sound.extended_data[c])[i] / 32768.0f;
        case AV_SAMPLE_FMT_S16:
            return reinterpret_cast<const std::int16_t*>(
                       sound.extended_data[0])[i * channels + channel] /
                   32768.0f;
        // Other formats become silence of the same length.
        default:
            return 0.0f;
    }
}

}  // namespace

std::unique_ptr<FfmpegVideoSource> FfmpegVideoSource::open(const char* path, std::string& error) {
    // Faults come back to the caller with a reason; FFmpeg's own chatter stays out of the log.
    av_log_set_level(AV_LOG_FATAL);
    // Owned from the start, so that an early return below releases whatever has been opened
    // through the destructor.
    std::unique_ptr<FfmpegVideoSource> source(new FfmpegVideoSource());
    // Only a file on the disk, whatever the name looks like: without this, FFmpeg reads
    // "concat:", "http:", "pipe:" and every other protocol it was built with, also from
    // playlists inside a file.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    // The prefix makes FFmpeg take the rest as a file name even when it contains a colon.
    const std::string url = std::string("file:") + path;
    const int opened = avformat_open_input(&source->format_, url.c_str(), nullptr, &options);
    // FFmpeg leaves the options it did not use in the dictionary, so it is freed whether or not
    // the opening worked.
    av_dict_free(&options);
    if (opened < 0) {
        error = describe(opened);
        return nullptr;
    }
    if (const int code = avformat_find_stream_info(source->format_, nullptr); code < 0) {
        error = describe(code);
        return nullptr;
    }
    source->videoStream_ =
        av_find_best_stream(source->format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (source->videoStream_ < 0) {
        error = "no video track";
        return nullptr;
    }
    source->video_ = openDecoder(source->format_, source->videoStream_, error);
    if (source->video_ == nullptr) {
        return nullptr;
    }
    // `copyPlanes` sizes its buffers from these two numbers and needs them positive.
    if (source->video_->width <= 0 || source->video_->height <= 0) {
        error = "the video track has no picture size";
        return nullptr;
    }
    // Audio is optional: a clip without sound, or with sound we cannot decode, still plays.
    source->audioStream_ =
        av_find_best_stream(source->format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (source->audioStream_ >= 0) {
        // The reason is dropped: `audio_` stays null, and the reading code then skips the audio
        // packets.
        std::string ignored;
        source->audio_ = openDecoder(source->format_, source->audioStream_, ignored);
    }
    source->picture_ = av_frame_alloc();
    source->sound_ = av_frame_alloc();
    source->packet_ = av_packet_alloc();
    source->pending_ = av_packet_alloc();
    if (source->picture_ == nullptr || source->sound_ == nullptr || source->packet_ == nullptr ||
        source->pending_ == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    return source;
}

FfmpegVideoSource::~FfmpegVideoSource() {
    // These calls all accept null, so a source abandoned halfway through `open` is released the
    // same way.
    sws_freeContext(scaler_);
    av_packet_free(&pending_);
    av_packet_free(&packet_);
    av_frame_free(&sound_);
    av_frame_free(&picture_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

int FfmpegVideoSource::width() const {
    return video_->width;
}

int FfmpegVideoSource::height() const {
    return video_->height;
}

double FfmpegVideoSource::frameDuration() const {
    // The inverse of the average rate: 25/1 gives 0.04 seconds. A file that states no usable rate
    // is taken as 30 pictures a second.
    const AVRational rate = format_->streams[videoStream_]->avg_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
}

// Returns true with the next video packet in `pending_`, or false at the end of the input.
// `pending_` must be empty on entry, because the move overwrites it without releasing what it
// held.
bool FfmpegVideoSource::readUntilVideo(DecodedPicture& picture) {
    for (;;) {
        const int code = av_read_frame(format_, packet_);
        if (code < 0) {
            // A read error counts as the end too. The null packet below then makes the audio
            // decoder give out the samples it still holds.
            inputEnded_ = true;
            if (audio_ != nullptr && avcodec_send_packet(audio_, nullptr) >= 0) {
                drainAudio(picture);
            }
            return false;
        }
        const int stream = packet_->stream_index;
        if (stream == videoStream_) {
            // The move leaves `packet_` blank, so this path needs no unref.
            av_packet_move_ref(pending_, packet_);
            hasPending_ = true;
            return true;
        }
        if (stream == audioStream_ && audio_ != nullptr &&
            avcodec_send_packet(audio_, packet_) >= 0) {
            drainAudio(picture);
        }
        av_packet_unref(packet_);
    }
}

// Appends all the frames the audio decoder has ready to `picture.sound`, interleaved; several
// calls may add to the same picture.
void FfmpegVideoSource::drainAudio(DecodedPicture& picture) {
    while (avcodec_receive_frame(audio_, sound_) >= 0) {
        // At most two channels are kept; of a track with six, the first two are used and the rest
        // dropped.
        const int channels = std::min(sound_->ch_layout.nb_channels, 2);
        const auto frames = static_cast<std::size_t>(sound_->nb_samples);
        // A picture carries one stream's sound; a change of layout midway is not ours.
        if (channels > 0 && (picture.sound.empty() || picture.soundChannels == channels)) {
            picture.soundRate = sound_->sample_rate;
            picture.soundChannels = channels;
            const std::size_t start = picture.sound.size();
            // 1024 stereo frames add 2048 floats after what is already there.
            picture.sound.resize(start + frames * static_cast<std::size_t>(channels));
            float* out = picture.sound.data() + start;
            for (std::size_t i = 0; i < frames; ++i) {
                for (int c = 0; c < channels; ++c) {
                    *out++ = sampleAt(*sound_, c, i);
                }
            }
        }
        av_frame_unref(sound_);
    }
}

// The time of the parked packet, or -1 when there is none. With a time base of 1/1000, a timestamp
// of 500 gives 0.5 seconds.
double FfmpegVideoSource::pendingSeconds() const {
    if (!hasPending_) {
        return -1.0;
    }
    const std::int64_t pts = pending_->pts != AV_NOPTS_VALUE ? pending_->pts : pending_->dts;
    if (pts == AV_NOPTS_VALUE) {
        // Counts on from the picture just decoded, so `decode` must update `lastSeconds_` before
        // it calls this.
        return lastSeconds_ + frameDuration();
    }
    return static_cast<double>(pts) * av_q2d(format_->streams[videoStream_]->time_base);
}

bool FfmpegVideoSource::decode(DecodedPicture& picture) {
    picture.sound.clear();
    if (!primed_) {
        // The sound before the first picture comes with it.
        primed_ = true;
        readUntilVideo(picture);
    }
    // Asks the decoder for a picture first and feeds it only when it wants more input. A decoder
    // may take several packets before its first picture; the sound passed meanwhile gathers in
    // this one.
    for (;;) {
        const int code = avcodec_receive_frame(video_, picture_);
        if (code >= 0) {
            break;
        }
        if (code != AVERROR(EAGAIN)) {
            return false;  // the end, or a decoder that gave up
        }
        if (hasPending_) {
            // A damaged packet is passed over: the next one may decode.
            avcodec_send_packet(video_, pending_);
            av_packet_unref(pending_);
            hasPending_ = false;
            // Look up the next picture's packet now, so its time is known before it is decoded
            // and the sound up to it goes with this picture.
            if (!inputEnded_) {
                readUntilVideo(picture);
            }
        } else if (inputEnded_ && !videoFlushed_) {
            // The null packet switches the decoder to draining, so the pictures it held back come
            // out over the following calls. It is sent once per run through the file.
            videoFlushed_ = true;
            avcodec_send_packet(video_, nullptr);
        } else {
            return false;
        }
    }
    const std::int64_t pts = picture_->best_effort_timestamp;
    // A picture without a timestamp is placed one frame duration after the previous one.
    lastSeconds_ = pts == AV_NOPTS_VALUE ? lastSeconds_ + frameDuration()
                                         : static_cast<double>(pts) *
                                               av_q2d(format_->streams[videoStream_]->time_base);
    picture.seconds = lastSeconds_;
    picture.nextSeconds = pendingSeconds();
    // Copied before the unref, which may give up the pixel data.
    const bool copied = copyPlanes(picture);
    av_frame_unref(picture_);
    return copied;
}

bool FfmpegVideoSource::copyPlanes(DecodedPicture& picture) {
    const int w = width();
    const int h = height();
    // Chroma has half the size, rounded up so that an odd edge keeps its colour: 5 x 3 gives 15
    // luma bytes and two chroma planes of 3 x 2, 27 bytes in all.
    const int cw = (w + 1) / 2;
    const int ch = (h + 1) / 2;
    const std::size_t luma = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t chroma = static_cast<std::size_t>(cw) * static_cast<std::size_t>(ch);
    picture.planes.resize(luma + 2 * chroma);
    std::uint8_t* planes[4] = {picture.planes.data(), picture.planes.data() + luma,
                               picture.planes.data() + luma + chroma, nullptr};
    int strides[4] = {w, cw, cw, 0};
    if (picture_->format == AV_PIX_FMT_YUV420P && picture_->width == w && picture_->height == h) {
        // What VP8 gives: the planes as they are, without their row padding.
        const int rows[3] = {h, ch, ch};
        for (int p = 0; p < 3; ++p) {
            for (int y = 0; y < rows[p]; ++y) {
                std::memcpy(
                    planes[p] + static_cast<std::size_t>(y) * static_cast<std::size_t>(strides[p]),
                    picture_->data[p] + static_cast<std::ptrdiff_t>(y) * picture_->linesize[p],
                    static_cast<std::size_t>(strides[p]));
            }
        }
        return true;
    }
    // Any other layout or a picture of another size: brought to the clip's size as 4:2:0.
    scaler_ = sws_getCachedContext(scaler_, picture_->width, picture_->height,
                                   static_cast<AVPixelFormat>(picture_->format), w, h,
                                   AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    // The scaler is reused while sizes and format stay the same; null means the conversion cannot
    // be set up.
    if (scaler_ == nullptr) {
        return false;
    }
    sws_scale(scaler_, picture_->data, picture_->linesize, 0, picture_->height, planes, strides);
    return true;
}

// When the seek fails, the flags and the parked packet stay as they were.
bool FfmpegVideoSource::rewind() {
    if (av_seek_frame(format_, videoStream_, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    // Drops pictures buffered from before the seek and ends the draining state, in which the
    // decoder would refuse new packets.
    avcodec_flush_buffers(video_);
    if (audio_ != nullptr) {
        avcodec_flush_buffers(audio_);
    }
    av_packet_unref(pending_);
    hasPending_ = false;
    // Makes the next `decode` read ahead again, as after opening. The two flags below must be
    // cleared as well, or reading and the final flush would be skipped in the next run.
    primed_ = false;
    inputEnded_ = false;
    videoFlushed_ = false;
    lastSeconds_ = 0.0;
    return true;
}

}  // namespace platform

// The module's entry point (see `kOpenVideoSourceSymbol`).
extern "C" __attribute__((visibility("default"))) platform::VideoSource* pemmo_open_video_source_v2(
    const char* path, std::string* error) {
    // An exception must not cross the C interface, so a standard one is turned into an error text
    // and a null result.
    try {
        std::string reason;
        std::unique_ptr<platform::FfmpegVideoSource> source =
            platform::FfmpegVideoSource::open(path, reason);
        if (!source && error != nullptr) {
            *error = reason;
        }
        // Ownership passes to the caller; after a failed opening this is null.
        return source.release();
    } catch (const std::exception& e) {
        if (error != nullptr) {
            *error = e.what();
        }
        return nullptr;
    }
}
