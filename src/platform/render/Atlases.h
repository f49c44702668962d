#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/EngineModule.h"
#include "platform/Event.h"
#include "platform/WorkQueue.h"
#include "platform/render/SpriteAtlas.h"

namespace platform {

class Engine;

// Sprite atlases by name from the engine's asset root; atlases that share a texture page share
// one texture. An atlas lives as long as something holds it or one of its sprites: the scene's
// objects, the active scene's declared list (`SceneRegistry::declareAtlases`, held until the
// next scene starts building, and kept on when the next scene declares it too), a hold for the next
// scene (`holdForNextScene`), or the shell's shared list (`declareSharedAtlases`, kept for the
// run). Otherwise it is given back, and `find` decodes it again when asked.
//
// An atlas may be baked twice, the second time twice as fine ("<name>@2x", opted into per atlas
// by the build). Big screens, on which the 1280 × 800 layout shows more than a quarter bigger,
// load that bake so its outlines stay sharp; the rest, and every atlas baked once, load the
// ordinary one. The choice is made from the screen size at the first `find` (the window is open
// by then); decodes prefetched before that for another bake are given back.
//
// `prefetch` decodes an atlas away from the frame (a worker thread; without threads, one atlas
// at the end of each frame), so the screen that needs it later finds it ready; `find` takes a
// finished decode at once, waits for one under way, and runs one not yet started right there.
// So what a frame sees never depends on the worker's timing, only how long it waits does.
class Atlases : public EngineModule {
public:
    explicit Atlases(Engine& engine, WorkQueue::Mode mode = WorkQueue::defaultMode());
    ~Atlases() override;
    Atlases(const Atlases&) = delete;
    Atlases& operator=(const Atlases&) = delete;
    static Atlases& of(Engine& engine);

    // Null (with one warning) when there is no such atlas.
    std::shared_ptr<const SpriteAtlas> find(std::string_view name);
    // Starts decoding the atlas unless it is alive or on its way. The decode waits for `find`
    // until `scenes` more scenes have begun and while the last of them is on (1: the next
    // scene; 0: this one), then is given back if nothing took it up.
    void prefetch(std::string_view name, int scenes = 1);
    void prefetch(const std::vector<std::string>& names, int scenes = 1);
    // Whether `find` would return without decoding or waiting: alive, or decoded and kept.
    bool isReady(std::string_view name) const;
    // Prefetched and not yet taken up by `find` (waiting, decoding or decoded).
    bool isPrefetched(std::string_view name) const { return prefetched_.count(name) != 0; }
    std::size_t prefetchedCount() const { return prefetched_.size(); }
    // Atlases `find` has decoded itself, on the caller's frame, since the start.
    std::size_t decodesOnTheSpot() const { return decodesOnTheSpot_; }
    // Whether the atlas is loaded and alive.
    bool isLoaded(std::string_view name) const;
    // "<atlas>_<n>" style lookup through the atlas named before the last underscore.
    std::shared_ptr<const Sprite> sprite(std::string_view atlas, std::string_view spriteName);
    // Keeps the atlas until the next scene entered after this call has been built.
    void holdForNextScene(std::shared_ptr<const SpriteAtlas> atlas);
    // Atlases alive now, by name.
    std::vector<std::string> loadedNames() const;

    // The bake loaded where there are two: 1 or 2.
    int density() const { return density_; }
    // For atlases loaded from now on (tests, tools).
    void setDensity(int density) {
        density_ = density > 1 ? 2 : 1;
        densityChosen_ = true;
    }
    static int densityFor(int screenWidth, int screenHeight);

    // Without threads, the next waiting decode runs here.
    void endOfFrame() override;

    struct PageCache;
    struct Decode;

private:
    struct Prefetch {
        WorkQueue::Ticket ticket = 0;
        std::shared_ptr<Decode> decode;
        int scenesLeft = 1;
    };
    std::optional<std::filesystem::path> manifestOf(std::string_view name) const;
    void chooseDensity();
    void drop(Prefetch& prefetch);
    void sceneBuilding(const std::string& scene);
    // Finds and keeps every atlas `scene` declares.
    void holdDeclared(const std::string& scene);
    void sceneLoaded(const std::string& scene);

    Engine* engine_;
    ListenerId buildingListener_{};
    int density_ = 1;
    bool densityChosen_ = false;
    ListenerId sceneListener_{};
    std::map<std::string, std::weak_ptr<const SpriteAtlas>, std::less<>> atlases_;
    std::set<std::string, std::less<>> missing_;  // warned once
    std::shared_ptr<PageCache> pages_;
    std::map<std::string, Prefetch, std::less<>> prefetched_;
    std::size_t decodesOnTheSpot_ = 0;
    std::vector<std::shared_ptr<const SpriteAtlas>> shared_;
    std::vector<std::shared_ptr<const SpriteAtlas>> scene_;
    std::vector<std::shared_ptr<const SpriteAtlas>> nextScene_;
    // Last, so it stops (dropping waiting decodes, finishing a running one) before the rest goes.
    WorkQueue queue_;
};

}  // namespace platform
