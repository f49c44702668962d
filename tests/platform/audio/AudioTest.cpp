/*
 * Tests audio playback without opening a device, at two levels. The fixture tests go through
 * AudioSource components in an engine whose silent output follows a clock held by the test: wait()
 * moves that clock, runs a frame, and the mixer's state and last peak are then read. The MixerTest
 * cases call AudioMixer::render themselves and inspect the interleaved left and right samples it
 * writes. One further test uses the real steady clock to show that playback follows wall time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"

using platform::AudioClip;
using platform::AudioMixer;
using platform::AudioSource;
using platform::AudioSystem;

namespace {

// One second of a steady level at a low rate: cheap to mix, easy to measure.
std::shared_ptr<const AudioClip> steadyClip(double seconds, float level = 0.5f) {
    // The frame count is seconds * 8000, so 0.25 s gives 2000 frames. Since the level never
    // varies, a measured peak shows the product of the gains directly.
    constexpr int kRate = 8000;
    return std::make_shared<AudioClip>(
        "steady", kRate, 1, std::vector<float>(static_cast<std::size_t>(seconds * kRate), level));
}

// An engine whose silent audio keeps pace with a clock the test moves.
class AudioFixture : public ::testing::Test {
protected:
    // The clock lambda reads the fixture's own member through this, so moving that member is all a
    // test needs to do to let audio time pass.
    AudioFixture() {
        AudioSystem::install(engine, {.openDevice = false, .clock = [this] { return now; }});
    }

    // Gives each source an object of its own. The engine owns both, so the reference is good until
    // the source or its object is destroyed.
    AudioSource& newSource(std::shared_ptr<const AudioClip> clip) {
        auto& source = engine.createObject("speaker").addComponent<AudioSource>();
        source.setClip(std::move(clip));
        return source;
    }
    // Moves real time on and runs one game frame.
    void wait(double seconds) {
        // The clock moves before the step, so that this frame already sees the elapsed time. The
        // game step stays at 1/60 s however long the wait is, which keeps audio time and game time
        // apart.
        now += seconds;
        engine.step(1.0f / 60.0f);
    }
    AudioMixer& mixer() { return AudioSystem::of(engine).mixer(); }

    // Declared before the engine so that it is destroyed after it; the installed clock reads this
    // value.
    double now = 0.0;
    platform::Engine engine;
};

TEST_F(AudioFixture, PitchChangesTheWallTimeButNotTheNominalLength) {
    const auto clip = steadyClip(1.0);
    struct Case {
        float pitch;
        double wallSeconds;
    };
    // At pitch 2 the first wait is 0.45 s, which is 0.9 s of clip time; the second adds 0.06 s of
    // wall time, or 0.12 s of clip, and passes the end. The extra 0.01 s keeps the check off the
    // exact end point.
    for (const Case c : {Case{2.0f, 0.5}, Case{1.0f, 1.0}, Case{0.5f, 2.0}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource& source = newSource(clip);
        source.setPitch(c.pitch);
        source.play();
        wait(c.wallSeconds * 0.9);
        EXPECT_TRUE(source.isPlaying());
        EXPECT_NEAR(source.time(), 0.9, 0.01);  // clip time runs at the pitch
        wait(c.wallSeconds * 0.1 + 0.01);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 1.0);
    }
}

TEST_F(AudioFixture, PlaybackIgnoresTheGameTimeScale) {
    AudioSource& source = newSource(steadyClip(0.5));
    source.play();
    // Stops game time altogether, yet the 0.5 s clip must still be running after 0.4 s and be over
    // after 0.6 s.
    engine.time().setTimeScale(0.0f);
    wait(0.4);
    EXPECT_TRUE(source.isPlaying());
    wait(0.2);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioFixture, GroupAttenuationSilencesAPlayingLoopAndRestoresIt) {
    const auto sfx = mixer().findMatchingGroups("sfx");
    const auto music = mixer().findMatchingGroups("music");
    ASSERT_EQ(sfx.size(), 1u);
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(mixer().groupPath(sfx[0]), "Master/sfx");
    EXPECT_TRUE(mixer().findMatchingGroups("fx").empty());  // whole names only

    AudioSource& loop = newSource(steadyClip(0.25, 0.5f));
    loop.setLoop(true);
    loop.setVolume(0.8f);
    loop.setOutputGroup(sfx[0]);
    loop.play();
    wait(0.1);
    // Clip level 0.5 times source volume 0.8, with the group still at its initial level.
    EXPECT_NEAR(mixer().lastPeak(), 0.4f, 1e-4);

    ASSERT_TRUE(mixer().setFloat("sfx", -80.0f));
    EXPECT_EQ(mixer().getFloat("sfx"), -80.0f);
    wait(1.0);
    // As a plain gain, -80 dB would be 0.0001 and leave a peak of 0.00004. The exact zero requires
    // this level to count as full silence.
    EXPECT_EQ(mixer().lastPeak(), 0.0f);
    EXPECT_TRUE(loop.isPlaying());  // silent, not stopped

    mixer().setFloat("music", -80.0f);  // another group changes nothing here
    mixer().setFloat("sfx", 0.0f);
    wait(0.1);
    EXPECT_NEAR(mixer().lastPeak(), 0.4f, 1e-4);
    mixer().setFloat("sfx", -6.0f);
    wait(0.1);
    // -6 dB is a gain of about 0.501, so the expected peak is about 0.2.
    EXPECT_NEAR(mixer().lastPeak(), 0.4f * std::pow(10.0f, -6.0f / 20.0f), 1e-4);
    // Setting a name the mixer does not know is reported by false rather than creating a new
    // group.
    EXPECT_FALSE(mixer().setFloat("voices", 0.0f));
}

TEST_F(AudioFixture, PauseAndUnpauseKeepThePosition) {
    AudioSource& source = newSource(steadyClip(1.0));
    source.play();
    wait(0.3);
    source.pause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(source.isPaused());
    // Far longer than the 1 s clip, so a position that kept running while paused could not still
    // read 0.3 afterwards.
    wait(5.0);
    EXPECT_NEAR(source.time(), 0.3, 0.01);
    EXPECT_EQ(mixer().lastPeak(), 0.0f);

    source.unpause();
    wait(0.3);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.6, 0.01);
    // Adds up to 1.05 s of unpaused time, just past the end of the clip.
    wait(0.45);
    EXPECT_FALSE(source.isPlaying());

    // Stop forgets the position; unpause does not restart a stopped source.
    source.play();
    wait(0.2);
    source.stop();
    source.unpause();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.time(), 0.0);
}

TEST_F(AudioFixture, ADestroyedSourceReadsAsGoneAndFallsSilent) {
    AudioSource& source = newSource(steadyClip(1.0));
    source.setLoop(true);
    source.play();
    wait(0.1);
    ASSERT_GT(mixer().lastPeak(), 0.0f);
    // The plain reference dangles once the destroy takes effect, so the checks below go through
    // this Ref, which then tests false.
    const platform::Ref<AudioSource> ref(source);
    engine.destroy(source);
    wait(0.1);  // destroyed at the end of that frame
    EXPECT_FALSE(ref);
    // A further frame gives the mixer time to let the sound die away and drop the voice; silence
    // is not asked of the frame that destroyed the source.
    wait(0.1);
    EXPECT_EQ(mixer().lastPeak(), 0.0f);
    EXPECT_EQ(mixer().voiceCount(), 0u);
}

TEST_F(AudioFixture, ACopiedObjectsSourceHasTheSettingsButPlaysOnItsOwn) {
    AudioSource& original = newSource(steadyClip(1.0));
    original.setVolume(0.3f);
    original.setPitch(1.5f);
    original.setLoop(true);
    original.setOutputGroup(mixer().findMatchingGroups("music").at(0));
    original.play();
    // Copied while the original plays, to show that settings carry over but the playing state does
    // not.
    auto* copy = engine.instantiate(original.object()).getComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip(), original.clip());
    EXPECT_EQ(copy->volume(), 0.3f);
    EXPECT_EQ(copy->pitch(), 1.5f);
    EXPECT_TRUE(copy->loop());
    EXPECT_EQ(copy->outputGroup(), original.outputGroup());
    EXPECT_FALSE(copy->isPlaying());
    copy->play();
    // Stopping the original after starting the copy shows that the two do not share a voice.
    original.stop();
    wait(0.2);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_FALSE(original.isPlaying());
}

TEST_F(AudioFixture, DisablingASourceStopsIt) {
    AudioSource& source = newSource(steadyClip(1.0));
    source.play();
    // Switches off the whole object instead of the component. Playback must have stopped by the
    // time the call returns, as no frame runs before the check.
    source.object().setActive(false);
    EXPECT_FALSE(source.isPlaying());
}

TEST(SilentOutputTest, AdvancesPlaybackInRealTimeByDefault) {
    platform::Engine engine;
    AudioSystem::install(
        engine, {.openDevice = false, .clock = platform::SilentAudioOutput::steadyClock()});
    auto& source = engine.createObject("speaker").addComponent<AudioSource>();
    source.setClip(steadyClip(0.2));
    const auto start = std::chrono::steady_clock::now();
    source.play();
    engine.step(0.0f);  // the game clock stands still; only the wall clock moves
    EXPECT_TRUE(source.isPlaying());
    // The 3 s limit keeps a source that never ends from hanging the test run.
    while (source.isPlaying() &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.step(0.0f);
    }
    const double took =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(source.isPlaying());
    // About the clip's 0.2 s (a little margin for the output's own clock), more on a loaded
    // machine that sleeps late.
    EXPECT_GE(took, 0.15);
    // Also fails a run that left the loop through its 3 s limit.
    EXPECT_LT(took, 1.5);
}

TEST(MixerTest, AMonoClipIsHeardOnBothSidesAndVoicesAddUp) {
    // With no fade the output can be compared with plain sums of the samples.
    AudioMixer mixer(8000, /*fadeSeconds=*/0.0f);
    const auto clip =
        std::make_shared<AudioClip>("ramp", 8000, 1, std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f});
    const auto stereo = std::make_shared<AudioClip>(
        "lr", 8000, 2, std::vector<float>{0.25f, -0.25f, 0.25f, -0.25f});
    const auto a = mixer.createVoice();
    const auto b = mixer.createVoice();
    mixer.setClip(a, clip);
    mixer.setClip(b, stereo);
    mixer.start(a);
    mixer.start(b);
    // Filled with 9 so that a sample render() leaves unwritten shows up, including those after
    // both clips have ended.
    std::vector<float> out(2 * 6, 9.0f);
    mixer.render(out.data(), 6);
    // The first frame is 0.1 + 0.25 = 0.35 on the left and 0.1 - 0.25 = -0.15 on the right. The
    // stereo clip has two frames, so frames three and four hold the mono clip alone, and the last
    // two are silent.
    const std::vector<float> expected{0.35f, -0.15f, 0.45f, -0.05f, 0.3f, 0.3f,
                                      0.4f,  0.4f,   0.0f,  0.0f,   0.0f, 0.0f};
    for (std::size_t i = 0; i < out.size(); ++i) {
        EXPECT_NEAR(out[i], expected[i], 1e-6) << i;
    }
    EXPECT_FALSE(mixer.isPlaying(a));
    EXPECT_FALSE(mixer.isPlaying(b));
}

// Music decoded at the output's rate plays its samples as they are: a stream sounds exactly, bit
// for bit, like the same samples as a looping clip (whose frames are blended like any other), in
// fades, volume glides and blocks of any length; a stream at another rate is still blended.
TEST(MixerTest, AStreamAtTheOutputRateSoundsExactlyLikeTheSameClip) {
    std::vector<float> samples(2 * 3000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Left and right get different gains and signs, so swapped or merged channels would change
        // the result.
        samples[i] = std::sin(0.013f * static_cast<float>(i)) * (i % 2 == 0 ? 0.7f : -0.4f);
    }
    const auto render = [&](bool stream, int rate) {
        AudioMixer mixer(8000);
        AudioMixer::VoiceId voice = 0;
        if (stream) {
            // A stream has no start call here; queueing samples is enough to make it play.
            voice = mixer.createStream(rate, 2);
            mixer.queueStream(voice, samples.data(), 3000);
        } else {
            voice = mixer.createVoice();
            mixer.setClip(voice, std::make_shared<AudioClip>("music", rate, 2, samples));
            mixer.setLoop(voice, true);
            mixer.start(voice);
        }
        std::vector<float> heard;
        // The blocks add up to 1820 frames, fewer than the 3000 supplied, so the stream does not
        // starve and the loop does not wrap. The 7-frame block ends inside the opening fade.
        for (const std::size_t block : {7u, 300u, 1u, 512u, 1000u}) {
            std::vector<float> out(2 * block);
            mixer.render(out.data(), block);
            heard.insert(heard.end(), out.begin(), out.end());
            // The volume goes to 0.9, then to 0.3 after the 300-frame block, and back to 0.9 after
            // the single frame that follows, so a glide is turned round just after it began.
            mixer.setVolume(voice, block == 300u ? 0.3f : 0.9f);
        }
        return heard;
    };
    const auto stream = render(true, 8000);
    EXPECT_EQ(stream, render(false, 8000));
    // Guards against the two results being equal because both are silent. Index 200 is the left
    // sample of frame 100.
    EXPECT_NE(stream[2 * 100], 0.0f);
    const auto slower = render(true, 6000);
    EXPECT_EQ(slower, render(false, 6000)) << "blended between frames alike";
    // Shows that the stream's own rate was used, not just ignored alike on both paths.
    EXPECT_NE(slower, stream);
}

// A screen at rest with its music paused or switched off costs no mixing; the silent voices still
// keep their time, so a loop switched back on is where it would have been.
TEST(MixerTest, NothingIsMixedWhileEverySourceIsSilentOrPausedButTimeGoesOn) {
    AudioMixer mixer(8000);
    std::vector<float> out(2 * 512);
    const auto render = [&](int blocks) {
        for (int i = 0; i < blocks; ++i) {
            // Old contents are overwritten with 9 so that a render which skips mixing must still
            // write zeros.
            std::fill(out.begin(), out.end(), 9.0f);
            mixer.render(out.data(), 512);
        }
    };
    render(4);
    EXPECT_EQ(mixer.mixedFrames(), 0u) << "no voices at all";

    const auto music = mixer.findMatchingGroups("music").at(0);
    const auto loop = mixer.createVoice();  // one second, heard through the music group
    mixer.setClip(loop, steadyClip(1.0));
    mixer.setLoop(loop, true);
    mixer.setGroup(loop, music);
    const auto paused = mixer.createVoice();
    mixer.setClip(paused, steadyClip(1.0));
    const auto mute = mixer.createVoice();  // a short effect at volume 0 ends on time
    mixer.setClip(mute, steadyClip(0.5));
    mixer.setVolume(mute, 0.0f);
    // Nothing is queued yet, so this stream must not cause mixing either.
    const auto starved = mixer.createStream(8000, 1);
    // Silenced before the loop starts, so the loop has no audible fade to mix.
    mixer.setFloat("music", AudioMixer::kSilentDecibels);
    for (const auto v : {loop, paused, mute}) {
        mixer.start(v);
    }
    mixer.pause(paused);
    render(1);  // the paused voice's fade-out
    // The baseline is taken after the fade-out; from here the count must stand still until
    // something can be heard.
    const std::uint64_t mixed = mixer.mixedFrames();
    render(15);  // 0.96 s more; 1.024 s in all
    EXPECT_EQ(mixer.mixedFrames(), mixed);
    EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s == 0.0f; }));
    EXPECT_EQ(mixer.lastPeak(), 0.0f);
    EXPECT_TRUE(mixer.isPlaying(loop));
    // 16 blocks of 512 are 8192 frames; less the 8000 of one loop that leaves 192, or 0.024 s.
    EXPECT_NEAR(mixer.position(loop), 0.024, 1e-6) << "looped, silently";
    EXPECT_FALSE(mixer.isPlaying(mute)) << "ended on time, silently";
    EXPECT_TRUE(mixer.isPaused(paused));
    // It was paused before anything was rendered, and the block rendered for its fade-out must not
    // move its position.
    EXPECT_NEAR(mixer.position(paused), 0.0, 1e-9);

    const std::vector<float> samples(100, 0.5f);
    mixer.queueStream(starved, samples.data(), samples.size());
    render(1);
    // The counter goes up by the whole block, although the stream had just 100 frames to give.
    EXPECT_EQ(mixer.mixedFrames(), mixed + 512) << "a stream that is fed is heard";
    mixer.setFloat("music", 0.0f);
    render(1);
    // The stream's 100 frames ran out during the block before, so this peak comes from the loop,
    // back at its clip level.
    EXPECT_NEAR(mixer.lastPeak(), 0.5f, 1e-6) << "the loop, where it had got to";
}

TEST(MixerTest, AStreamPlaysWhatIsQueuedAndIsSilentWhenStarved) {
    AudioMixer mixer(8000, /*fadeSeconds=*/0.0f);
    const auto stream = mixer.createStream(8000, 1);
    const std::vector<float> samples{0.5f, 0.5f, 0.5f};
    mixer.queueStream(stream, samples.data(), samples.size());
    std::vector<float> out(2 * 5);
    mixer.render(out.data(), 5);
    // Samples are interleaved: index 4 is the left side of the third frame, the last one queued,
    // and index 6 that of the fourth.
    EXPECT_EQ(out[4], 0.5f);
    EXPECT_EQ(out[6], 0.0f);  // starved after three frames
    EXPECT_EQ(mixer.queuedFrames(stream), 0u);
    // A starved stream carries on when fed again, with no restart. One of the two new frames is
    // rendered, so one stays queued.
    mixer.queueStream(stream, samples.data(), 2);
    mixer.render(out.data(), 1);
    EXPECT_EQ(out[0], 0.5f);
    EXPECT_EQ(mixer.queuedFrames(stream), 1u);
}

// A listener hears a jump between two samples as a click. A steady level makes every jump the
// mixer adds visible: the clip itself never moves.
TEST(MixerTest, NothingStartsStopsOrChangesWithAClick) {
    constexpr int kRate = 8000;  // a 5 ms fade is 40 frames here
    // The largest change per frame that a linear fade of the 0.5 level makes: 0.5 / 40 = 0.0125.
    constexpr float kFadeStep = 0.5f / 40.0f;
    const auto steady = steadyClip(2.0, 0.5f);
    // The same loudness with the opposite sign, the widest jump a change of clip could cause here.
    const auto other = steadyClip(2.0, -0.5f);
    // 400 frames: long enough to reach full level, short enough to end within the first 800
    // played.
    const auto shortClip = steadyClip(0.05, 0.5f);
    using Play = std::function<void(std::size_t frames)>;
    using Step = std::function<void(AudioMixer&, AudioMixer::VoiceId, const Play&)>;
    // Each case gives a clip, something to do to the voice in mid-play, and the largest jump
    // allowed between neighbouring frames. The action gets Play as well, so that it can let sound
    // run between two steps.
    const struct Case {
        const char* what;
        std::shared_ptr<const AudioClip> clip;
        Step action;
        float allowedJump = kFadeStep;
    } cases[] = {
        {"a start and a clip that ends by itself", shortClip, [](AudioMixer&, auto, auto&) {}},
        {"a stop", steady, [](AudioMixer& m, auto v, auto&) { m.stop(v); }},
        {"a pause and a resume", steady,
         [](AudioMixer& m, auto v, const Play& play) {
             m.pause(v);
             // 100 frames outlast the 40-frame fade, so the resume begins from full silence.
             play(100);
             m.resume(v);
         }},
        {"a restart while playing", steady, [](AudioMixer& m, auto v, auto&) { m.start(v); }},
        // One sound fades out while the other fades in: the two steps add up.
        {"another clip while playing", steady,
         [&other](AudioMixer& m, auto v, auto&) {
             // The old clip falls from 0.5 to 0 while the new one goes from 0 to -0.5. Both move
             // downwards, by 0.0125 a frame each, hence the doubled limit.
             m.setClip(v, other);
             m.start(v);
         },
         2.0f * kFadeStep},
        {"the source destroyed while playing", steady,
         [](AudioMixer& m, auto v, auto&) { m.destroyVoice(v); }},
        {"a volume change", steady, [](AudioMixer& m, auto v, auto&) { m.setVolume(v, 0.2f); }},
        {"the sound switch off and on", steady,
         [](AudioMixer& m, auto, const Play& play) {
             m.setFloat("sfx", AudioMixer::kSilentDecibels);
             // Lets the group reach silence before it is switched on again.
             play(100);
             m.setFloat("sfx", 0.0f);
         }},
    };
    for (const Case& c : cases) {
        AudioMixer mixer(kRate);
        const auto voice = mixer.createVoice();
        mixer.setClip(voice, c.clip);
        mixer.setGroup(voice, mixer.findMatchingGroups("sfx").at(0));
        std::vector<float> heard;
        // Gathers the blocks into one recording, so a jump across a block boundary is measured
        // like one inside a block.
        const Play play = [&](std::size_t frames) {
            std::vector<float> block(2 * frames);
            mixer.render(block.data(), frames);
            heard.insert(heard.end(), block.begin(), block.end());
        };
        play(64);  // silence first, so the start is measured too
        mixer.start(voice);
        play(800);
        c.action(mixer, voice, play);
        play(800);
        // In the case that destroys the source this is the second call for the same voice, so the
        // mixer must accept an id that is already gone.
        mixer.destroyVoice(voice);
        play(200);
        float jump = 0.0f;
        float loudest = 0.0f;
        // Two samples back is the same side of the previous frame. Comparing neighbours in the
        // array would set left against right.
        for (std::size_t i = 2; i < heard.size(); ++i) {
            jump = std::max(jump, std::abs(heard[i] - heard[i - 2]));
            loudest = std::max(loudest, std::abs(heard[i]));
        }
        // Keeps a silent mixer from passing, and catches a restart whose fading parts add up to
        // more than the clip's level.
        EXPECT_NEAR(loudest, 0.5f, 1e-5f) << c.what;  // heard at its level, never louder
        EXPECT_LE(jump, c.allowedJump + 1e-4f) << c.what;
        // The 200 frames after the voice was destroyed leave ample room for its 40-frame fade.
        EXPECT_EQ(heard.back(), 0.0f) << c.what;
    }
}

TEST(MixerTest, AStreamFadesInAndOutToo) {
    AudioMixer mixer(8000);
    const auto stream = mixer.createStream(8000, 1);
    const std::vector<float> samples(4000, 0.5f);
    std::vector<float> heard;
    const auto play = [&](std::size_t frames) {
        std::vector<float> block(2 * frames);
        mixer.render(block.data(), frames);
        heard.insert(heard.end(), block.begin(), block.end());
    };
    // 4000 frames are queued and 500 played, so the clear below cuts the stream off at full level
    // with 3500 still waiting.
    mixer.queueStream(stream, samples.data(), samples.size());
    play(500);
    mixer.clearStream(stream);  // a video skipped
    play(100);
    // Filling the cleared stream again must fade in from silence, just as its first samples did.
    mixer.queueStream(stream, samples.data(), samples.size());
    play(500);
    // Destroyed with samples still queued; the sound must fade away rather than break off.
    mixer.destroyVoice(stream);
    play(100);
    float jump = 0.0f;
    for (std::size_t i = 2; i < heard.size(); ++i) {
        jump = std::max(jump, std::abs(heard[i] - heard[i - 2]));
    }
    EXPECT_LE(jump, 0.5f / 40.0f + 1e-4f);
    // Frame 300 is well past the opening fade, so the full level is expected. A stream that stayed
    // silent would pass the jump check but fail here.
    EXPECT_EQ(heard[2 * 300], 0.5f);
    EXPECT_EQ(heard.back(), 0.0f);
}

}  // namespace
