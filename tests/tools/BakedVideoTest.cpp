// The baked intro videos and card previews, probed and decoded with FFmpeg's libraries.
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kVideos = std::filesystem::path(PEMMO_BAKED_DIR) / "videos";

// The defaults double as the result for a file that can't be opened: an index of -1 means no such
// stream was found, which the tests' track checks reject.
struct Probe {
    AVCodecID audioCodec = AV_CODEC_ID_NONE, videoCodec = AV_CODEC_ID_NONE;
    int audioIndex = -1, videoIndex = -1;
    int sampleRate = 0, channels = 0, width = 0, height = 0, pixelFormat = -1;
    double fps = 0, seconds = 0;
    int frames = 0;
    long audioSamples = 0;
    std::vector<std::vector<std::uint8_t>> luma;  // the Y plane of every decoded frame
};

// Opens the file, checks nothing, and reports what it holds after decoding every packet.
Probe probe(const std::filesystem::path& path) {
    Probe p;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        return p;
    }
    // Reads ahead in the file to fill in what the header may not state, such as the average frame
    // rate used below.
    avformat_find_stream_info(format, nullptr);
    // The container's duration counts in units of 1 / AV_TIME_BASE, that is microseconds, so
    // 4000000 becomes 4.0 seconds.
    p.seconds = static_cast<double>(format->duration) / AV_TIME_BASE;
    // Indexed by stream number. Streams beyond the first two get no decoder, and their packets are
    // skipped in the read loop.
    AVCodecContext* decoders[2] = {nullptr, nullptr};
    for (unsigned i = 0; i < format->nb_streams && i < 2; ++i) {
        const AVCodecParameters* par = format->streams[i]->codecpar;
        if (par->codec_type == AVMEDIA_TYPE_AUDIO) {
            p.audioIndex = static_cast<int>(i);
            p.audioCodec = par->codec_id;
            p.sampleRate = par->sample_rate;
            p.channels = par->ch_layout.nb_channels;
        } else if (par->codec_type == AVMEDIA_TYPE_VIDEO) {
            p.videoIndex = static_cast<int>(i);
            p.videoCodec = par->codec_id;
            p.width = par->width;
            p.height = par->height;
            p.pixelFormat = par->format;
            p.fps = av_q2d(format->streams[i]->avg_frame_rate);
        }
        const AVCodec* codec = avcodec_find_decoder(par->codec_id);
        decoders[i] = avcodec_alloc_context3(codec);
        // The stream's parameters must be copied before the decoder is opened: Vorbis keeps its
        // setup headers there and can't start without them.
        avcodec_parameters_to_context(decoders[i], par);
        avcodec_open2(decoders[i], codec, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    // Takes whatever frames a decoder has ready until it asks for more input or reaches its end.
    // One packet may yield no frame or several, so this runs after each packet sent and again
    // after the final flush.
    auto collect = [&](int stream) {
        while (avcodec_receive_frame(decoders[stream], frame) == 0) {
            if (stream == p.videoIndex) {
                ++p.frames;
                std::vector<std::uint8_t> y;
                // Copies row by row because linesize may include padding beyond the width; copied
                // in one piece, that padding would end up in the picture comparisons.
                for (int row = 0; row < frame->height; ++row) {
                    y.insert(y.end(), frame->data[0] + row * frame->linesize[0],
                             frame->data[0] + row * frame->linesize[0] + frame->width);
                }
                p.luma.push_back(std::move(y));
            } else {
                // nb_samples counts per channel, so dividing the total by the sample rate gives
                // seconds for stereo too.
                p.audioSamples += frame->nb_samples;
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        const int s = packet->stream_index;
        // The range check guards the array lookup, and a packet the decoder refuses is dropped.
        // Dropped packets show up later as too few frames or samples.
        if (s < 2 && decoders[s] && avcodec_send_packet(decoders[s], packet) == 0) {
            collect(s);
        }
        // Releases the packet's data before the next read reuses it, for skipped packets as well.
        av_packet_unref(packet);
    }
    for (int s = 0; s < 2; ++s) {
        if (decoders[s]) {
            // A null packet tells the decoder that the input has ended, so it hands over any
            // frames it still holds. Without it the last frames could be missing and the exact
            // frame count would fail.
            avcodec_send_packet(decoders[s], nullptr);
            collect(s);
            avcodec_free_context(&decoders[s]);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return p;
}

// Average absolute change per pixel, in brightness levels from 0 to 255. Both frames must have the
// same size, and they must not be empty, as the sum is divided by the pixel count.
double meanDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += std::abs(static_cast<int>(a[i]) - static_cast<int>(b[i]));
    }
    return sum / static_cast<double>(a.size());
}

// Standard deviation of the brightness, as the root of the mean square less the squared mean. A
// flat frame gives 0; one that is half 0 and half 200 gives sqrt(20000 - 10000) = 100.
double spread(const std::vector<std::uint8_t>& y) {
    double mean = 0, square = 0;
    for (auto v : y) {
        mean += v;
        square += static_cast<double>(v) * v;
    }
    mean /= static_cast<double>(y.size());
    return std::sqrt(square / static_cast<double>(y.size()) - mean * mean);
}

struct Expected {
    std::string name;
    int width, height;
    double seconds;
};

}  // namespace

TEST(BakedVideoTest, IntrosAndPreviewsAreVp8WithAVorbisTrackZero) {
    std::vector<Expected> wanted;
    for (const char* game : {"house", "car", "flyingbook", "downhill", "chase"}) {
        wanted.push_back({std::string("video-") + game, 1280, 720, 4.0});
        wanted.push_back({std::string("preview-") + game, 624, 346, 3.0});
    }
    for (const auto& w : wanted) {
        SCOPED_TRACE(w.name);
        const Probe p = probe(kVideos / (w.name + ".webm"));
        // Also stops the test for a file that couldn't be opened, whose index is still -1.
        ASSERT_EQ(p.audioIndex, 0) << "the sound track is track 0";
        ASSERT_EQ(p.videoIndex, 1);
        EXPECT_EQ(p.audioCodec, AV_CODEC_ID_VORBIS);
        EXPECT_EQ(p.sampleRate, 44100);
        EXPECT_EQ(p.channels, 2);
        EXPECT_EQ(p.videoCodec, AV_CODEC_ID_VP8);
        EXPECT_EQ(p.pixelFormat, AV_PIX_FMT_YUV420P);
        EXPECT_EQ(p.width, w.width);
        EXPECT_EQ(p.height, w.height);
        EXPECT_NEAR(p.fps, 30.0, 0.01);
        EXPECT_NEAR(p.seconds, w.seconds, 0.1);
        // At 30 frames a second an intro of 4 s must give exactly 120 frames and a preview of 3 s
        // exactly 90.
        EXPECT_EQ(p.frames, static_cast<int>(w.seconds * 30)) << "every frame decodes";
        EXPECT_NEAR(static_cast<double>(p.audioSamples) / 44100, w.seconds, 0.1);
        // Guards the call to front() below, which is undefined on an empty vector.
        ASSERT_FALSE(p.luma.empty());
        EXPECT_GT(spread(p.luma.front()), 10.0) << "the first frame shows a picture";
    }
}

// A card preview repeats: stepping from its last frame back to its first changes the picture
// no more than an ordinary step between neighbouring frames does (their median, with room for
// the key frame's different coding noise).
TEST(BakedVideoTest, PreviewsLoopBackToTheirFirstFrame) {
    for (const char* game : {"house", "car", "flyingbook", "downhill", "chase"}) {
        SCOPED_TRACE(game);
        const Probe p = probe(kVideos / (std::string("preview-") + game + ".webm"));
        ASSERT_GE(p.luma.size(), 3u);
        std::vector<double> steps;
        for (std::size_t i = 1; i < p.luma.size(); ++i) {
            steps.push_back(meanDifference(p.luma[i], p.luma[i - 1]));
        }
        // Only the middle element has to be in its sorted place: with 90 frames there are 89 steps
        // and the median is at index 44. A median keeps a few abrupt changes within the preview
        // from loosening the limit.
        std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() / 2),
                         steps.end());
        const double typical = steps[steps.size() / 2];
        const double wrap = meanDifference(p.luma.back(), p.luma.front());
        // A typical step of 2.0 allows a wrap below 3.5. The added 0.5 matters for a nearly still
        // preview, whose median is close to 0 and would otherwise leave almost no room.
        EXPECT_LT(wrap, typical * 1.5 + 0.5) << "wrap " << wrap << ", typical step " << typical;
    }
}
