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
}

AudioSystem::~AudioSystem() = default;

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
    return clips_.contains(key);
}

std::shared_ptr<const AudioClip> AudioSystem::clip(AssetKind kind, std::string_view name) {
    const std::string key = clipKey(kind, name);
    std::shared_ptr<const AudioClip> loaded;
    if (kind == AssetKind::Music) {
        if (const auto found = music_.find(key); found != music_.end()) {
            loaded = found->second.lock();
        }
    } else if (const auto found = clips_.find(key); found != clips_.end()) {
        return found->second;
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
        clips_.emplace(key, loaded);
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
