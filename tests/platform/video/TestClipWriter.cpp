#include "TestClipWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
}

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

namespace {

struct Writer {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    ~Writer() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    bool drain(AVCodecContext* codec, AVStream* stream) {
        while (avcodec_receive_packet(codec, packet) >= 0) {
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            if (av_interleaved_write_frame(format, packet) < 0) {
                return false;
            }
        }
        return true;
    }
};

AVCodecContext* openEncoder(Writer& w, const char* name, AVStream*& stream, std::string& error,
                            const std::function<void(AVCodecContext*)>& configure) {
    const AVCodec* codec = avcodec_find_encoder_by_name(name);
    if (codec == nullptr) {
        error = std::string("no encoder ") + name;
        return nullptr;
    }
    AVCodecContext* context = avcodec_alloc_context3(codec);
    configure(context);
    if ((w.format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    if (avcodec_open2(context, codec, nullptr) < 0) {
        error = std::string("cannot open encoder ") + name;
        avcodec_free_context(&context);
        return nullptr;
    }
    stream = avformat_new_stream(w.format, nullptr);
    avcodec_parameters_from_context(stream->codecpar, context);
    stream->time_base = context->time_base;
    return context;
}

}  // namespace

bool TestClipWriter::write(const std::filesystem::path& path, int width, int height, int pictures,
                           bool withSound, std::string& error) {
    Writer w;
    if (avformat_alloc_output_context2(&w.format, nullptr, "webm", path.c_str()) < 0) {
        error = "no webm muxer";
        return false;
    }
    w.video = openEncoder(w, "libvpx", w.videoStream, error, [width, height](AVCodecContext* c) {
        c->width = width;
        c->height = height;
        c->pix_fmt = AV_PIX_FMT_YUV420P;
        c->time_base = {1, 30};
        c->framerate = {30, 1};
        c->bit_rate = 400000;
        c->gop_size = 10;
    });
    if (w.video == nullptr) {
        return false;
    }
    if (withSound) {
        w.audio = openEncoder(w, "libvorbis", w.audioStream, error, [](AVCodecContext* c) {
            c->sample_fmt = AV_SAMPLE_FMT_FLTP;
            c->sample_rate = 44100;
            av_channel_layout_default(&c->ch_layout, 2);
            c->time_base = {1, 44100};
            c->bit_rate = 64000;
        });
        if (w.audio == nullptr) {
            return false;
        }
    }
    if (avio_open(&w.format->pb, path.c_str(), AVIO_FLAG_WRITE) < 0 ||
        avformat_write_header(w.format, nullptr) < 0) {
        error = "cannot start the file";
        return false;
    }
    w.frame = av_frame_alloc();
    w.packet = av_packet_alloc();

    std::int64_t samplesWritten = 0;
    const std::int64_t totalSamples = static_cast<std::int64_t>(pictures) * 44100 / 30;
    for (int n = 0; n <= pictures; ++n) {
        if (n < pictures) {
            av_frame_unref(w.frame);
            w.frame->format = AV_PIX_FMT_YUV420P;
            w.frame->width = width;
            w.frame->height = height;
            av_frame_get_buffer(w.frame, 0);
            // Full-range grey in limited-range luma: the decoder's RGB comes back close to it.
            const int luma = 16 + greyOf(n) * 219 / 255;
            for (int y = 0; y < height; ++y) {
                std::fill_n(w.frame->data[0] + y * w.frame->linesize[0], width, luma);
            }
            for (int plane = 1; plane < 3; ++plane) {
                for (int y = 0; y < (height + 1) / 2; ++y) {
                    std::fill_n(w.frame->data[plane] + y * w.frame->linesize[plane],
                                (width + 1) / 2, 128);
                }
            }
            w.frame->pts = n;
            avcodec_send_frame(w.video, w.frame);
        } else {
            avcodec_send_frame(w.video, nullptr);
        }
        if (!w.drain(w.video, w.videoStream)) {
            error = "cannot write a picture";
            return false;
        }
        if (w.audio == nullptr) {
            continue;
        }
        const std::int64_t due =
            n < pictures ? static_cast<std::int64_t>(n + 1) * 44100 / 30 : totalSamples;
        while (samplesWritten < due) {
            const int count = w.audio->frame_size > 0 ? w.audio->frame_size : 1024;
            av_frame_unref(w.frame);
            w.frame->format = AV_SAMPLE_FMT_FLTP;
            w.frame->sample_rate = 44100;
            av_channel_layout_copy(&w.frame->ch_layout, &w.audio->ch_layout);
            w.frame->nb_samples = count;
            av_frame_get_buffer(w.frame, 0);
            for (int c = 0; c < 2; ++c) {
                auto* out = reinterpret_cast<float*>(w.frame->data[c]);
                for (int i = 0; i < count; ++i) {
                    out[i] = static_cast<float>(
                        0.3 * std::sin(2.0 * std::numbers::pi * 440.0 *
                                       static_cast<double>(samplesWritten + i) / 44100.0));
                }
            }
            w.frame->pts = samplesWritten;
            samplesWritten += count;
            avcodec_send_frame(w.audio, w.frame);
            if (!w.drain(w.audio, w.audioStream)) {
                error = "cannot write sound";
                return false;
            }
        }
        if (n == pictures) {
            avcodec_send_frame(w.audio, nullptr);
            w.drain(w.audio, w.audioStream);
        }
    }
    if (av_write_trailer(w.format) < 0) {
        error = "cannot finish the file";
        return false;
    }
    return true;
}
