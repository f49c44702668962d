#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/MusicStream.h"
#include "services/SoundClip.h"

namespace services {

// Every sound of the game: one-shot effects by catalogue name on pooled sources, looping effects
// handed to their callers, one music track at a time, and the music and effects switches applied
// as levels of the mixer's "music" and "sfx" groups. One for the whole run, on an object
// "SoundManager" that survives scene changes.
//
// Music is streamed from its file: the track's stream lives while it plays or is paused, and is
// given back when the music stops (a later resume opens it again, from the start).
//
// Effect completions and the return of one-shot sources run on game time (delayed actions): they
// stand still while the game is paused, although the sound itself plays on.
class SoundManager : public platform::Component {
public:
    using Completion = std::function<void()>;

    static constexpr float kOnDecibels = 0.0f;
    static constexpr float kOffDecibels = -80.0f;

    // The manager, made on first use (also after the previous one was destroyed); it sets itself
    // up at once.
    static SoundManager& Instance();

    // The switches: stored in the preference store (saved at once) and applied to the mixer.
    bool EnableSFX() const;
    void SetEnableSFX(bool enable);
    bool EnableMusic() const;
    void SetEnableMusic(bool enable);

    // Plays the catalogue effect once at its volume; `completion` runs after the clip's length in
    // game time, whatever the pitch. A missing name logs an error and calls nothing.
    void PlaySFX(std::string_view soundName, float pitch = 1.0f, Completion completion = {});
    void PlaySFX(std::shared_ptr<const platform::AudioClip> clip, float volume, float pitch,
                 Completion completion);

    // A new looping source for the catalogue effect, not yet playing; null (with an error logged)
    // when the name is missing, so callers must cope with null. The caller starts, stops and
    // destroys it; it is paused and resumed with the music. `volume` -1 takes the entry's.
    platform::AudioSource* CreateLoopableSFX(std::string_view soundName, float volume = -1.0f,
                                             bool automaticallyManagePauses = true);

    // Makes the named track the music; the current track is not restarted.
    void PlayMusic(std::string_view name);
    void StopMusic();
    void PauseMusic();
    void ResumeMusic();
    void PauseSFX();
    void ResumeSFX();

    // State, for screens and tests. No music while none was asked for or after a stop.
    const platform::MusicStream* music() const { return music_.get(); }
    // Also while the music switch is off: the track is held where it is, silent, undecoded.
    bool isMusicPlaying() const { return music_ && (music_->isPlaying() || musicHeldOff_); }
    const SoundClip* currentMusicClip() const {
        return currentMusicClip_ ? &*currentMusicClip_ : nullptr;
    }
    bool isMusicStopped() const { return isMusicStopped_; }
    // Idle one-shot sources, the next one to be used first.
    std::vector<platform::AudioSource*> availableAudioSources() const;

protected:
    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    // The catalogue effect's clip (and its entry), or null with the missing-name error logged.
    std::shared_ptr<const platform::AudioClip> effect(std::string_view soundName,
                                                      const SoundClip*& entry);
    platform::AudioSource& GetAvailableAudioSource();
    std::optional<platform::AudioMixer::GroupId> firstGroup(std::string_view path) const;
    void applyLevel(std::string_view parameter, bool on);
    void giveBack(const platform::Ref<platform::AudioSource>& source);
    // Opens the current track again and plays it from the start.
    void startMusic();
    // Pauses the track while the music switch is off and goes on with it when it is back on.
    void followMusicSwitch();

    std::map<std::string, SoundClip, std::less<>> sfxClips;
    std::map<std::string, SoundClip, std::less<>> musicClips;
    std::deque<platform::Ref<platform::AudioSource>> availableAudioSources_;
    std::vector<platform::Ref<platform::AudioSource>> loopableSFX;
    std::vector<platform::Ref<platform::AudioSource>> pausedSFX;
    std::shared_ptr<platform::MusicStream> music_;
    std::optional<SoundClip> currentMusicClip_;
    std::shared_ptr<platform::AudioMixer> mixer;
    bool isMusicStopped_ = false;
    // The track is paused because the music switch is off (a stream decodes only while it plays).
    bool musicHeldOff_ = false;

    static platform::Ref<SoundManager> instance;
};

}  // namespace services
