/*
 * Plays each baked intro video through a real player and checks its size, how soon the first
 * picture shows and that it ends by itself. Audio runs without a device on a clock the test moves
 * by hand, in step with the game frames.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Engine.h"
#include "platform/audio/AudioSystem.h"
#include "platform/video/VideoPlayer.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The intro videos the build bakes, played as the intro scene plays them.
class BakedVideosTest : public ::testing::TestWithParam<std::string> {
protected:
    // `config` is static because it runs before `engine` exists. The audio clock reads `now`,
    // which is declared before `engine` and so outlives it.
    BakedVideosTest() : engine(config()) {
        platform::AudioSystem::install(engine,
                                       {.openDevice = false, .clock = [this] { return now; }});
    }
    static platform::EngineConfig config() {
        platform::EngineConfig c;
        c.assetDir = PEMMO_BAKED_ASSETS;
        return c;
    }
    void frame() {
        now += kFrame;
        engine.step(kFrame);
    }

    double now = 0.0;
    platform::Engine engine;
};

TEST_P(BakedVideosTest, ShowsItsFirstFrameAtTabletSizeAndEnds) {
    auto& player = engine.createObject("video").addComponent<platform::VideoPlayer>();
    ASSERT_TRUE(player.setClip(GetParam()));
    EXPECT_EQ(player.width(), 1280);
    EXPECT_EQ(player.height(), 720);
    // Stays at -1 if picture 0 is never reported, which fails the lower bound below.
    int firstFrameAt = -1;
    player.setSendFrameReadyEvents(true);
    player.frameReady().addListener([&](platform::VideoPlayer&, std::int64_t index) {
        if (index == 0) {
            firstFrameAt = static_cast<int>(engine.time().frameCount());
        }
    });
    player.play();
    int frames = 0;
    // The limit of 600 frames, 10 s, turns a video that never ends into a failure instead of a
    // hang.
    while (player.isPlaying() && frames < 600) {
        frame();
        ++frames;
    }
    EXPECT_GE(firstFrameAt, 1);
    EXPECT_LE(firstFrameAt, 3);
    EXPECT_FALSE(player.isPlaying());
    // A few seconds long, as intros are.
    EXPECT_GT(frames, 120);
    // At 60 frames per second the bounds are 2 s and 8 s.
    EXPECT_LT(frames, 480);
}

INSTANTIATE_TEST_SUITE_P(Intros, BakedVideosTest,
                         ::testing::Values("video-house", "video-car", "video-flyingbook",
                                           "video-downhill", "video-chase"));

}  // namespace
