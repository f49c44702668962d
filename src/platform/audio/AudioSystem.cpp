#include "platform/audio/AudioSystem.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/audio/SdlAudioOutput.h"

namespace platform {

AudioSystem::AudioSystem(Engine& engine, Options options)
    : engine_(&engine), mixer_(std::make_shared<AudioMixer>()) {
    if (options.openDevice) {
        std::string error;
        output_ = SdlAudioOutput::open(mixer_, error);
        if (!output_) {
            Log::info("No sound device (" + error + "); playing silently");
        }
    }
    if (!output_) {
        SilentAudioOutput::Clock clock = options.clock;
        if (!clock) {
            Engine* e = &engine;
            clock = [e] { return e->time().unscaledTime(); };
        }
        output_ = std::make_unique<SilentAudioOutput>(mixer_, std::move(clock),
                                                      std::move(options.record));
    }
    buildingListener_ = engine.onSceneBuilding().addPersistentListener(
        [this](const std::string&) { sceneBuilding(); });
    loadedListener_ =
        engine.onSceneLoaded().addPersistentListener([this](const std::string&) { sceneLoaded(); });
}

AudioSystem::~AudioSystem() {
    engine_->onSceneBuilding().removeListener(buildingListener_);
    engine_->onSceneLoaded().removeListener(loadedListener_);
}

void AudioSystem::sceneBuilding() {
    ++sceneChanges_;
}

void AudioSystem::sceneLoaded() {
    // What the new scene asked for while it was built carries the new mark; the rest goes to
    // the weak table, alive only while a source or a component still holds it.
    for (auto it = clips_.begin(); it != clips_.end();) {
        if (it->second.scene != sceneChanges_) {
            lentEffects_[it->first] = it->second.clip;
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(lentEffects_, [](const auto& entry) { return entry.second.expired(); });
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
    if (kind == AssetKind::Music) {
        const auto found = music_.find(key);
        return found != music_.end() && !found->second.expired();
    }
    if (clips_.contains(key)) {
        return true;
    }
    const auto lent = lentEffects_.find(key);
    return lent != lentEffects_.end() && !lent->second.expired();
}

std::shared_ptr<const AudioClip> AudioSystem::clip(AssetKind kind, std::string_view name) {
    const std::string key = clipKey(kind, name);
    std::shared_ptr<const AudioClip> loaded;
    if (kind == AssetKind::Music) {
        if (const auto found = music_.find(key); found != music_.end()) {
            loaded = found->second.lock();
        }
    } else if (const auto found = clips_.find(key); found != clips_.end()) {
        found->second.scene = sceneChanges_;
        return found->second.clip;
    } else if (const auto lent = lentEffects_.find(key); lent != lentEffects_.end()) {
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
    if (kind != AssetKind::Music) {
        lentEffects_.erase(key);
        clips_[key] = KeptEffect{loaded, sceneChanges_};
        return loaded;
    }
    music_[key] = loaded;
    std::erase(keptMusic_, loaded);
    keptMusic_.push_front(loaded);
    if (keptMusic_.size() > kKeptMusic) {
        keptMusic_.pop_back();
    }
    std::erase_if(music_, [](const auto& entry) { return entry.second.expired(); });
    return loaded;
}

void AudioSystem::endOfFrame() {
    output_->update();
}

}  // namespace platform
