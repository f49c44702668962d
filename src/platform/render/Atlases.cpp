#include "platform/render/Atlases.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <optional>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

// Pages by path, shared by every atlas drawn from them; the worker's decodes use it too.
struct Atlases::PageCache {
    std::mutex mutex;
    std::map<std::string, std::weak_ptr<const Texture>, std::less<>> pages;
};

// One atlas's decode: what the worker hands back. Owned by the job as much as by `Atlases`, so
// either may go first.
struct Atlases::Decode {
    std::filesystem::path manifest;
    std::shared_ptr<const SpriteAtlas> atlas;
    std::string error;
};

namespace {

std::shared_ptr<const SpriteAtlas> decodeAtlas(const std::filesystem::path& manifest,
                                               std::string& error, Atlases::PageCache& cache) {
    return SpriteAtlas::load(
        manifest, error,
        [&cache](const std::filesystem::path& page,
                 std::string& pageError) -> std::shared_ptr<const Texture> {
            const std::string key = page.lexically_normal().string();
            {
                const std::lock_guard lock(cache.mutex);
                if (auto it = cache.pages.find(key); it != cache.pages.end()) {
                    if (auto alive = it->second.lock()) {
                        return alive;
                    }
                }
            }
            // Decoded outside the lock: two decodes of one page at once is rare and harmless
            // (the later one is shared from then on), a lock held over a decode is not.
            std::shared_ptr<const Texture> texture = Texture::load(page, pageError);
            if (texture) {
                const std::lock_guard lock(cache.mutex);
                std::erase_if(cache.pages,
                              [](const auto& entry) { return entry.second.expired(); });
                cache.pages[key] = texture;
            }
            return texture;
        });
}

}  // namespace

int Atlases::densityFor(int screenWidth, int screenHeight) {
    // How many times bigger than at 1280 × 800 the screen shows the layout, at the most.
    const float scale = std::max(static_cast<float>(screenWidth) / 1280.0f,
                                 static_cast<float>(screenHeight) / 800.0f);
    return scale > 1.25f ? 2 : 1;
}

Atlases::Atlases(Engine& engine, WorkQueue::Mode mode)
    : engine_(&engine),
      density_(densityFor(engine.screenWidth(), engine.screenHeight())),
      pages_(std::make_shared<PageCache>()),
      queue_(mode) {
    Texture::prepareDecoding();
    buildingListener_ = engine.onSceneBuilding().addPersistentListener(
        [this](const std::string& scene) { sceneBuilding(scene); });
    sceneListener_ = engine.onSceneLoaded().addPersistentListener(
        [this](const std::string& scene) { sceneLoaded(scene); });
}

Atlases::~Atlases() {
    engine_->onSceneBuilding().removeListener(buildingListener_);
    engine_->onSceneLoaded().removeListener(sceneListener_);
}

Atlases& Atlases::of(Engine& engine) {
    if (auto* existing = engine.module<Atlases>()) {
        return *existing;
    }
    return engine.addModule<Atlases>(engine);
}

std::optional<std::filesystem::path> Atlases::manifestOf(std::string_view name) const {
    std::optional<std::filesystem::path> path;
    if (density_ > 1) {
        path = engine_->assets().find(AssetKind::Atlas, std::string(name) + "@2x");
    }
    if (!path) {
        path = engine_->assets().find(AssetKind::Atlas, name);
    }
    return path;
}

void Atlases::chooseDensity() {
    if (densityChosen_) {
        return;
    }
    densityChosen_ = true;
    const int density = densityFor(engine_->screenWidth(), engine_->screenHeight());
    if (density != density_) {
        density_ = density;
        for (auto& [name, prefetch] : prefetched_) {
            drop(prefetch);
        }
        prefetched_.clear();
    }
}

void Atlases::drop(Prefetch& prefetch) {
    // One being decoded is waited for, so its page goes now whatever the worker's timing.
    queue_.cancel(prefetch.ticket);
    queue_.finish(prefetch.ticket);
}

std::shared_ptr<const SpriteAtlas> Atlases::find(std::string_view name) {
    chooseDensity();
    if (auto it = atlases_.find(name); it != atlases_.end()) {
        if (auto alive = it->second.lock()) {
            return alive;
        }
    }
    if (missing_.count(name) != 0) {
        return nullptr;
    }
    std::shared_ptr<const SpriteAtlas> atlas;
    std::string error;
    if (const auto prefetched = prefetched_.find(name); prefetched != prefetched_.end()) {
        queue_.finish(prefetched->second.ticket);
        const std::shared_ptr<Decode> decode = prefetched->second.decode;
        prefetched_.erase(prefetched);
        atlas = decode->atlas;
        error = decode->error;
    } else if (const auto path = manifestOf(name)) {
        atlas = decodeAtlas(*path, error, *pages_);
        ++decodesOnTheSpot_;
    } else {
        error = "No sprite atlas named \"" + std::string(name) + "\"";
    }
    if (!atlas) {
        // A missing atlas is remembered, so it warns once.
        Log::warning(error);
        missing_.emplace(name);
        return nullptr;
    }
    atlases_[std::string(name)] = atlas;
    if (engine_->scenes().isSharedAtlas(name)) {
        shared_.push_back(atlas);
    }
    // Forget the names of atlases given back, so the table stays as small as what is alive.
    std::erase_if(atlases_, [](const auto& entry) { return entry.second.expired(); });
    return atlas;
}

void Atlases::prefetch(std::string_view name, int scenes) {
    if (const auto kept = prefetched_.find(name); kept != prefetched_.end()) {
        kept->second.scenesLeft = std::max(kept->second.scenesLeft, scenes);
        return;
    }
    if (isLoaded(name) || missing_.count(name) != 0) {
        return;
    }
    const auto path = manifestOf(name);
    if (!path) {
        return;  // `find` says so when it is asked for
    }
    auto decode = std::make_shared<Decode>();
    decode->manifest = *path;
    const WorkQueue::Ticket ticket = queue_.submit([decode, cache = pages_] {
        decode->atlas = decodeAtlas(decode->manifest, decode->error, *cache);
    });
    prefetched_.emplace(std::string(name), Prefetch{ticket, std::move(decode), scenes});
}

void Atlases::prefetch(const std::vector<std::string>& names, int scenes) {
    for (const std::string& name : names) {
        prefetch(name, scenes);
    }
}

bool Atlases::isReady(std::string_view name) const {
    const auto kept = prefetched_.find(name);
    return kept != prefetched_.end() ? queue_.isDone(kept->second.ticket) : isLoaded(name);
}

void Atlases::endOfFrame() {
    queue_.runOne();
}

bool Atlases::isLoaded(std::string_view name) const {
    const auto it = atlases_.find(name);
    return it != atlases_.end() && !it->second.expired();
}

std::shared_ptr<const Sprite> Atlases::sprite(std::string_view atlas, std::string_view spriteName) {
    const auto found = find(atlas);
    return found ? found->sprite(spriteName) : nullptr;
}

void Atlases::holdForNextScene(std::shared_ptr<const SpriteAtlas> atlas) {
    if (atlas) {
        nextScene_.push_back(std::move(atlas));
    }
}

std::vector<std::string> Atlases::loadedNames() const {
    std::vector<std::string> names;
    for (const auto& [name, atlas] : atlases_) {
        if (!atlas.expired()) {
            names.push_back(name);
        }
    }
    return names;
}

void Atlases::sceneBuilding(const std::string& scene) {
    // Decodes made for a screen that has come and gone without taking them are given back.
    for (auto it = prefetched_.begin(); it != prefetched_.end();) {
        if (--it->second.scenesLeft < 0) {
            drop(it->second);
            it = prefetched_.erase(it);
        } else {
            ++it;
        }
    }
    // The old scene's objects are gone: let go of its declared atlases before the new scene
    // decodes its own, so two scenes' art is never alive together, but keep the ones the new
    // scene declares too. Compared by what each name found, since a name may load a finer bake.
    std::vector<const SpriteAtlas*> next;
    for (const std::string& name : engine_->scenes().declaredAtlases(scene)) {
        if (const auto it = atlases_.find(name); it != atlases_.end()) {
            if (const auto alive = it->second.lock()) {
                next.push_back(alive.get());
            }
        }
    }
    std::erase_if(scene_, [&next](const std::shared_ptr<const SpriteAtlas>& atlas) {
        return std::find(next.begin(), next.end(), atlas.get()) == next.end();
    });
    // Held through the build: a builder that copies a picture out and lets its sprite go would
    // otherwise give the atlas back, and the next picture of it would decode it all again.
    holdDeclared(scene);
}

void Atlases::holdDeclared(const std::string& scene) {
    for (const std::string& name : engine_->scenes().declaredAtlases(scene)) {
        if (auto atlas = find(name);
            atlas && std::find(scene_.begin(), scene_.end(), atlas) == scene_.end()) {
            scene_.push_back(std::move(atlas));
        }
    }
}

void Atlases::sceneLoaded(const std::string& scene) {
    // The new scene is built: what it declares is held while it is on, and what was held for
    // the one before (or for its arrival) goes unless the new scene's objects took it up.
    holdDeclared(scene);
    nextScene_.clear();
}

}  // namespace platform
