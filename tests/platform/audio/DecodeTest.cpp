/*
 * Writes small sound files, loads them as clips, and checks length, channels and samples against
 * the tone they were made from. Other tests give the loader content it must refuse, look clips up
 * by kind and name through an engine's audio system, and play one through SDL's dummy driver in
 * real time. The files go into folders named by process id, so test processes running at once do
 * not overwrite each other.
 */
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

#include "SoundFiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using platform::AudioClip;
using namespace sound_files;

namespace {

TEST(DecodeTest, OggAndWavDecodeToTheirLengthChannelsAndSamples) {
    struct Case {
        const char* file;
        int channels;
        int frames;
        double tolerance;  // lossy Vorbis is close, not exact
    };
    // A 16-bit step is about 3.1e-5, so 1e-4 allows the WAV cases roughly three steps of rounding.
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
        // A hundred frames cover about one period of the 440 Hz tone, and even the shortest clip,
        // 11025 frames, reaches past them.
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
        // Fresh for each case, so a message found below can only come from this load.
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
    // Compares pointers: the second lookup must return the very same clip, not an equal copy.
    EXPECT_EQ(audio.clip(platform::AssetKind::Sound, "button"), first);
    platform::Log::clear();
    // The file is under sounds only, so the same name asked for as music must miss.
    EXPECT_FALSE(audio.clip(platform::AssetKind::Music, "button"));
    EXPECT_TRUE(platform::Log::contains(platform::LogLevel::Error,
                                        "Cannot find the sound asset \"music/button\""));
}

// SDL's dummy driver runs a real audio thread that pulls sound in real time, like a sound card.
TEST(DeviceTest, ThroughARealAudioThreadPitchTwoTakesHalfTheWallTime) {
    // Must come before the audio system is installed, because SDL picks its driver when audio is
    // initialised.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    platform::Engine engine;
    auto& audio = platform::AudioSystem::install(engine, {.openDevice = true, .clock = {}});
    if (!audio.audible()) {
        GTEST_SKIP() << "SDL's dummy audio driver is not available";
    }
    auto& source = engine.createObject("speaker").addComponent<platform::AudioSource>();
    // 3200 frames at 8000 Hz last 0.4 s, or 0.2 s at pitch 2.
    source.setClip(std::make_shared<AudioClip>("steady", 8000, 1, std::vector<float>(3200, 0.5f)));
    source.setPitch(2.0f);
    const auto start = std::chrono::steady_clock::now();
    source.play();
    // The 3 s limit turns a source that never finishes into a failed check below instead of a
    // hang.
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
    // Under 0.4 s, so playback that ignored the pitch would fail.
    EXPECT_LT(took, 0.38) << "a 0.4 s clip at pitch 2";
    // Pitch changes how fast the clip is played, not the clip's own length.
    EXPECT_DOUBLE_EQ(source.clip()->lengthSeconds(), 0.4);
}

}  // namespace
