#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "TestClipWriter.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/video/VideoDecoder.h"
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
    static int grey(const platform::VideoFrame& f) { return f.pixel(f.width / 2, f.height / 2)[0]; }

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
    EXPECT_EQ(first.rgba.size(), 64u * 48u * 4u);
    EXPECT_EQ(first.pixel(0, 0)[3], 255);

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

TEST_F(VideoPlayerTest, ALoopingClipGoesRoundWithoutEnding) {
    VideoPlayer& player = newPlayer();
    player.setLooping(true);
    player.play();
    for (int i = 0; i < 80; ++i) {
        frame();
    }
    EXPECT_TRUE(player.isPlaying());
    EXPECT_LT(player.time(), 0.5);
}

}  // namespace
