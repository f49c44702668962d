/*
 * Turns catalogue names into playing sound. On creation the manager loads the catalogue into one
 * map for effects and one for music, then sets the mixer levels from the stored switches. One-shot
 * effects borrow a source from a queue and a delayed action returns it, while looping effects get
 * a source of their own that is remembered for pausing. Music is a single stream, and two flags
 * tell why it may be silent: stopped, so that resuming reopens it, or held by the music switch.
 */
#include "services/SoundManager.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/AudioSystem.h"
#include "platform/system/PreferenceStore.h"
#include "services/GameSounds.h"
#include "services/PreferenceKeys.h"
#include "services/Timing.h"

namespace services {

using platform::AudioSource;
using platform::Ref;

// A Ref reads as null once its component is destroyed, which is how Instance() knows to build a
// new manager.
Ref<SoundManager> SoundManager::instance;

namespace {

// emplace leaves an existing entry alone, so with "tap" listed at volume 1 and again at 0.5,
// volume 1 stays. Effects and music fill separate maps, so one name may occur in both.
void fillCatalogue(const std::vector<SoundClip>& entries, std::string_view list,
                   std::map<std::string, SoundClip, std::less<>>& into) {
    for (const SoundClip& entry : entries) {
        if (!into.emplace(entry.name, entry).second) {
            platform::Log::error("GameSounds has the name \"" + entry.name + "\" twice in " +
                                 std::string(list) + "; the first entry is used");
        }
    }
}

}  // namespace

SoundManager& SoundManager::Instance() {
    if (SoundManager* existing = instance.get()) {
        return *existing;
    }
    platform::Engine* engine = platform::Engine::current();
    if (engine == nullptr) {
        throw std::logic_error("SoundManager needs a running engine");
    }
    platform::SceneObject& holder = engine->createObject("SoundManager");
    engine->keepAcrossScenes(holder);
    // Created at once (the object is active), so the manager is set up when this returns.
    SoundManager& manager = holder.addComponent<SoundManager>();
    instance = Ref<SoundManager>(manager);
    return manager;
}

// Registers itself first, so a manager added to an object without Instance() is also the one found
// later.
void SoundManager::onCreate() {
    instance = Ref<SoundManager>(*this);
    std::string error;
    if (const auto sounds = GameSounds::load(engine().assets(), error)) {
        fillCatalogue(sounds->soundEffects, "soundEffects", sfxClips);
        fillCatalogue(sounds->music, "music", musicClips);
    } else {
        // Without the catalogue every name is missing; each play then logs its own error.
        platform::Log::error("Cannot load GameSounds: " + error);
    }

    // The engine's mixer always exists, with the groups the game needs built in.
    mixer = platform::AudioSystem::of(engine()).sharedMixer();
    // Without a mixer, applyLevel does nothing and firstGroup finds no group, but sounds can still
    // be played.
    if (!mixer) {
        platform::Log::error("Cannot find audio mixer in Resources/AudioMixer");
        return;
    }
    if (firstGroup("sfx")) {
        applyLevel("sfx", EnableSFX());
    } else {
        platform::Log::error(
            "AudioMixer is missing sfx group. Please add sfx group to AudioMixer!");
    }
    if (!firstGroup("music")) {
        platform::Log::error(
            "AudioMixer is missing music group. Please add music group to AudioMixer!");
        return;
    }
    applyLevel("music", EnableMusic());
}

bool SoundManager::EnableSFX() const {
    // The default of 1 means the switch counts as on until a value has been stored.
    return platform::PreferenceStore::of(engine()).getInt(PreferenceKeys::EnableSFX, 1) > 0;
}

void SoundManager::SetEnableSFX(bool enable) {
    auto& store = platform::PreferenceStore::of(engine());
    store.setInt(PreferenceKeys::EnableSFX, enable ? 1 : 0);
    applyLevel("sfx", enable);
    store.save();
}

bool SoundManager::EnableMusic() const {
    return platform::PreferenceStore::of(engine()).getInt(PreferenceKeys::EnableMusic, 1) > 0;
}

void SoundManager::SetEnableMusic(bool enable) {
    auto& store = platform::PreferenceStore::of(engine());
    // Has to be stored before followMusicSwitch, which reads the switch back from the store.
    store.setInt(PreferenceKeys::EnableMusic, enable ? 1 : 0);
    applyLevel("music", enable);
    followMusicSwitch();
    store.save();
}

void SoundManager::followMusicSwitch() {
    if (!music_) {
        return;
    }
    if (!EnableMusic()) {
        // Only a playing track is marked as held, so one that PauseMusic had already paused does
        // not start when the switch is turned on.
        if (music_->isPlaying()) {
            music_->pause();
            musicHeldOff_ = true;
        }
    } else if (musicHeldOff_) {
        musicHeldOff_ = false;
        music_->resume();
    }
}

void SoundManager::applyLevel(std::string_view parameter, bool on) {
    if (mixer) {
        // 0 dB leaves the level unchanged; -80 dB scales the amplitude to 0.0001. Sources keep
        // running, so effect completions still come while effects are off.
        mixer->setFloat(parameter, on ? kOnDecibels : kOffDecibels);
    }
}

std::optional<platform::AudioMixer::GroupId> SoundManager::firstGroup(std::string_view path) const {
    if (!mixer) {
        return std::nullopt;
    }
    const auto groups = mixer->findMatchingGroups(path);
    if (groups.empty()) {
        return std::nullopt;
    }
    return groups.front();
}

AudioSource& SoundManager::GetAvailableAudioSource() {
    while (!availableAudioSources_.empty()) {
        AudioSource* source = availableAudioSources_.front().get();
        availableAudioSources_.pop_front();
        if (source != nullptr) {  // a source destroyed by someone else is simply forgotten
            source->setLoop(false);
            source->setPitch(1.0f);
            return *source;
        }
    }
    // Reached when no idle source is left, so the pool grows with overlap: three effects at once
    // need three sources, which later effects reuse.
    AudioSource& source = object().addComponent<AudioSource>();
    source.setLoop(false);
    source.setPitch(1.0f);
    return source;
}

std::vector<AudioSource*> SoundManager::availableAudioSources() const {
    std::vector<AudioSource*> sources;
    for (const auto& source : availableAudioSources_) {
        if (source) {
            sources.push_back(source.get());
        }
    }
    return sources;
}

void SoundManager::giveBack(const Ref<AudioSource>& source) {
    if (source) {
        availableAudioSources_.push_back(source);
    }
}

void SoundManager::PlaySFX(std::shared_ptr<const platform::AudioClip> clip, float volume,
                           float pitch, Completion completion) {
    AudioSource& source = GetAvailableAudioSource();
    if (const auto group = firstGroup("sfx")) {
        source.setOutputGroup(*group);
    }
    // Read before the clip is moved into the source, which leaves the pointer empty. The length
    // ignores pitch: a 2 s clip at pitch 2 is heard for 1 s but keeps its source for 2 s.
    const double length = clip ? clip->lengthSeconds() : 0.0;
    source.setClip(std::move(clip));
    source.setVolume(volume);
    source.setPitch(pitch);
    source.play();

    // The source stays reserved until the clip's nominal length has passed in game time.
    const Ref<SoundManager> self(*this);
    const Ref<AudioSource> reserved(source);
    Timing::Instance().CallAction(static_cast<float>(length),
                                  [self, reserved, done = std::move(completion)] {
                                      // The destructor returns the source after the completion has
                                      // run, even if it throws. A sound started inside the
                                      // completion therefore cannot take this source.
                                      struct GiveBack {
                                          const Ref<SoundManager>& manager;
                                          const Ref<AudioSource>& source;
                                          ~GiveBack() {
                                              if (SoundManager* m = manager.get()) {
                                                  m->giveBack(source);
                                              }
                                          }
                                      } giveBack{self, reserved};
                                      if (done) {
                                          done();
                                      }
                                  });
}

// Sets `entry` whenever it returns a clip, so callers may use it after checking the clip alone. An
// unknown name, an entry without an asset and an asset that gives no clip end in the same error.
std::shared_ptr<const platform::AudioClip> SoundManager::effect(std::string_view soundName,
                                                                const SoundClip*& entry) {
    const auto found = sfxClips.find(soundName);
    std::shared_ptr<const platform::AudioClip> clip;
    if (found != sfxClips.end() && !found->second.clip.empty()) {
        entry = &found->second;
        clip = platform::AudioSystem::of(engine()).clip(platform::AssetKind::Sound,
                                                        found->second.clip);
    }
    if (!clip) {
        platform::Log::error("Cannot find sound effect with name:" + std::string(soundName) +
                             " in Resources/GameSounds");
    }
    return clip;
}

void SoundManager::PlaySFX(std::string_view soundName, float pitch, Completion completion) {
    const SoundClip* entry = nullptr;
    std::shared_ptr<const platform::AudioClip> clip = effect(soundName, entry);
    if (!clip) {
        return;
    }
    PlaySFX(std::move(clip), entry->volume, pitch, std::move(completion));
}

AudioSource* SoundManager::CreateLoopableSFX(std::string_view soundName, float volume,
                                             bool /*automaticallyManagePauses*/) {
    const SoundClip* entry = nullptr;
    std::shared_ptr<const platform::AudioClip> clip = effect(soundName, entry);
    if (!clip) {
        return nullptr;
    }
    // Not taken from the pool, because the caller keeps this source and destroys it.
    AudioSource& source = object().addComponent<AudioSource>();
    if (const auto group = firstGroup("sfx")) {
        source.setOutputGroup(*group);
    }
    // Only exactly -1 selects the catalogue volume; 0 is a real volume and gives a silent loop.
    source.setVolume(volume == -1.0f ? entry->volume : volume);
    source.setClip(std::move(clip));
    source.setLoop(true);
    // Registered for pausing whatever the flag says: every caller wants it.
    loopableSFX.emplace_back(source);
    return &source;
}

void SoundManager::PlayMusic(std::string_view name) {
    if (currentMusicClip_ && currentMusicClip_->name == name) {
        return;
    }
    const auto entry = musicClips.find(name);
    std::shared_ptr<platform::MusicStream> track;
    if (entry != musicClips.end() && !entry->second.clip.empty()) {
        track = platform::AudioSystem::of(engine()).openMusic(entry->second.clip);
    }
    // Checked before any state changes, so a bad name leaves the current track playing.
    if (!track) {
        platform::Log::error("Cannot find music with name:" + std::string(name) +
                             " in Resources/GameSounds");
        return;
    }
    currentMusicClip_ = entry->second;
    // The old track fades out as it goes while the new one fades in.
    music_ = std::move(track);
    startMusic();
}

void SoundManager::startMusic() {
    if (!currentMusicClip_) {
        return;
    }
    // PlayMusic has already opened the stream; it is missing here after StopMusic released it.
    if (!music_) {
        music_ = platform::AudioSystem::of(engine()).openMusic(currentMusicClip_->clip);
    }
    isMusicStopped_ = false;
    if (!music_) {
        return;  // the file went away: logged, and the music stays silent
    }
    if (const auto group = firstGroup("music")) {
        music_->setGroup(*group);
    }
    music_->setVolume(currentMusicClip_->volume);
    music_->setLoop(true);
    music_->play();
    // Cleared before the switch is consulted: with music off, the track just started is paused at
    // once and marked as held, ready to go on when the switch returns.
    musicHeldOff_ = false;
    followMusicSwitch();
}

void SoundManager::StopMusic() {
    // True only when a stream exists, so the calls below need no null check of their own.
    if (isMusicPlaying()) {
        music_->stop();
        music_.reset();  // its decoding buffers go; a resume opens the track again
        isMusicStopped_ = true;
        musicHeldOff_ = false;
    }
}

void SoundManager::PauseMusic() {
    if (isMusicPlaying()) {
        music_->pause();
        PauseSFX();
    }
}

void SoundManager::ResumeMusic() {
    if (!isMusicStopped_) {
        // A track held by the switch stays paused here, while the looping effects still resume.
        if (music_ && !musicHeldOff_) {
            music_->resume();
        }
        ResumeSFX();
    } else {
        startMusic();
    }
}

void SoundManager::onDisable() {
    if (music_) {
        music_->stop();
    }
}

void SoundManager::onDestroy() {
    music_.reset();
}

void SoundManager::PauseSFX() {
    // Drops loops their callers have destroyed, so the loop below can use each reference
    // unchecked.
    std::erase_if(loopableSFX, [](const Ref<AudioSource>& s) { return !s; });
    for (const Ref<AudioSource>& loop : loopableSFX) {
        if (loop->isPlaying()) {
            loop->pause();
            // Only loops that were playing are noted, so ResumeSFX does not start one its caller
            // had left stopped.
            pausedSFX.push_back(loop);
        }
    }
}

void SoundManager::ResumeSFX() {
    for (const Ref<AudioSource>& loop : pausedSFX) {
        // A loop may have been destroyed while it was paused.
        if (AudioSource* source = loop.get()) {
            source->unpause();
        }
    }
    pausedSFX.clear();
}

}  // namespace services
