/*
 * Drives SoundManager with real clip files and a stepped engine, and checks its effects, loops,
 * music, switches and the components that play through it. The fixture writes the clips and
 * catalogue, then each test gets the manager from Instance() and moves time on with frames(),
 * where 60 frames are one second. Two kinds of state are compared throughout: what the manager
 * reports, such as isMusicPlaying(), and what the source or stream below it is doing, which can
 * differ while music is switched off. The last test needs no engine and compares the effect name
 * constants with a list file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "SoundAssets.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/system/PreferenceStore.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/Toggle.h"
#include "services/ButtonSoundPlayer.h"
#include "services/MusicComponent.h"
#include "services/PreferenceKeys.h"
#include "services/SoundEffectNames.h"
#include "services/SoundManager.h"
#include "services/ToggleButtonSoundPlayer.h"

using platform::AudioSource;
using platform::Engine;
using platform::LogLevel;
using services::SoundManager;

namespace {

// Clips: "button" 0.4 s, "hum" (a loop) 1 s, music "song" and "other" 2 s each.
class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        files.wav("sounds", "button", 0.4);
        files.wav("sounds", "hum", 1.0);
        files.wav("music", "song", 2.0);
        files.wav("music", "other", 2.0);
        files.catalogue(R"({"soundEffects": [
              {"name": "button", "clip": "button", "volume": 0.8},
              {"name": "hum-loop", "clip": "hum", "volume": 0.5},
              {"name": "no-clip", "clip": "", "volume": 1.0}],
            "music": [{"name": "song", "clip": "song", "volume": 0.6},
                      {"name": "other", "clip": "other", "volume": 0.6}]})");
    }
    // Runs after the constructor, so anything logged while the engine was being built does not
    // count in a test.
    void SetUp() override { platform::Log::clear(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine.step(1.0f / 60.0f);
        }
    }

    // Declared before the engine on purpose: members are destroyed in reverse order, so the engine
    // is gone before its files are deleted.
    SoundAssets files{"sound"};  // clips are decoded when first played, after this
    Engine engine{configOf(files)};
};

// Timeline in frames: the first effect starts at 0 and is held for 0.4 s, until frame 24. The
// second starts at frame 6 and is held until frame 30, although at pitch 2 it falls silent at
// frame 18. The checks fall at frames 23, 25, 28 and 31, a frame or more away from each release,
// so rounding of the time steps cannot tip them.
TEST_F(SoundManagerTest, OneShotSourcesAreHeldForTheClipLengthWhateverThePitchThenReusedInOrder) {
    SoundManager& sounds = SoundManager::Instance();
    std::vector<std::string> done;
    sounds.PlaySFX("button", 1.0f, [&done] { done.push_back("first"); });
    frames(6);  // 0.1 s
    sounds.PlaySFX("button", 2.0f, [&done] { done.push_back("second"); });
    EXPECT_TRUE(sounds.availableAudioSources().empty()) << "each effect has a source of its own";

    frames(17);  // 0.383 s after the first
    EXPECT_TRUE(done.empty());
    frames(2);  // 0.417 s
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    frames(3);  // 0.467 s: the pitch-2 sound ended at 0.3 s, but its source is held 0.4 s
    EXPECT_EQ(done, (std::vector<std::string>{"first"}));
    EXPECT_TRUE(sounds.availableAudioSources().size() == 1u);
    frames(3);  // 0.517 s
    EXPECT_EQ(done, (std::vector<std::string>{"first", "second"}));

    // A copy, so it still shows the order from before the next effect takes a source. Sources are
    // appended as they come free and taken from the front, which leaves only idle.back() in the
    // list.
    const std::vector<AudioSource*> idle = sounds.availableAudioSources();
    ASSERT_EQ(idle.size(), 2u);
    sounds.PlaySFX("button");
    const std::vector<AudioSource*> after = sounds.availableAudioSources();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after.front(), idle.back()) << "the source idle longest is taken first";
    EXPECT_TRUE(idle.front()->isPlaying());
    EXPECT_FLOAT_EQ(idle.front()->pitch(), 1.0f) << "the pitch of the last use is reset";
    EXPECT_FLOAT_EQ(idle.front()->volume(), 0.8f);
}

TEST_F(SoundManagerTest, MissingNamesLogOneErrorAndPlayNothing) {
    SoundManager& sounds = SoundManager::Instance();
    bool called = false;
    // The first name is absent from the catalogue and the second is listed there; both must end in
    // the same error.
    const struct { const char* name; } missing[] = {{"nothing-here"}, {"no-clip"}};
    for (const auto& m : missing) {
        platform::Log::clear();
        sounds.PlaySFX(m.name, 1.0f, [&called] { called = true; });
        // Counted before CreateLoopableSFX is called, so that an error from that call cannot add
        // to the number.
        EXPECT_EQ(platform::Log::count(LogLevel::Error), 1u) << m.name;
        EXPECT_TRUE(platform::Log::contains(
            LogLevel::Error, std::string("Cannot find sound effect with name:") + m.name +
                                 " in Resources/GameSounds"));
        EXPECT_EQ(sounds.CreateLoopableSFX(m.name), nullptr) << m.name;
    }
    // One second is longer than the hold time of the "button" clip, so a callback wrongly queued
    // for it would have run by now.
    frames(60);
    EXPECT_FALSE(called);

    platform::Log::clear();
    sounds.PlayMusic("song");
    sounds.PlayMusic("missing-song");
    EXPECT_TRUE(platform::Log::contains(LogLevel::Error,
                                        "Cannot find music with name:missing-song in "
                                        "Resources/GameSounds"));
    EXPECT_EQ(sounds.currentMusicClip()->name, "song") << "the old music goes on";
    EXPECT_TRUE(sounds.isMusicPlaying());
}

TEST_F(SoundManagerTest, PlayMusicKeepsTheCurrentTrackAndAStoppedTrackRestartsOnResume) {
    SoundManager& sounds = SoundManager::Instance();
    sounds.PlayMusic("song");
    frames(30);
    const platform::MusicStream* music = sounds.music();
    ASSERT_NE(music, nullptr);
    // Thirty frames are 0.5 s; the looser bound of 0.4 leaves room for the stream's clock to lag
    // behind the stepped time.
    const double played = music->time();
    EXPECT_GT(played, 0.4);
    sounds.PlayMusic("song");
    EXPECT_EQ(sounds.music(), music);
    EXPECT_GE(music->time(), played) << "asked again: not restarted";

    sounds.PauseMusic();
    frames(30);
    sounds.ResumeMusic();
    EXPECT_NEAR(music->time(), played, 0.05) << "a paused track goes on where it was";

    // From here on the pointer in music must not be used, since the manager has given the stream
    // back; the lines below ask for music() again.
    sounds.StopMusic();
    EXPECT_TRUE(sounds.isMusicStopped());
    EXPECT_EQ(sounds.music(), nullptr) << "a stopped track is given back";
    sounds.PlayMusic("song");
    // Asking for the current name again changes nothing, even when that track is stopped. Only
    // ResumeMusic() or a different name starts the sound.
    EXPECT_FALSE(sounds.isMusicPlaying()) << "a stopped current track stays stopped";
    sounds.ResumeMusic();
    ASSERT_TRUE(sounds.isMusicPlaying());
    EXPECT_LT(sounds.music()->time(), 0.05) << "from the beginning";
    EXPECT_FALSE(sounds.isMusicStopped());
    frames(150);  // 2.5 s of a 2 s track: it loops
    EXPECT_TRUE(sounds.isMusicPlaying());
    // 2.5 s into a 2 s track is 0.5 s into its second round.
    EXPECT_NEAR(sounds.music()->time(), 0.5, 0.05);

    sounds.StopMusic();
    sounds.PlayMusic("other");
    EXPECT_TRUE(sounds.isMusicPlaying()) << "another name starts at once";
    EXPECT_EQ(sounds.music()->name(), "other");
    EXPECT_FALSE(sounds.isMusicStopped());
}

TEST_F(SoundManagerTest, LoopsPauseWithTheMusicAndOnlyThoseThatPlayedResume) {
    SoundManager& sounds = SoundManager::Instance();
    AudioSource* playing = sounds.CreateLoopableSFX("hum-loop");
    // The given volume replaces the catalogue's 0.5 and is not multiplied with it, which would
    // give 0.1.
    AudioSource* silent = sounds.CreateLoopableSFX("hum-loop", 0.2f);
    ASSERT_NE(playing, nullptr);
    ASSERT_NE(silent, nullptr);
    EXPECT_FALSE(playing->isPlaying()) << "handed out without starting";
    EXPECT_TRUE(playing->loop());
    EXPECT_FLOAT_EQ(playing->volume(), 0.5f);
    EXPECT_FLOAT_EQ(silent->volume(), 0.2f);
    playing->play();

    // Loops are paused as part of pausing music, so without playing music the call leaves them
    // alone.
    sounds.PauseMusic();  // no music plays: nothing is paused
    EXPECT_TRUE(playing->isPlaying());

    sounds.PlayMusic("song");
    sounds.PauseMusic();
    EXPECT_FALSE(playing->isPlaying());
    EXPECT_TRUE(playing->isPaused());
    sounds.ResumeMusic();
    EXPECT_TRUE(playing->isPlaying());
    // The manager has to remember which loops it paused itself; starting all of them on resume
    // would make this one audible.
    EXPECT_FALSE(silent->isPlaying()) << "a loop that was not playing stays silent";
    EXPECT_TRUE(sounds.isMusicPlaying());

    // A loop its owner destroyed is dropped from the list, not touched.
    engine.destroyImmediate(*playing);
    // The pointer in playing is dangling now. These calls walk the manager's list of loops, so
    // they would touch the destroyed source if it were still in there.
    sounds.PauseSFX();
    sounds.ResumeSFX();
    EXPECT_FALSE(silent->isPlaying());
}

TEST_F(SoundManagerTest, SwitchesSetTheMixerLevelsAndAreSavedAtOnce) {
    SoundManager& sounds = SoundManager::Instance();
    auto& mixer = platform::AudioSystem::of(engine).mixer();
    EXPECT_EQ(mixer.getFloat("sfx"), 0.0f) << "on by default";
    EXPECT_EQ(mixer.getFloat("music"), 0.0f);

    AudioSource* loop = sounds.CreateLoopableSFX("hum-loop");
    ASSERT_NE(loop, nullptr);
    loop->play();
    sounds.SetEnableSFX(false);
    sounds.SetEnableMusic(false);
    EXPECT_EQ(mixer.getFloat("sfx"), -80.0f);
    EXPECT_EQ(mixer.getFloat("music"), -80.0f);
    EXPECT_FALSE(sounds.EnableSFX());
    // A switch works on the mixer level, so a loop keeps running and is heard again at its current
    // position once effects are back on.
    EXPECT_TRUE(loop->isPlaying()) << "silenced, not stopped";

    // Saved: once the writer is done, a fresh store over the same file reads the switches.
    ASSERT_TRUE(platform::PreferenceStore::of(engine).flush());
    platform::PreferenceStore reread(engine.dataDir() / platform::PreferenceStore::kFileName);
    // The fallback is 1, so a 0 can only come from the file and not from a missing key.
    EXPECT_EQ(reread.getInt(services::PreferenceKeys::EnableSFX, 1), 0);
    EXPECT_EQ(reread.getInt(services::PreferenceKeys::EnableMusic, 1), 0);

    sounds.SetEnableSFX(true);
    EXPECT_EQ(mixer.getFloat("sfx"), 0.0f);
    EXPECT_TRUE(sounds.EnableSFX());
}

// With music off the manager still counts the track as playing, but the stream below it is paused.
// That is why the test asks the stream for isPaused() and the manager for isMusicPlaying().
TEST_F(SoundManagerTest, MusicSwitchedOffIsHeldWhereItIsWithoutDecoding) {
    SoundManager& sounds = SoundManager::Instance();
    sounds.PlayMusic("song");
    frames(30);
    const platform::MusicStream* music = sounds.music();
    ASSERT_NE(music, nullptr);

    sounds.SetEnableMusic(false);
    const double heldAt = music->time();
    frames(30);
    EXPECT_TRUE(music->isPaused()) << "a stream decodes only while it plays";
    // The tolerance is a little over one frame of 0.0167 s, while a stream that ran on would be
    // 0.5 s further.
    EXPECT_NEAR(music->time(), heldAt, 0.02);
    EXPECT_TRUE(sounds.isMusicPlaying()) << "still the music, only silent";

    // An application pause and return while off leave it held.
    sounds.PauseMusic();
    // Resuming must look at the switch as well; otherwise coming back to the application would
    // start a stream nobody can hear.
    sounds.ResumeMusic();
    frames(10);
    EXPECT_TRUE(music->isPaused());

    sounds.SetEnableMusic(true);
    frames(30);
    EXPECT_TRUE(music->isPlaying());
    // The track was held near 0.5 s and runs for another 0.5 s, so it stays below its length of 2
    // s and the loop cannot set the time back.
    EXPECT_GT(music->time(), heldAt + 0.3) << "goes on from where it was held";

    // A track asked for while off starts held, and a stop while held really stops.
    sounds.SetEnableMusic(false);
    sounds.PlayMusic("other");
    // Fetched again because another track has its own stream; the old pointer is not used past
    // this point.
    ASSERT_NE(sounds.music(), nullptr);
    EXPECT_TRUE(sounds.music()->isPaused());
    sounds.StopMusic();
    // Being held and being stopped are separate states: the stream was paused already, yet only
    // StopMusic() makes the manager report the music as stopped.
    EXPECT_TRUE(sounds.isMusicStopped());
    EXPECT_FALSE(sounds.isMusicPlaying());
}

TEST_F(SoundManagerTest, SwitchesStoredOffAreAppliedWhenTheManagerStarts) {
    // Has to be written before the first Instance() call, because that call creates the manager,
    // which reads the switches as it starts.
    platform::PreferenceStore::of(engine).setInt(services::PreferenceKeys::EnableMusic, 0);
    SoundManager::Instance();
    auto& mixer = platform::AudioSystem::of(engine).mixer();
    EXPECT_EQ(mixer.getFloat("music"), -80.0f);
    EXPECT_EQ(mixer.getFloat("sfx"), 0.0f);
}

TEST_F(SoundManagerTest, ToggleClicksOnlyAfterItsQuietStartAtAPitchByItsState) {
    auto& o = engine.createObject("MusicOnOff");
    auto& toggle = o.addComponent<platform::Toggle>();
    o.addComponent<services::ToggleButtonSoundPlayer>();
    frames(1);  // started
    SoundManager& sounds = SoundManager::Instance();
    // Looks the sources up anew on each call, since the manager adds them to its own object as
    // effects need them.
    const auto busy = [&sounds] {
        std::vector<float> pitches;
        for (AudioSource* s : sounds.object().getComponents<AudioSource>()) {
            if (s->isPlaying()) {
                pitches.push_back(s->pitch());
            }
        }
        return pitches;
    };
    toggle.setIsOn(false);  // the screen sets the stored state
    EXPECT_TRUE(busy().empty());
    // Eight frames, about 0.13 s, have passed since the toggle was made, which is beyond its quiet
    // time.
    frames(7);
    toggle.setIsOn(true);
    EXPECT_EQ(busy(), (std::vector<float>{0.65f}));
    // At pitch 0.65 the 0.4 s clip would sound for about 0.62 s, longer than these 0.5 s. Its
    // source is released after 0.4 s all the same, so the next click takes that source over and a
    // single pitch is found, not two.
    frames(30);
    toggle.setIsOn(false);
    EXPECT_EQ(busy(), (std::vector<float>{1.0f}));
}

TEST_F(SoundManagerTest, AButtonClicksWithItsEffectOnEveryPress) {
    auto& o = engine.createObject("Play");
    auto& button = o.addComponent<platform::Button>();
    o.addComponent<services::ButtonSoundPlayer>();
    frames(1);  // subscribes at its first frame
    button.onClick().invoke();
    // Both presses come in the same frame, so the second finds the first source still busy and
    // needs another one, which makes two playing sources.
    button.onClick().invoke();
    SoundManager& sounds = SoundManager::Instance();
    int clicking = 0;
    for (AudioSource* s : sounds.object().getComponents<AudioSource>()) {
        if (s->isPlaying()) {
            ++clicking;
            EXPECT_FLOAT_EQ(s->volume(), 0.8f) << "the volume of \"button\"";
        }
    }
    EXPECT_EQ(clicking, 2);
}

TEST_F(SoundManagerTest, SceneMusicWithStopLoadsTheTrackStopped) {
    auto& music = engine.createObject("music").addComponent<services::MusicComponent>();
    // Both fields are set before the first frame, which is when the component acts on them.
    music.musicName = "song";
    music.stopMusic = true;
    frames(1);
    SoundManager& sounds = SoundManager::Instance();
    EXPECT_EQ(sounds.currentMusicClip()->name, "song");
    EXPECT_FALSE(sounds.isMusicPlaying());
    // The track was loaded as the current one in the stopped state, so a resume is enough to start
    // it, without giving its name again.
    sounds.ResumeMusic();
    EXPECT_TRUE(sounds.isMusicPlaying());
}

TEST(SoundEffectNamesTest, EveryNameOfTheListIsAConstantNamedByItsWords) {
    // The path comes from a macro that the build has to define. The file holds one name per line,
    // and each line is compared whole, so a trailing blank would count as part of the name.
    std::ifstream list(PEMMO_SOUND_NAMES_FILE);
    ASSERT_TRUE(list.good()) << PEMMO_SOUND_NAMES_FILE;
    std::set<std::string> listed;
    for (std::string line; std::getline(list, line);) {
        if (!line.empty()) {
            listed.insert(line);
        }
    }
    std::set<std::string> constants;
    for (std::string_view name : services::SoundEffectNames::All) {
        constants.insert(std::string(name));
    }
    EXPECT_EQ(services::SoundEffectNames::All.size(), 121u);
    // The set folds equal values together, so a smaller set would reveal two constants with the
    // same text. A repeated line in the list file goes unnoticed for the same reason.
    EXPECT_EQ(constants.size(), services::SoundEffectNames::All.size()) << "no value twice";
    EXPECT_EQ(constants, listed);

    using N = services::SoundEffectNames;
    // Samples of how words are split. Digits have no single rule: Bounce01 becomes "bounce-01" and
    // Fail1 "fail-1", but F1 and L1 stay whole as "f1" and "l1". A value therefore cannot be
    // derived from the constant's spelling alone.
    EXPECT_EQ(N::Button, "button");
    EXPECT_EQ(N::BookBallBounce01, "book-ball-bounce-01");
    EXPECT_EQ(N::CarF1DriveLoop, "car-f1-drive-loop");
    EXPECT_EQ(N::ChaseFootL1, "chase-foot-l1");
    EXPECT_EQ(N::DownhillBallPemmobounce, "downhill-ball-pemmobounce");
    EXPECT_EQ(N::DownhillFail1, "downhill-fail-1");
    EXPECT_EQ(N::PwinHandsup, "pwin-handsup");
}

}  // namespace
