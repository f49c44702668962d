/*
 * Ties the mixer, its output, the decoded clips and the music feeder to the engine. Construction
 * always sets up a silent output, which feeds the music before its blocks; a device, opened at
 * once or in the background, replaces it through `takeOver`, and from then on the feeder has a
 * thread of its own. Clips move between a table that owns them and a weak one as scenes change.
 * The end of each frame takes over a device that has finished opening, updates the output and logs
 * the music errors.
 */
#include "platform/audio/AudioSystem.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/SdlAudioOutput.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine, Options options)
    : engine_(&engine), mixer_(std::make_shared<AudioMixer>()), openDevice_(options.device) {
    if (!openDevice_) {
        openDevice_ = [](std::shared_ptr<AudioMixer> mixer, std::string& error) {
            return std::unique_ptr<AudioOutput>(SdlAudioOutput::open(std::move(mixer), error));
        };
    }
    SilentAudioOutput::Clock clock = options.clock;
    if (!clock) {
        Engine* e = &engine;
        clock = [e] { return e->time().unscaledTime(); };
    }
    auto silent =
        std::make_unique<SilentAudioOutput>(mixer_, std::move(clock), std::move(options.record));
    // The hook runs before the silent output mixes, so the music queues are topped up first; it
    // goes away with that output when a device takes over.
    silent->setBeforeBlock([this] { feeder_.feed(); });
    output_ = std::move(silent);
    if (options.openDevice) {
        std::string error;
        if (auto device = openDevice_(mixer_, error)) {
            takeOver(std::move(device));
        } else {
            Log::info("No sound device (" + error + "); playing silently");
        }
    }
    // Both listeners capture `this`, so the destructor has to remove them.
    buildingListener_ = engine.onSceneBuilding().addPersistentListener(
        [this](const std::string&) { sceneBuilding(); });
    loadedListener_ =
        engine.onSceneLoaded().addPersistentListener([this](const std::string&) { sceneLoaded(); });
}

AudioSystem::~AudioSystem() {
    engine_->onSceneBuilding().removeListener(buildingListener_);
    engine_->onSceneLoaded().removeListener(loadedListener_);
}

void AudioSystem::openDeviceInBackground() {
    if (deviceAsked_ || output_->audible()) {
        return;
    }
    deviceAsked_ = true;
    // The function and the mixer pointer are copied into the closure, so the opening thread reads
    // no member of this object.
    opener_ = std::make_unique<DeviceOpener>(
        [open = openDevice_, mixer = mixer_](std::string& error) { return open(mixer, error); });
}

void AudioSystem::settleDevice() {
    if (opener_) {
        opener_->wait();
        // After the wait the opener is done, so this call is sure to settle it one way or the
        // other.
        takeDeviceIfOpened();
    }
}

void AudioSystem::takeOver(std::unique_ptr<AudioOutput> device) {
    // The mixer keeps every voice where it was: the device plays on from there.
    output_ = std::move(device);
    // Started only after the assignment has destroyed the old output, so two outputs never pull
    // from the mixer together.
    output_->start();
    feeder_.startThread();
}

void AudioSystem::sceneBuilding() {
    // Raised before the scene is built, so the clips it asks for are stamped with the new number
    // and survive the sweep in `sceneLoaded`.
    ++sceneChanges_;
}

void AudioSystem::sceneLoaded() {
    // What the new scene asked for while it was built carries the new mark; the rest goes to
    // the weak table, alive only while a source or a component still holds it.
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.scene != sceneChanges_) {
            // The weak reference is taken before the erase drops the owning one; the other way
            // round there would be nothing left to refer to.
            lentClips_[it->first] = it->second.clip;
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(lentClips_, [](const auto& entry) { return entry.second.expired(); });
    // A track prepared at change 3 is kept at change 4 (4 is not above 4) and given back at change
    // 5 if nobody took it.
    if (prepared_.stream && sceneChanges_ > prepared_.scene + 1) {
        prepared_ = {};
    }
}

AudioSystem& AudioSystem::of(Engine& engine) {
    if (AudioSystem* existing = engine.module<AudioSystem>()) {
        return *existing;
    }
    return install(engine, {});
}

AudioSystem& AudioSystem::install(Engine& engine, Options options) {
    if (AudioSystem* existing = engine.module<AudioSystem>()) {
        Log::warning("The audio system was already running; keeping it");
        return *existing;
    }
    return engine.addModule<AudioSystem>(engine, std::move(options));
}

namespace {

std::string clipKey(AssetKind kind, std::string_view name) {
    return std::string(AssetRegistry::folder(kind)) + "/" + std::string(name);
}

}  // namespace

bool AudioSystem::isLoaded(AssetKind kind, std::string_view name) const {
    const std::string key = clipKey(kind, name);
    if (clips_.contains(key)) {
        return true;
    }
    const auto lent = lentClips_.find(key);
    return lent != lentClips_.end() && !lent->second.expired();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(AssetKind kind, std::string_view name) {
    const std::string key = clipKey(kind, name);
    std::shared_ptr<const AudioClip> loaded;
    if (const auto found = clips_.find(key); found != clips_.end()) {
        // Being asked for again renews the mark, which keeps the clip through the next sweep.
        found->second.scene = sceneChanges_;
        return found->second.clip;
    }
    if (const auto lent = lentClips_.find(key); lent != lentClips_.end()) {
        // Gives null when the last holder has let go since; the clip is then decoded again from
        // its file.
        loaded = lent->second.lock();
    }
    if (!loaded) {
        const auto path = engine_->assets().find(kind, name);
        if (!path) {
            Log::error("Cannot find the sound asset \"" + key + "\"");
            return nullptr;
        }
        std::string error;
        loaded = AudioClip::load(*path, error);
        if (!loaded) {
            Log::error("Cannot decode the sound \"" + path->string() + "\": " + error);
            return nullptr;
        }
    }
    // The clip is owned again, so a key is never in both tables.
    lentClips_.erase(key);
    clips_[key] = KeptClip{loaded, sceneChanges_};
    return loaded;
}

std::shared_ptr<MusicStream> AudioSystem::openStream(std::string_view name) {
    const auto path = engine_->assets().find(AssetKind::Music, name);
    if (!path) {
        Log::error("Cannot find the sound asset \"" + clipKey(AssetKind::Music, name) + "\"");
        return nullptr;
    }
    std::string error;
    auto stream = MusicStream::open(mixer_, *path, error);
    if (!stream) {
        Log::error("Cannot decode the music \"" + path->string() + "\": " + error);
        return nullptr;
    }
    feeder_.add(stream);
    return stream;
}

std::shared_ptr<MusicStream> AudioSystem::openMusic(std::string_view name) {
    if (prepared_.stream && prepared_.name == name) {
        // Empties the slot as it hands the stream over, so a second call for the same name opens a
        // separate stream.
        return std::exchange(prepared_, {}).stream;
    }
    return openStream(name);
}

void AudioSystem::prepareMusic(std::string_view name) {
    if (prepared_.stream && prepared_.name == name) {
        return;
    }
    // Replaces whatever was prepared before. If opening fails the stream is null, so the name does
    // not count as prepared and `openMusic` tries the file again.
    prepared_ = {std::string(name), openStream(name), sceneChanges_};
}

bool AudioSystem::isPrepared(std::string_view name) const {
    return prepared_.stream && prepared_.name == name;
}

void AudioSystem::takeDeviceIfOpened() {
    // `take` waits for the thread, so asking `done` first keeps the frame from stalling on a slow
    // opening.
    if (opener_ && opener_->done()) {
        std::string error;
        if (auto device = opener_->take(error)) {
            Log::info("Sound device open: " + device->description());
            takeOver(std::move(device));
        } else {
            Log::info("No sound device (" + error + "); playing silently");
        }
        opener_.reset();
    }
}

void AudioSystem::endOfFrame() {
    // Done before the update, so a device that takes over in this frame is the output that gets
    // updated.
    takeDeviceIfOpened();
    output_->update();
    for (const std::string& error : feeder_.takeErrors()) {
        Log::error("Cannot decode the music " + error + "; it falls silent");
    }
}

}  // namespace platform
