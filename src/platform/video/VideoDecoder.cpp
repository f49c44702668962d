#include "platform/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace platform {
namespace {

std::string describe(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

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
        avcodec_free_context(&context);
        return nullptr;
    }
    return context;
}

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& path,
                                                 std::string& error) {
    // Faults come back to the caller with a reason; FFmpeg's own chatter stays out of the log.
    av_log_set_level(AV_LOG_FATAL);
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    // Only a file on the disk, whatever the name looks like: without this, FFmpeg reads
    // "concat:", "http:", "pipe:" and every other protocol it was built with, also from
    // playlists inside a file.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    const std::string url = "file:" + path.string();
    const int opened = avformat_open_input(&decoder->format_, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (opened < 0) {
        error = describe(opened);
        return nullptr;
    }
    if (const int code = avformat_find_stream_info(decoder->format_, nullptr); code < 0) {
        error = describe(code);
        return nullptr;
    }
    decoder->videoStream_ =
        av_find_best_stream(decoder->format_, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (decoder->videoStream_ < 0) {
        error = "no video track";
        return nullptr;
    }
    decoder->video_ = openDecoder(decoder->format_, decoder->videoStream_, error);
    if (decoder->video_ == nullptr) {
        return nullptr;
    }
    if (decoder->video_->width <= 0 || decoder->video_->height <= 0) {
        error = "the video track has no picture size";
        return nullptr;
    }
    // Audio is optional: a clip without sound, or with sound we cannot decode, still plays.
    decoder->audioStream_ =
        av_find_best_stream(decoder->format_, AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
    if (decoder->audioStream_ >= 0) {
        std::string ignored;
        decoder->audio_ = openDecoder(decoder->format_, decoder->audioStream_, ignored);
    }
    decoder->picture_ = av_frame_alloc();
    decoder->sound_ = av_frame_alloc();
    decoder->packet_ = av_packet_alloc();
    if (decoder->picture_ == nullptr || decoder->sound_ == nullptr || decoder->packet_ == nullptr) {
        error = "out of memory";
        return nullptr;
    }
    return decoder;
}

VideoDecoder::~VideoDecoder() {
    sws_freeContext(scaler_);
    av_packet_free(&packet_);
    av_frame_free(&sound_);
    av_frame_free(&picture_);
    avcodec_free_context(&audio_);
    avcodec_free_context(&video_);
    avformat_close_input(&format_);
}

int VideoDecoder::width() const {
    return video_->width;
}

int VideoDecoder::height() const {
    return video_->height;
}

double VideoDecoder::frameDuration() const {
    const AVRational rate = format_->streams[videoStream_]->avg_frame_rate;
    return rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 1.0 / 30.0;
}

bool VideoDecoder::readPacket() {
    // Feeds one packet to its decoder; false once the file is used up (the video decoder is then
    // told to give out what it still holds).
    for (;;) {
        const int code = av_read_frame(format_, packet_);
        if (code < 0) {
            inputEnded_ = true;
            avcodec_send_packet(video_, nullptr);
            if (audio_ != nullptr && avcodec_send_packet(audio_, nullptr) >= 0) {
                drainAudio();
            }
            return false;
        }
        const int stream = packet_->stream_index;
        if (stream == videoStream_) {
            avcodec_send_packet(video_, packet_);
            av_packet_unref(packet_);
            return true;
        }
        if (stream == audioStream_ && audio_ != nullptr) {
            if (avcodec_send_packet(audio_, packet_) >= 0) {
                drainAudio();
            }
        }
        av_packet_unref(packet_);
    }
}

void VideoDecoder::drainAudio() {
    while (avcodec_receive_frame(audio_, sound_) >= 0) {
        const int channels = std::min(sound_->ch_layout.nb_channels, 2);
        const auto frames = static_cast<std::size_t>(sound_->nb_samples);
        interleaved_.resize(frames * static_cast<std::size_t>(channels));
        const auto format = static_cast<AVSampleFormat>(sound_->format);
        for (int c = 0; c < channels; ++c) {
            for (std::size_t i = 0; i < frames; ++i) {
                float value = 0.0f;
                if (format == AV_SAMPLE_FMT_FLTP) {
                    value = reinterpret_cast<const float*>(sound_->extended_data[c])[i];
                } else if (format == AV_SAMPLE_FMT_FLT) {
                    value = reinterpret_cast<const float*>(
                        sound_->extended_data[0])[i * static_cast<std::size_t>(
                                                          sound_->ch_layout.nb_channels) +
                                                  static_cast<std::size_t>(c)];
                } else if (format == AV_SAMPLE_FMT_S16P) {
                    value = reinterpret_cast<const std::int16_t*>(sound_->extended_data[c])[i] /
                            32768.0f;
                } else if (format == AV_SAMPLE_FMT_S16) {
                    value = reinterpret_cast<const std::int16_t*>(
                                sound_->extended_data[0])[i * static_cast<std::size_t>(
                                                                  sound_->ch_layout.nb_channels) +
                                                          static_cast<std::size_t>(c)] /
                            32768.0f;
                }
                interleaved_[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                    value;
            }
        }
        if (audioListener_ && channels > 0) {
            audioListener_(interleaved_.data(), frames, sound_->sample_rate, channels);
        }
        av_frame_unref(sound_);
    }
}

bool VideoDecoder::decodeNext() {
    for (;;) {
        const int code = avcodec_receive_frame(video_, picture_);
        if (code >= 0) {
            const AVRational base = format_->streams[videoStream_]->time_base;
            const std::int64_t pts = picture_->best_effort_timestamp;
            pictureSeconds_ =
                pts == AV_NOPTS_VALUE ? pictureSeconds_ : static_cast<double>(pts) * av_q2d(base);
            return true;
        }
        if (code != AVERROR(EAGAIN) || inputEnded_) {
            return false;
        }
        readPacket();
    }
}

void VideoDecoder::convert(VideoFrame& frame) {
    const int w = picture_->width;
    const int h = picture_->height;
    scaler_ = sws_getCachedContext(scaler_, w, h, static_cast<AVPixelFormat>(picture_->format), w,
                                   h, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) {
        return;
    }
    frame.width = w;
    frame.height = h;
    frame.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    std::uint8_t* planes[4] = {frame.rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {w * 4, 0, 0, 0};
    sws_scale(scaler_, picture_->data, picture_->linesize, 0, h, planes, strides);
    frame.seconds = pictureSeconds_;
    ++frame.serial;
}

bool VideoDecoder::rewind() {
    if (av_seek_frame(format_, videoStream_, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    avcodec_flush_buffers(video_);
    if (audio_ != nullptr) {
        avcodec_flush_buffers(audio_);
    }
    inputEnded_ = false;
    pictureSeconds_ = 0.0;
    return true;
}

}  // namespace platform
