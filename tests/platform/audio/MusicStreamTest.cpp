// Music played from its file as it is decoded: heard as a decoded track would be, through every
// change, and a late sound device plays on where the silent output was.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SoundFiles.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MusicStream.h"

using namespace platform;
using namespace sound_files;

namespace {

// Renders from the mixer in blocks as a device would, the stream topped up between them as its
// feeder would: interleaved stereo.
std::vector<float> listen(AudioMixer& mixer, MusicStream& stream, std::size_t frames,
                          std::size_t block = 1024) {
    std::vector<float> heard(2 * frames);
    for (std::size_t at = 0; at < frames; at += block) {
        stream.topUp();
        mixer.render(heard.data() + 2 * at, std::min(block, frames - at));
    }
    return heard;
}

float largestStep(const std::vector<float>& heard, std::size_t fromFrame, std::size_t toFrame) {
    float step = 0.0f;
    for (std::size_t i = 2 * std::max<std::size_t>(fromFrame, 1); i < 2 * toFrame; ++i) {
        step = std::max(step, std::abs(heard[i] - heard[i - 2]));
    }
    return step;
}

float steady(int, int) {
    return 0.5f;
}

std::shared_ptr<MusicStream> openFile(const std::shared_ptr<AudioMixer>& mixer,
                                      const std::filesystem::path& path) {
    std::string error;
    auto stream = MusicStream::open(mixer, path, error);
    EXPECT_TRUE(stream) << error;
    return stream;
}

TEST(MusicStreamTest, ALoopRunsFromTheLastSampleIntoTheFirstWithNoGapOrJump) {
    constexpr int kFrames = kRate / 4;  // whole periods of both channels' tones
    const auto path = testFile("loop.ogg");
    writeOgg(path, 2, kFrames);
    const auto mixer = std::make_shared<AudioMixer>(kRate);
    const auto stream = openFile(mixer, path);
    ASSERT_TRUE(stream);
    EXPECT_NEAR(stream->lengthSeconds(), 0.25, 1e-9);
    stream->play();
    // Blocks that never line up with the track, so the loop falls inside one.
    const std::vector<float> heard = listen(*mixer, *stream, 3 * kFrames + 500, 997);

    // What is heard is the track decoded whole, again and again, sample for sample (after the
    // first start's fade-in): nothing lost, added or moved at a loop point.
    std::string error;
    const auto whole = AudioClip::load(path, error);
    ASSERT_TRUE(whole) << error;
    const auto n = static_cast<std::size_t>(kFrames);
    ASSERT_EQ(whole->frames(), n);
    for (std::size_t f = 400; f < heard.size() / 2; ++f) {
        for (int c = 0; c < 2; ++c) {
            ASSERT_NEAR(heard[2 * f + static_cast<std::size_t>(c)], whole->sample(f % n, c), 1e-6)
                << "frame " << f;
        }
    }
    // And the track's wave runs on across the loop points: no silence, no break.
    for (std::size_t f = n - 300; f < n + 300; ++f) {
        for (int c = 0; c < 2; ++c) {
            ASSERT_NEAR(heard[2 * f + static_cast<std::size_t>(c)],
                        tone(static_cast<int>(f % n), c), 0.05)
                << "frame " << f;
        }
    }
    EXPECT_TRUE(stream->isPlaying());
    EXPECT_NEAR(stream->time(), 500.0 / kRate, 0.05);  // where the third pass is
}

TEST(MusicStreamTest, PauseResumeStopAndARestartFadeAndKeepOrForgetThePlace) {
    const auto path = testFile("steady.wav");
    writeWav(path, 1, kRate, steady);  // 1 s at one level: any step the stream adds shows
    const auto mixer = std::make_shared<AudioMixer>(kRate);
    auto stream = openFile(mixer, path);
    ASSERT_TRUE(stream);
    std::vector<float> heard(2 * 64, 0.0f);  // silence first, so the start is measured too
    const auto play = [&](std::size_t frames) {
        const auto more = listen(*mixer, *stream, frames, 512);
        heard.insert(heard.end(), more.begin(), more.end());
    };
    EXPECT_FALSE(stream->isPlaying());
    stream->play();
    play(kRate / 5);
    EXPECT_NEAR(stream->time(), 0.2, 0.01);
    stream->pause();
    EXPECT_FALSE(stream->isPlaying());
    EXPECT_TRUE(stream->isPaused());
    play(kRate / 5);
    EXPECT_EQ(heard.back(), 0.0f) << "silent while paused";
    EXPECT_NEAR(stream->time(), 0.2, 0.01) << "and the place kept";
    stream->resume();
    play(kRate / 5);
    EXPECT_NEAR(stream->time(), 0.4, 0.01);
    stream->play();  // a restart while playing
    play(kRate / 5);
    EXPECT_NEAR(stream->time(), 0.2, 0.01);
    stream->stop();
    play(kRate / 10);
    EXPECT_EQ(stream->time(), 0.0);
    EXPECT_FALSE(stream->isPlaying());
    stream->resume();
    EXPECT_FALSE(stream->isPlaying()) << "a stopped track is not resumed";
    stream->play();
    play(kRate / 10);
    EXPECT_NEAR(stream->time(), 0.1, 0.01) << "from the start";
    stream.reset();  // the stream's holder lets go while it sounds
    std::vector<float> tail(2 * 512);
    mixer->render(tail.data(), 512);
    heard.insert(heard.end(), tail.begin(), tail.end());

    const float fadeStep = 0.5f / 220.0f;  // 5 ms at 44.1 kHz
    float loudest = 0.0f;
    for (const float s : heard) {
        loudest = std::max(loudest, std::abs(s));
    }
    EXPECT_NEAR(loudest, 0.5f, 1e-3f) << "heard at its level, never louder";
    EXPECT_LE(largestStep(heard, 0, heard.size() / 2), fadeStep + 1e-4f);
    EXPECT_EQ(heard.back(), 0.0f);
    EXPECT_EQ(mixer->voiceCount(), 0u);
}

// An engine over an asset folder of its own, with a clock the test moves.
class MusicSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::clear();
        root =
            testFile("assets-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(root / "music");
        config.assetDir = root;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            now += 1.0 / 60.0;
            engine->step(1.0f / 60.0f);
        }
    }
    std::filesystem::path root;
    EngineConfig config;
    double now = 0.0;
    std::unique_ptr<Engine> engine;
};

TEST_F(MusicSystemTest, AMissingOrDamagedTrackIsLoggedAndLeavesSilenceNotACrash) {
    writeOgg(root / "music" / "good.ogg", 2, 4 * kRate);
    std::ifstream in(root / "music" / "good.ogg", std::ios::binary);
    const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(good.size(), 12000u);  // most of it sound, not the headers
    const auto write = [this](const char* name, const std::string& bytes) {
        std::ofstream(root / "music" / name, std::ios::binary) << bytes;
    };
    write("garbage.ogg", "OggS this is not a sound at all");
    write("headers-only.ogg", good.substr(0, 200));
    write("cut.ogg", good.substr(0, good.size() * 3 / 5));
    std::string scribbled = good;
    for (std::size_t i = good.size() * 2 / 3; i < good.size() * 2 / 3 + 600; ++i) {
        scribbled[i] = static_cast<char>(i * 37);
    }
    write("scribbled.ogg", scribbled);

    std::vector<float> heard;
    engine = std::make_unique<Engine>(config);
    AudioSystem::install(*engine, {.clock = [this] { return now; },
                                   .record =
                                       [&heard](const float* samples, std::size_t n) {
                                           heard.insert(heard.end(), samples, samples + 2 * n);
                                       }});
    AudioSystem& audio = AudioSystem::of(*engine);
    const struct {
        const char* name;
        const char* logged;
    } refused[] = {{"missing", "Cannot find the sound asset \"music/missing\""},
                   {"garbage", "garbage.ogg\": not an Ogg Vorbis file"},
                   {"headers-only", "headers-only.ogg\": not an Ogg Vorbis file"}};
    for (const auto& r : refused) {
        Log::clear();
        EXPECT_FALSE(audio.openMusic(r.name)) << r.name;
        ASSERT_EQ(Log::count(LogLevel::Error), 1u) << r.name;
        EXPECT_TRUE(Log::entries().back().message.ends_with(r.logged)) << r.name;
    }
    // Opened: each plays what it can and goes on, never sounding out of range.
    for (const char* name : {"cut", "scribbled"}) {
        SCOPED_TRACE(name);
        Log::clear();
        heard.clear();
        const auto stream = audio.openMusic(name);
        ASSERT_TRUE(stream);
        stream->play();
        frames(300);  // 5 s: past the damage or the cut, and round again
        ASSERT_GT(heard.size(), 2u * 4 * kRate);
        EXPECT_TRUE(std::all_of(heard.begin(), heard.end(),
                                [](float s) { return std::isfinite(s) && std::abs(s) <= 1.0f; }));
        const float start = *std::max_element(heard.begin(), heard.begin() + 2 * kRate / 10);
        EXPECT_GT(start, 0.3f) << "the sound before the damage is heard";
        const float end = *std::max_element(heard.end() - 2 * kRate / 10, heard.end());
        EXPECT_GT(end, 0.3f) << "and it plays on";
        EXPECT_TRUE(stream->isPlaying());
    }
    EXPECT_EQ(Log::count(LogLevel::Error), 0u) << "lost pages are skipped, not reported";

    // Whole headers and no sound at all: the first play finds that out, and says so once.
    writeOgg(root / "music" / "no-sound.ogg", 2, 0);
    Log::clear();
    const auto empty = audio.openMusic("no-sound");
    ASSERT_TRUE(empty);
    empty->play();
    frames(30);
    EXPECT_FALSE(empty->isPlaying());
    EXPECT_TRUE(Log::contains(LogLevel::Error,
                              "Cannot decode the music \"no-sound\": no sound "
                              "in the file; it falls silent"));
    EXPECT_EQ(Log::count(LogLevel::Error), 1u);
}

// A device that opens when the test lets it, and plays when the test pulls.
class LateDevice : public AudioOutput {
public:
    explicit LateDevice(std::shared_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}
    void start() override { started = true; }
    bool audible() const override { return true; }
    std::vector<float> pull(std::size_t frames) {
        std::vector<float> out(2 * frames);
        mixer_->render(out.data(), frames);
        return out;
    }
    bool started = false;

private:
    std::shared_ptr<AudioMixer> mixer_;
};

struct Gate {
    void open() {
        {
            const std::lock_guard lock(mutex);
            opened = true;
        }
        changed.notify_all();
    }
    void waitOpen() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return opened; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    bool opened = false;
};

TEST_F(MusicSystemTest, ALateDevicePlaysOnWhereTheSilentOutputWas) {
    writeWav(root / "music" / "menu.wav", 1, 3 * kRate, steady);
    engine = std::make_unique<Engine>(config);
    Gate gate;
    LateDevice* device = nullptr;
    AudioSystem& audio = AudioSystem::install(
        *engine, {.clock = [this] { return now; },
                  .device =
                      [&gate, &device](std::shared_ptr<AudioMixer> mixer, std::string&) {
                          gate.waitOpen();  // a slow sound card
                          auto made = std::make_unique<LateDevice>(std::move(mixer));
                          device = made.get();
                          return std::unique_ptr<AudioOutput>(std::move(made));
                      }});
    const auto music = audio.openMusic("menu");
    ASSERT_TRUE(music);
    music->play();  // before the first frame, as the start-up screen's music does
    frames(30);
    audio.openDeviceInBackground();
    frames(30);  // the game goes on meanwhile; the opening holds nothing up
    EXPECT_FALSE(audio.audible());
    const double before = music->time();
    EXPECT_NEAR(before, 1.0, 0.02);
    EXPECT_GT(audio.mixer().lastPeak(), 0.4f) << "played silently, in time";

    gate.open();
    audio.settleDevice();
    ASSERT_TRUE(audio.audible());
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->started);
    frames(30);  // the game's clock no longer drives the sound
    EXPECT_NEAR(music->time(), before, 0.01);
    std::vector<float> heard;
    for (int block = 0; block < 10; ++block) {  // 0.46 s, fed between blocks as its thread would
        music->topUp();
        const std::vector<float> more = device->pull(2048);
        heard.insert(heard.end(), more.begin(), more.end());
    }
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), before + 20480.0 / kRate, 0.01)
        << "on from where it was, not restarted";
    EXPECT_NEAR(*std::max_element(heard.begin(), heard.end()), 0.5f, 1e-3f);
    EXPECT_LT(largestStep(heard, 0, heard.size() / 2), 1e-3f) << "no break at the hand-over";
}

TEST_F(MusicSystemTest, WithoutADeviceTheMusicPlaysOnSilently) {
    writeWav(root / "music" / "menu.wav", 1, 3 * kRate, steady);
    engine = std::make_unique<Engine>(config);
    AudioSystem& audio =
        AudioSystem::install(*engine, {.clock = [this] { return now; },
                                       .device =
                                           [](std::shared_ptr<AudioMixer>, std::string& error) {
                                               error = "no card";
                                               return std::unique_ptr<AudioOutput>();
                                           }});
    const auto music = audio.openMusic("menu");
    ASSERT_TRUE(music);
    music->play();
    audio.openDeviceInBackground();
    audio.settleDevice();
    EXPECT_TRUE(Log::contains(LogLevel::Info, "No sound device (no card); playing silently"));
    EXPECT_FALSE(audio.audible());
    frames(60);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_NEAR(music->time(), 1.0, 0.02);
}

}  // namespace
