/*
 * Encodes cairo pictures and a ready-made stereo track into one WebM file through FFmpeg. The
 * constructor opens both encoders, writes the file header and allocates one picture, one sound
 * frame and one packet that are reused throughout. Each added picture is converted to YUV and
 * encoded, then followed by the sound up to that picture's end, so the two streams advance
 * together. finish() must come last: it sends the remaining sound, empties both encoders and
 * writes the trailer, which the destructor does not do.
 */
#include "VideoWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <stdexcept>
#include <string>

namespace {

// FFmpeg reports failure as a negative number; this turns it into an exception that names the step
// and carries the library's own text. Zero and positive results pass.
void check(int result, const char* what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw std::runtime_error(std::string(what) + ": " + text);
    }
}

}  // namespace

// Owns every FFmpeg object. The pointers start null and the free calls accept null, so a
// constructor that throws halfway still releases whatever it had made.
struct VideoWriter::State {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::vector<std::vector<double>> samples;
    // Samples per channel already handed to the encoder, which makes it the timestamp of the next
    // sound frame too.
    std::size_t samplesSent = 0;
    int fps = 30;
    int width = 0, height = 0;
    long frames = 0;
    bool finished = false;

    ~State() {
        av_packet_free(&packet);
        av_frame_free(&picture);
        av_frame_free(&sound);
        sws_freeContext(scaler);
        avcodec_free_context(&video);
        avcodec_free_context(&audio);
        if (format) {
            // avformat_free_context does not close the output file, so that has to happen first,
            // while the context still holds the handle.
            if (format->pb) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    // Writes out the packets an encoder has ready. EAGAIN means it wants more input first, EOF
    // that it has been flushed and is empty; both end the loop normally.
    void drain(AVCodecContext* codec, AVStream* stream) {
        for (;;) {
            const int r = avcodec_receive_packet(codec, packet);
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) {
                return;
            }
            check(r, "encoding");
            // Encoders count in their own units, while the muxer may choose others when the header
            // is written. WebM uses milliseconds, so at 30 fps picture 1 becomes 33.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so it can be
            // reused without an unref.
            check(av_interleaved_write_frame(format, packet), "writing a packet");
        }
    }

    // Sends the sound up to `until` samples to its encoder in whole encoder frames.
    void sendAudio(std::size_t until, bool last) {
        const std::size_t total = samples[0].size();
        until = std::min(until, total);
        const std::size_t frameSize =
            static_cast<std::size_t>(audio->frame_size > 0 ? audio->frame_size : 1024);
        // A remainder shorter than a frame waits for the next call unless `last` is set. With
        // frames of 1024 and `until` at 1470, one frame goes out and 446 samples wait; at 2940 a
        // second follows.
        while (samplesSent + frameSize <= until || (last && samplesSent < total)) {
            const std::size_t n = std::min(frameSize, total - samplesSent);
            // The encoder may still hold a reference to the previous buffer; this gives the frame
            // a fresh one in that case instead of overwriting it.
            check(av_frame_make_writable(sound), "audio frame");
            sound->nb_samples = static_cast<int>(n);
            for (int c = 0; c < 2; ++c) {
                auto* out = reinterpret_cast<float*>(sound->data[c]);
                for (std::size_t i = 0; i < n; ++i) {
                    out[i] =
                        static_cast<float>(samples[static_cast<std::size_t>(c)][samplesSent + i]);
                }
            }
            sound->pts = static_cast<long>(samplesSent);
            check(avcodec_send_frame(audio, sound), "sending audio");
            drain(audio, audioStream);
            samplesSent += n;
        }
    }
};

VideoWriter::VideoWriter(const std::filesystem::path& path, int width, int height, int fps,
                         std::vector<std::vector<double>> audio)
    : state_(std::make_unique<State>()) {
    auto& s = *state_;
    s.fps = fps;
    s.width = width;
    s.height = height;
    s.samples = std::move(audio);
    av_log_set_level(AV_LOG_ERROR);
    // sendAudio reads channels 0 and 1 without checking, so any other count is refused here.
    if (s.samples.size() != 2) {
        throw std::invalid_argument("the sound track must be stereo");
    }
    std::filesystem::create_directories(path.parent_path());
    check(avformat_alloc_output_context2(&s.format, nullptr, "webm", path.c_str()), "webm muxer");
    s.format->flags |= AVFMT_FLAG_BITEXACT;

    const AVCodec* vp8 = avcodec_find_encoder(AV_CODEC_ID_VP8);
    const AVCodec* vorbis = avcodec_find_encoder_by_name("libvorbis");
    if (!vp8 || !vorbis) {
        throw std::runtime_error("VP8 or Vorbis encoder missing from libavcodec");
    }
    s.video = avcodec_alloc_context3(vp8);
    s.video->width = width;
    s.video->height = height;
    s.video->time_base = {1, fps};
    s.video->framerate = {fps, 1};
    s.video->pix_fmt = AV_PIX_FMT_YUV420P;
    // The player only ever seeks back to the start, so one key frame is enough for a clip.
    s.video->gop_size = 10 * fps;
    // A ceiling for constant quality below (~2.8 Mbit/s at 1280×720); the flat-coloured
    // animations need a fraction of it.
    s.video->bit_rate = static_cast<long>(width) * height * 3;
    s.video->thread_count = 1;
    s.video->flags |= AV_CODEC_FLAG_BITEXACT;
    // WebM keeps codec setup data in the file header, not in the packets. The flag must be set
    // before the encoder opens.
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    av_opt_set(s.video->priv_data, "deadline", "good", 0);
    // Constant quality spends bits where the picture moves; at this level the frames look as
    // before at about a quarter of the bytes. cpu-used 2 compresses a third better than 5 for
    // a quarter more encoding time.
    av_opt_set(s.video->priv_data, "cpu-used", "2", 0);
    av_opt_set(s.video->priv_data, "crf", "30", 0);
    check(avcodec_open2(s.video, vp8, nullptr), "opening VP8");

    s.audio = avcodec_alloc_context3(vorbis);
    s.audio->sample_rate = 44100;
    s.audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&s.audio->ch_layout, 2);
    s.audio->time_base = {1, 44100};
    s.audio->bit_rate = 112000;
    s.audio->flags |= AV_CODEC_FLAG_BITEXACT;
    if (s.format->oformat->flags & AVFMT_GLOBALHEADER) {
        s.audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    check(avcodec_open2(s.audio, vorbis, nullptr), "opening Vorbis");

    // Audio first: players take track 0 as the sound track.
    s.audioStream = avformat_new_stream(s.format, nullptr);
    // Copies the setup data that opening the encoder produced, so it has to follow avcodec_open2.
    check(avcodec_parameters_from_context(s.audioStream->codecpar, s.audio), "audio stream");
    s.audioStream->time_base = s.audio->time_base;
    s.videoStream = avformat_new_stream(s.format, nullptr);
    check(avcodec_parameters_from_context(s.videoStream->codecpar, s.video), "video stream");
    s.videoStream->time_base = s.video->time_base;
    s.videoStream->avg_frame_rate = {fps, 1};

    check(avio_open(&s.format->pb, path.c_str(), AVIO_FLAG_WRITE), "opening the file");
    check(avformat_write_header(s.format, nullptr), "writing the header");

    s.picture = av_frame_alloc();
    s.picture->format = AV_PIX_FMT_YUV420P;
    s.picture->width = width;
    s.picture->height = height;
    check(av_frame_get_buffer(s.picture, 0), "picture buffer");
    s.sound = av_frame_alloc();
    s.sound->format = AV_SAMPLE_FMT_FLTP;
    s.sound->sample_rate = 44100;
    av_channel_layout_default(&s.sound->ch_layout, 2);
    // The largest size a sound frame takes; sendAudio lowers the count only for a short final
    // frame.
    s.sound->nb_samples = s.audio->frame_size > 0 ? s.audio->frame_size : 1024;
    check(av_frame_get_buffer(s.sound, 0), "sound buffer");
    s.packet = av_packet_alloc();
    // Input and output sizes match, so only the pixel format changes.
    s.scaler =
        sws_getContext(width, height, AV_PIX_FMT_BGRA, width, height, AV_PIX_FMT_YUV420P,
                       SWS_BICUBIC | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
}

VideoWriter::~VideoWriter() = default;

void VideoWriter::addFrame(cairo_surface_t* frame) {
    auto& s = *state_;
    // Completes pending cairo drawing before the pixels are read directly.
    cairo_surface_flush(frame);
    if (cairo_image_surface_get_width(frame) != s.width ||
        cairo_image_surface_get_height(frame) != s.height) {
        throw std::invalid_argument("frame size differs from the video's");
    }
    // cairo's ARGB32 is B, G, R, A in memory on little-endian machines.
    const uint8_t* src[1] = {cairo_image_surface_get_data(frame)};
    const int stride[1] = {cairo_image_surface_get_stride(frame)};
    check(av_frame_make_writable(s.picture), "picture");
    sws_scale(s.scaler, src, stride, 0, s.height, s.picture->data, s.picture->linesize);
    s.picture->pts = s.frames++;
    check(avcodec_send_frame(s.video, s.picture), "sending a picture");
    s.drain(s.video, s.videoStream);
    // `frames` already counts this picture, so the limit is its end: 1470 samples after the first
    // at 30 fps. Multiplying before dividing keeps rounding from adding up when the rate does not
    // divide 44100.
    s.sendAudio(static_cast<std::size_t>(s.frames * 44100 / s.fps), false);
}

void VideoWriter::finish() {
    auto& s = *state_;
    if (s.finished) {
        return;
    }
    // Set before the work, so a repeated call does nothing even if this one throws.
    s.finished = true;
    s.sendAudio(s.samples[0].size(), true);
    // A null frame tells the encoder that no input follows; draining then runs to EOF.
    check(avcodec_send_frame(s.audio, nullptr), "flushing audio");
    s.drain(s.audio, s.audioStream);
    check(avcodec_send_frame(s.video, nullptr), "flushing video");
    s.drain(s.video, s.videoStream);
    check(av_write_trailer(s.format), "writing the trailer");
}
