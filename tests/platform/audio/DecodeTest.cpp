#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using platform::AudioClip;

namespace {

constexpr int kRate = 44100;

std::filesystem::path testFile(const std::string& name) {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("pemmo-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir / name;
}

float tone(int frame, int channel) {
    const double hz = channel == 0 ? 440.0 : 660.0;
    return static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * frame / kRate));
}

void put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
void put32(std::ofstream& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xffff));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

// A 16-bit PCM WAV file, as an artist's tool writes one.
void writeWav(const std::filesystem::path& path, int channels, int frames) {
    std::ofstream out(path, std::ios::binary);
    const auto bytes = static_cast<std::uint32_t>(frames * channels * 2);
    out << "RIFF";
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
            put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(tone(f, c) * 32767)));
        }
    }
}

// An Ogg Vorbis file encoded with libvorbisenc, the way the asset pipeline makes them.
void writeOgg(const std::filesystem::path& path, int channels, int frames) {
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
    writePages(true);
    for (int done = 0; done <= frames;) {
        const int chunk = std::min(1024, frames - done);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, chunk);
            for (int i = 0; i < chunk; ++i) {
                for (int c = 0; c < channels; ++c) {
                    buffer[c][i] = tone(done + i, c);
                }
            }
        }
        vorbis_analysis_wrote(&dsp, chunk);  // 0 marks the end
        done += chunk > 0 ? chunk : 1;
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
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
}

TEST(DecodeTest, OggAndWavDecodeToTheirLengthChannelsAndSamples) {
    struct Case {
        const char* file;
        int channels;
        int frames;
        double tolerance;  // lossy Vorbis is close, not exact
    };
    for (const Case c :
         {Case{"tone-mono.wav", 1, kRate / 2, 1e-4}, Case{"tone-stereo.wav", 2, kRate / 4, 1e-4},
          Case{"tone-mono.ogg", 1, kRate / 2, 0.05}, Case{"tone-stereo.ogg", 2, kRate, 0.05}}) {
        SCOPED_TRACE(c.file);
        const auto path = testFile(c.file);
        if (path.extension() == ".wav") {
            writeWav(path, c.channels, c.frames);
        } else {
            writeOgg(path, c.channels, c.frames);
        }
        std::string error;
        const auto clip = AudioClip::load(path, error);
        ASSERT_TRUE(clip) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sampleRate(), kRate);
        EXPECT_EQ(clip->frames(), static_cast<std::size_t>(c.frames));
        EXPECT_NEAR(clip->lengthSeconds(), static_cast<double>(c.frames) / kRate, 1e-9);
        EXPECT_EQ(clip->name(), path.stem().string());
        double worst = 0.0;
        for (int f = 1000; f < 1100; ++f) {
            for (int ch = 0; ch < c.channels; ++ch) {
                worst = std::max(worst,
                                 std::abs(static_cast<double>(
                                     clip->sample(static_cast<std::size_t>(f), ch) - tone(f, ch))));
            }
        }
        EXPECT_LT(worst, c.tolerance);
    }
}

TEST(DecodeTest, DamagedOrForeignFilesGiveAnErrorNotAClip) {
    const std::pair<const char*, std::string> cases[] = {
        {"empty.ogg", ""},
        {"text.ogg", "this is not a sound"},
        {"cut.wav", "RIFF\x24\x00\x00\x00WAVEfmt "},
        {"song.mp3", "ID3"},
    };
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        const auto path = testFile(name);
        std::ofstream(path, std::ios::binary) << content;
        std::string error;
        EXPECT_FALSE(AudioClip::load(path, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(DecodeTest, ClipsAreFoundByAssetNameAndDecodedOnce) {
    const auto root = std::filesystem::path(::testing::TempDir()) /
                      ("pemmo-audio-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "sounds");
    writeWav(root / "sounds" / "button.wav", 1, 4410);
    platform::EngineConfig config;
    config.assetDir = root;
    platform::Engine engine(config);
    auto& audio = platform::AudioSystem::of(engine);
    const auto first = audio.clip(platform::AssetKind::Sound, "button");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->lengthSeconds(), 0.1, 1e-9);
    EXPECT_EQ(audio.clip(platform::AssetKind::Sound, "button"), first);
    platform::Log::clear();
    EXPECT_FALSE(audio.clip(platform::AssetKind::Music, "button"));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Error,
                                        "Cannot find the sound asset \"music/button\""));
}

// SDL's dummy driver runs a real audio thread that pulls sound in real time, like a sound card.
TEST(DeviceTest, ThroughARealAudioThreadPitchTwoTakesHalfTheWallTime) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Engine engine;
    auto& audio = platform::AudioSystem::install(engine, {.openDevice = true, .clock = {}});
    if (!audio.audible()) {
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    auto& source = engine.createObject("speaker").addComponent<platform::AudioSource>();
    source.setClip(std::make_shared<AudioClip>("steady", 8000, 1, std::vector<float>(3200, 0.5f)));
    source.setPitch(2.0f);
    const auto start = std::chrono::steady_clock::now();
    source.play();
    while (source.isPlaying() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(source.isPlaying());
    RecordProperty("wallSeconds", std::to_string(took));
    // Half of the 0.4 s the clip lasts at pitch 1, with room for a busy machine's late thread.
    EXPECT_GE(took, 0.15) << "a 0.4 s clip at pitch 2";
    EXPECT_LT(took, 0.38) << "a 0.4 s clip at pitch 2";
    EXPECT_DOUBLE_EQ(source.clip()->lengthSeconds(), 0.4);
}

}  // namespace
