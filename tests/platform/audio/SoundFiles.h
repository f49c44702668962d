/*
 * Makes test sounds with known content: WAV bytes are written by hand, and Ogg Vorbis is encoded
 * through libvorbisenc. Both writers take a function giving the level at a frame and channel, by
 * default a sine tone, so a test can call the same function to work out what a decoder should
 * return.
 */
#pragma once

// Sound files written the way the asset pipeline and an artist's tools write them.
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>

namespace sound_files {

inline constexpr int kRate = 44100;

// A sample of a test sound: frame and channel to level.
using Sample = float (*)(int frame, int channel);

// Creates the folder on the way, so the path can be written to at once.
inline std::filesystem::path testFile(const std::string& name) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pemmo-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

// Whole periods in every multiple of 0.05 s on both channels, so a track of such a length loops
// without a break in its wave.
inline float tone(int frame, int channel) {
    // In 0.05 s, 440 Hz makes 22 periods and 660 Hz makes 33.
    const double hz = channel == 0 ? 440.0 : 660.0;
    return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * frame / kRate));
}

// Low byte first, as WAV needs: 44100 is 0xAC44 and goes out as 44 AC.
inline void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
inline void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file, as an artist's tool writes one.
inline void writeWav(const std::filesystem::path& path, int channels, int frames,
                     Sample sample = tone) {
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(frames * channels * 2);
    out << "RIFF";
    // The RIFF size counts all after this field: 36 header bytes and then the samples.
    put32(out, 36 + bytes);
    out << "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);
    put16(out, static_cast<std::uint16_t>(channels));
    put32(out, kRate);
    put32(out, static_cast<std::uint32_t>(kRate * channels * 2));
    put16(out, static_cast<std::uint16_t>(channels * 2));
    put16(out, 16);
    out << "data";
    put32(out, bytes);
    for (int f = 0; f < frames; ++f) {
        for (int c = 0; c < channels; ++c) {
            // Goes through a signed value so that negative levels keep their two's complement
            // bits: -0.5 becomes -16383, stored as 0xC001. Levels must stay within -1 to 1.
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(sample(f, c) * 32767)));
        }
    }
}

// An Ogg Vorbis file encoded with libvorbisenc, the way the asset pipeline makes them.
inline void writeOgg(const std::filesystem::path& path, int channels, int frames,
                     Sample sample = tone) {
    vorbis_info info;
    vorbis_info_init(&info);
    ASSERT_EQ(vorbis_encode_init_vbr(&info, channels, kRate, 0.4f), 0);
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ogg_page page;
    // Without flush only pages that are full enough come out; with it, packets still waiting are
    // forced into a page.
    const auto writePages = [&](bool flush) {
        while ((flush ? ogg_stream_flush(&stream, &page) : ogg_stream_pageout(&stream, &page)) !=
               0) {
            std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), file);
            std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), file);
        }
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    // Vorbis requires the sound to begin on a fresh page, so the headers are flushed first.
    writePages(true);
    // Runs one pass beyond the last sample to send the end mark: 11025 frames go in as ten chunks
    // of 1024, one of 785, then 0. With no frames only the end mark is sent, leaving headers
    // without sound.
    for (int done = 0; done <= frames;) {
        const int chunk = std::min(1024, frames - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, chunk);
            for (int i = 0; i < chunk; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = sample(done + i, c);
                }
            }
        }
        vorbis_analysis_wrote(&dsp, chunk);  // 0 marks the end
        done += chunk > 0 ? chunk : 1;
        // A chunk may complete no block or several, so finished ones are drained before more
        // samples go in.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                writePages(false);
            }
        }
    }
    writePages(true);
    std::fclose(file);
    ogg_stream_clear(&stream);
    // The block and the encoder state refer to info, so info is cleared last.
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

}  // namespace sound_files
