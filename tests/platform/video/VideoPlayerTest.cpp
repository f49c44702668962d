#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

#include "TestClipWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoModule.h"
#include "platform/video/VideoPacing.h"
#include "platform/video/VideoPlayer.h"

using platform::VideoPlayer;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One clip for the whole suite: 64×48, 15 pictures (0.5 s), with sound.
class VideoPlayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Per process: ctest runs the tests of this suite side by side.
        root() = std::filesystem::path(::testing::TempDir()) /
                 ("pemmo-video-assets-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root() / "videos");
        std::string error;
        ASSERT_TRUE(
            TestClipWriter::write(root() / "videos" / "video-test.webm", 64, 48, 15, true, error))
            << error;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root()); }
    static std::filesystem::path& root() {
        static std::filesystem::path path;
        return path;
    }

    VideoPlayerTest() : engine(config()) {
        platform::AudioSystem::install(engine,
                                       {.openDevice = false, .clock = [this] { return now; }});
    }
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = root();
        return c;
    }
    VideoPlayer& newPlayer() {
        auto& player = engine.createObject("video").addComponent<VideoPlayer>();
        EXPECT_TRUE(player.setClip("video-test"));
        return player;
    }
    void frame() {
        now += kFrame;
        engine.step(kFrame);
    }
    static int grey(const platform::VideoFrame& f) {
        return static_cast<int>(f.picture->pixel(f.width / 2, f.height / 2).r * 255.0f + 0.5f);
    }

    double now = 0.0;
    platform::Engine engine;
};

TEST_F(VideoPlayerTest, ReportsTheFirstFrameItsSizeEveryPictureAndTheEnd) {
    VideoPlayer& player = newPlayer();
    EXPECT_EQ(player.width(), 64);
    EXPECT_EQ(player.height(), 48);
    std::vector<std::int64_t> ready;
    std::vector<int> greys;
    player.setSendFrameReadyEvents(true);
    player.frameReady().addListener([&](VideoPlayer& p, std::int64_t index) {
        ready.push_back(index);
        greys.push_back(grey(p.frame()));
    });
    player.play();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_TRUE(ready.empty());  // pictures come on game frames, not inside play
    engine.step(kFrame);         // component starts
    frame();
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], 0);
    EXPECT_NEAR(greys[0], TestClipWriter::greyOf(0), 6);
    const platform::VideoFrame& first = player.frame();
    EXPECT_EQ(first.width, 64);
    EXPECT_EQ(first.height, 48);
    // The decoder's planes, shown as they are.
    EXPECT_EQ(first.picture->format(), platform::Texture::Format::Yuv420);
    EXPECT_EQ(first.picture->pixels().size(), 64u * 48u + 2u * 32u * 24u);

    int frames = 0;
    while (player.isPlaying() && frames < 200) {
        frame();
        ++frames;
    }
    EXPECT_FALSE(player.isPlaying());
    // 15 pictures at 30 per second: 0.5 s, counted in 60 Hz game frames.
    EXPECT_NEAR(frames * kFrame, 0.5, 2 * kFrame);
    ASSERT_EQ(ready.size(), 15u);
    for (std::size_t i = 0; i < ready.size(); ++i) {
        EXPECT_EQ(ready[i], static_cast<std::int64_t>(i));
        EXPECT_NEAR(greys[i], TestClipWriter::greyOf(static_cast<int>(i)), 6) << i;
    }
    // Playing again after the end starts from the first picture.
    player.play();
    frame();
    EXPECT_TRUE(player.isPlaying());
    EXPECT_EQ(ready.size(), 16u);
    EXPECT_EQ(ready.back(), 0);
    EXPECT_NEAR(greys.back(), TestClipWriter::greyOf(0), 6);
}

// The game cards open a player each and show one: nothing is decoded (no picture, no sound)
// until a player plays, and a stopped one starts again from its first picture.
TEST_F(VideoPlayerTest, DecodesNothingUntilItPlaysAndAStopStartsOverFromTheFirstPicture) {
    auto& mixer = platform::AudioSystem::of(engine).mixer();
    std::vector<VideoPlayer*> cards;
    for (int i = 0; i < 5; ++i) {
        cards.push_back(&newPlayer());
    }
    engine.step(kFrame);
    for (VideoPlayer* card : cards) {
        card->stop();
    }
    frame();
    EXPECT_EQ(mixer.voiceCount(), 0u);  // the sound comes with the first decoded picture
    EXPECT_FALSE(cards[0]->isPrepared());

    VideoPlayer& shown = *cards[2];
    std::vector<std::int64_t> ready;
    shown.setSendFrameReadyEvents(true);
    shown.frameReady().addListener(
        [&](VideoPlayer&, std::int64_t index) { ready.push_back(index); });
    shown.play();
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(mixer.voiceCount(), 1u);
    ASSERT_GE(ready.size(), 4u);
    EXPECT_NEAR(grey(shown.frame()), TestClipWriter::greyOf(static_cast<int>(ready.back())), 6);

    shown.stop();
    EXPECT_FALSE(shown.isPlaying());
    EXPECT_EQ(shown.time(), 0.0);
    ready.clear();
    shown.play();
    frame();
    frame();
    ASSERT_FALSE(ready.empty());
    EXPECT_EQ(ready.front(), 0);
    EXPECT_NEAR(grey(shown.frame()), TestClipWriter::greyOf(static_cast<int>(ready.back())), 6);
}

TEST_F(VideoPlayerTest, PlaysInRealTimeWhileTheGameIsPausedAndPauseHoldsThePicture) {
    VideoPlayer& player = newPlayer();
    player.play();
    engine.time().setTimeScale(0.0f);
    engine.step(kFrame);
    for (int i = 0; i < 13; ++i) {
        frame();
    }
    EXPECT_NEAR(player.time(), 13 * kFrame, 0.005);  // the container starts at a few ms
    const std::uint64_t serial = player.frame().serial;
    EXPECT_NEAR(grey(player.frame()), TestClipWriter::greyOf(6), 6);

    player.pause();
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.frame().serial, serial);
    player.play();
    frame();
    frame();
    EXPECT_GT(player.frame().serial, serial);
    EXPECT_NEAR(grey(player.frame()), TestClipWriter::greyOf(7), 6);
}

TEST_F(VideoPlayerTest, AudioTrackZeroIsHeardAtItsVolumeAndNotWhenMuted) {
    auto& mixer = platform::AudioSystem::of(engine).mixer();
    VideoPlayer& player = newPlayer();
    player.setAudioVolume(0, 0.5f);
    player.play();
    engine.step(kFrame);
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    // The tone's amplitude is 0.3; Vorbis is lossy.
    EXPECT_NEAR(mixer.lastPeak(), 0.15f, 0.03f);
    player.setAudioMute(0, true);
    EXPECT_TRUE(player.audioMute(0));
    frame();
    frame();
    EXPECT_EQ(mixer.lastPeak(), 0.0f);
    player.setAudioMute(0, false);
    player.pause();
    frame();
    EXPECT_EQ(mixer.lastPeak(), 0.0f);
}

// The decoder once opened its input with every protocol FFmpeg was built with, so a name could
// reach into other files, the network or the standard input. Only a file on the disk opens.
TEST_F(VideoPlayerTest, TheDecoderOpensFilesAndNothingElse) {
    const std::string clip = (root() / "videos" / "video-test.webm").string();
    std::string error;
    EXPECT_TRUE(platform::VideoDecoder::open(clip, error)) << error;
    for (const std::string& name :
         {"concat:" + clip, "subfile,,start,0,end,0,,:" + clip, "crypto:" + clip}) {
        SCOPED_TRACE(name);
        error.clear();
        EXPECT_FALSE(platform::VideoDecoder::open(name, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST_F(VideoPlayerTest, AMissingOrDamagedClipIsAnErrorAndNothingPlays) {
    auto& player = engine.createObject("video").addComponent<VideoPlayer>();
    platform::Log::clear();
    EXPECT_FALSE(player.setClip("video-none"));
    EXPECT_TRUE(
        platform::Log::contains(platform::LogLevel::Error, "Cannot find the video \"video-none\""));
    std::ofstream(root() / "videos" / "video-broken.webm") << "not a video at all";
    EXPECT_FALSE(player.setClip("video-broken"));
    player.play();
    frame();
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.width(), 0);
    EXPECT_TRUE(player.frame().empty());
}

// The decoding module may still be loading in the background (it starts as the child leaves the
// main menu) when a clip is asked for: the clip opens on its decoder's thread, which waits for
// the module. Its size is known from its header at once and nothing shows until its first
// picture; then it plays from its start. By default the frame that wants the first picture waits
// for it (the same frames every run); drawn in real time (`VideoPacing`), frames go on without
// it until it is decoded, and from there the pictures come on the same frames.
TEST_F(VideoPlayerTest, AClipAskedForWhileTheModuleLoadsShowsNothingThenPlaysFromItsStart) {
    std::vector<int> offsets[2];  // frames of each picture after the first, per pacing
    for (const bool framesWait : {false, true}) {
        SCOPED_TRACE(framesWait);
        platform::Engine own(config());
        platform::AudioSystem::install(own, {.openDevice = false, .clock = [this] { return now; }});
        if (!framesWait) {
            own.addModule<platform::VideoPacing>(false);
        }
        platform::VideoModule::loadInBackground();
        auto& player = own.createObject("video").addComponent<VideoPlayer>();
        ASSERT_TRUE(player.setClip("video-test"));
        EXPECT_EQ(player.width(), 64);
        EXPECT_EQ(player.height(), 48);
        int frames = 0;
        std::vector<std::pair<int, int>> shown;  // (frame, grey) of each picture
        player.setSendFrameReadyEvents(true);
        player.frameReady().addListener(
            [&](VideoPlayer& p, std::int64_t) { shown.emplace_back(frames, grey(p.frame())); });
        player.play();
        while (player.isPlaying() && frames < 2000) {
            ++frames;
            now += kFrame;
            own.step(kFrame);
            if (shown.empty() && !framesWait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_FALSE(player.isPlaying());
        EXPECT_FALSE(player.failed());
        ASSERT_EQ(shown.size(), 15u);
        if (framesWait) {
            EXPECT_EQ(shown[0].first, 1) << "in the frame the player started in";
        }
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NEAR(shown[i].second, TestClipWriter::greyOf(static_cast<int>(i)), 6) << i;
            offsets[framesWait ? 1 : 0].push_back(shown[i].first - shown[0].first);
        }
    }
    EXPECT_EQ(offsets[0], offsets[1]) << "the same frames after the first picture";
}

// A clip whose header reads but which does not open on the decoder's thread (here a codec no
// decoder knows; likewise when the decoding module does not load) shows nothing, says why once,
// and stays ended: playing it again does not try again every frame.
TEST_F(VideoPlayerTest, AClipThatDoesNotOpenOnTheThreadFailsOnceAndStaysEnded) {
    std::ifstream in(root() / "videos" / "video-test.webm", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t codec = bytes.find("V_VP8");
    ASSERT_NE(codec, std::string::npos);
    bytes.replace(codec, 5, "V_QQQ");
    std::ofstream(root() / "videos" / "video-unknown.webm", std::ios::binary) << bytes;

    auto& player = engine.createObject("video").addComponent<VideoPlayer>();
    ASSERT_TRUE(player.setClip("video-unknown")) << "opened on the thread, from its header";
    EXPECT_EQ(player.width(), 64);
    player.setLooping(true);
    platform::Log::clear();
    player.play();
    for (int i = 0; i < 5; ++i) {
        frame();
    }
    EXPECT_TRUE(player.failed());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_TRUE(player.frame().empty());
    player.play();
    frame();
    EXPECT_FALSE(player.isPlaying());
    ASSERT_EQ(platform::Log::count(platform::LogLevel::Error), 1u);
    for (const platform::LogEntry& entry : platform::Log::entries()) {
        if (entry.level == platform::LogLevel::Error) {
            EXPECT_EQ(entry.message.rfind("Cannot play the video \"video-unknown\": ", 0), 0u)
                << entry.message;
        }
    }
}

TEST_F(VideoPlayerTest, ALoopingClipGoesRoundWithEveryPictureEachTime) {
    VideoPlayer& player = newPlayer();
    player.setLooping(true);
    std::vector<std::int64_t> ready;
    std::vector<int> greys;
    player.setSendFrameReadyEvents(true);
    player.frameReady().addListener([&](VideoPlayer& p, std::int64_t index) {
        ready.push_back(index);
        greys.push_back(grey(p.frame()));
    });
    player.play();
    for (int i = 0; i < 80; ++i) {
        frame();
    }
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.time(), 0.5);
    // Two whole rounds and part of a third, each from its first picture.
    ASSERT_GE(ready.size(), 31u);
    for (std::size_t i = 0; i < ready.size(); ++i) {
        EXPECT_EQ(ready[i], static_cast<std::int64_t>(i % 15)) << i;
        EXPECT_NEAR(greys[i], TestClipWriter::greyOf(static_cast<int>(i % 15)), 6) << i;
    }
}

// Which picture shows at which frame follows the fixed frame time alone, whatever the decoder
// threads are doing: two players started together show the same picture at every frame, a new
// each in the frame its time falls in, none skipped or shown twice.
TEST_F(VideoPlayerTest, TwoPlayersAtOnceShowEveryPictureOnItsOwnFrame) {
    VideoPlayer& a = newPlayer();
    VideoPlayer& b = newPlayer();
    std::vector<std::pair<std::uint64_t, std::int64_t>> shownA;
    std::vector<std::pair<std::uint64_t, std::int64_t>> shownB;
    for (auto [player, shown] : {std::pair{&a, &shownA}, std::pair{&b, &shownB}}) {
        player->setSendFrameReadyEvents(true);
        player->frameReady().addListener([this, shown](VideoPlayer& p, std::int64_t index) {
            shown->push_back({engine.time().frameCount(), index});
            // Shown in the first frame whose clock reached the picture's time: not before, and
            // not a frame later.
            EXPECT_LE(p.frame().seconds, p.time() + 1e-6) << index;
            EXPECT_GT(p.frame().seconds, p.time() - kFrame) << index;
        });
        player->play();
    }
    for (int i = 0; i < 40 && (a.isPlaying() || b.isPlaying()); ++i) {
        frame();
    }
    ASSERT_EQ(shownA.size(), 15u);
    EXPECT_EQ(shownA, shownB);
    for (std::size_t i = 0; i < shownA.size(); ++i) {
        EXPECT_EQ(shownA[i].second, static_cast<std::int64_t>(i));
    }
}

// A clip cut short (a copy that broke off) or damaged in the middle plays the pictures it can
// and then ends, without hanging or repeating a picture.
TEST_F(VideoPlayerTest, AClipCutShortOrDamagedPlaysWhatItCanAndEnds) {
    std::ifstream in(root() / "videos" / "video-test.webm", std::ios::binary);
    const std::vector<char> whole((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<char> cut(whole.begin(),
                          whole.begin() + static_cast<std::ptrdiff_t>(whole.size() * 3 / 4));
    std::vector<char> damaged = whole;
    std::fill(damaged.begin() + static_cast<std::ptrdiff_t>(whole.size() / 2),
              damaged.begin() + static_cast<std::ptrdiff_t>(whole.size() * 6 / 10), '\xff');
    for (const auto& [name, bytes] :
         {std::pair{"video-cut", &cut}, std::pair{"video-damaged", &damaged}}) {
        SCOPED_TRACE(name);
        std::ofstream(root() / "videos" / (std::string(name) + ".webm"), std::ios::binary)
            .write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        auto& player = engine.createObject(name).addComponent<VideoPlayer>();
        ASSERT_TRUE(player.setClip(name));
        std::vector<std::int64_t> ready;
        player.setSendFrameReadyEvents(true);
        player.frameReady().addListener(
            [&](VideoPlayer&, std::int64_t index) { ready.push_back(index); });
        player.play();
        int frames = 0;
        while (player.isPlaying() && frames < 200) {
            frame();
            ++frames;
        }
        EXPECT_FALSE(player.isPlaying());
        ASSERT_GE(ready.size(), 2u);
        EXPECT_LE(ready.size(), 15u);
        EXPECT_EQ(ready.back(), static_cast<std::int64_t>(ready.size()) - 1);
    }
}

// A player may go while its decoder thread is busy with the next picture: at the first
// picture, right after one was shown, and before anything was shown.
TEST_F(VideoPlayerTest, APlayerDestroyedWhileItsPictureIsDecodedLeavesNothingBehind) {
    for (int framesBefore : {0, 1, 2, 3, 5}) {
        SCOPED_TRACE(framesBefore);
        VideoPlayer& player = newPlayer();
        player.play();
        for (int i = 0; i < framesBefore; ++i) {
            frame();
        }
        engine.destroyImmediate(player.object());
        frame();
    }
    // And one stopped and played again at once, each time.
    VideoPlayer& player = newPlayer();
    for (int i = 0; i < 6; ++i) {
        player.play();
        frame();
        player.stop();
    }
    engine.destroyImmediate(player.object());
    frame();
    EXPECT_EQ(platform::AudioSystem::of(engine).mixer().voiceCount(), 0u);
}

// The same pictures, times and sound from the decoder thread and from decoding on the caller's
// thread (the web build's way); a run started again, halted or never started decodes nothing
// more than asked.
TEST_F(VideoPlayerTest, TheDecoderThreadAndInlineDecodingGiveTheSamePictures) {
    using Mode = platform::VideoDecoder::Mode;
    const auto clip = root() / "videos" / "video-test.webm";
    struct Run {
        std::vector<double> seconds;
        std::vector<double> next;
        std::vector<std::vector<std::uint8_t>> planes;
        std::size_t samples = 0;
    };
    const auto playThrough = [&clip](Mode mode, int restartAt) {
        std::string error;
        auto decoder = platform::VideoDecoder::open(clip, error, mode);
        EXPECT_TRUE(decoder) << error;
        Run run;
        if (!decoder) {
            return run;
        }
        EXPECT_EQ(decoder->next(), nullptr);  // nothing before start
        EXPECT_EQ(decoder->decodedCount(), 0u);
        decoder->start();
        for (int i = 0; i < restartAt; ++i) {
            EXPECT_NE(decoder->next(), nullptr);
            decoder->release();
        }
        if (restartAt > 0) {
            decoder->halt();
            EXPECT_EQ(decoder->next(), nullptr);
            decoder->start();
        }
        while (platform::DecodedPicture* picture = decoder->next()) {
            run.seconds.push_back(picture->seconds);
            run.next.push_back(picture->nextSeconds);
            run.planes.push_back(picture->planes);
            run.samples += picture->sound.size();
            decoder->release();
        }
        EXPECT_EQ(decoder->next(), nullptr);  // the end stays the end
        return run;
    };
    const Run inlined = playThrough(Mode::Inline, 0);
    ASSERT_EQ(inlined.seconds.size(), 15u);
    for (std::size_t i = 0; i + 1 < inlined.seconds.size(); ++i) {
        EXPECT_NEAR(inlined.next[i], inlined.seconds[i + 1], 1e-9);  // told before it is decoded
    }
    EXPECT_LT(inlined.next.back(), 0.0);
    // Half a second of 44.1 kHz stereo, give or take the codec's edges.
    EXPECT_NEAR(static_cast<double>(inlined.samples), 0.5 * 44100 * 2, 4096);
    for (const auto& [mode, restartAt] :
         {std::pair{Mode::Thread, 0}, std::pair{Mode::Thread, 4}, std::pair{Mode::Inline, 7}}) {
        SCOPED_TRACE(restartAt);
        const Run other = playThrough(mode, restartAt);
        EXPECT_EQ(other.seconds, inlined.seconds);
        EXPECT_EQ(other.next, inlined.next);
        EXPECT_EQ(other.planes == inlined.planes, true);
        // A rewind seeks to the first picture; sound stored just before it in the file may be
        // passed over (a few milliseconds at the start of a replay).
        EXPECT_NEAR(static_cast<double>(other.samples), static_cast<double>(inlined.samples),
                    restartAt == 0 ? 0.0 : 2048.0);
    }

    std::string error;
    auto halted = platform::VideoDecoder::open(clip, error);
    ASSERT_TRUE(halted);
    halted->start();
    ASSERT_NE(halted->next(), nullptr);
    halted->release();
    halted->halt();
    // A thread that went on would decode the whole clip in this time.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_LE(halted->decodedCount(), 2u);  // at most the picture under way when halted
}

}  // namespace
