#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/AssetRegistry.h"
#include "platform/Component.h"
#include "platform/EngineModule.h"
#include "platform/Event.h"
#include "platform/Input.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/RoutineScheduler.h"
#include "platform/SceneObject.h"
#include "platform/SceneRegistry.h"
#include "platform/Time.h"
#include "platform/Vec3.h"

namespace platform {

struct EngineConfig {
    int screenWidth = 1280;
    int screenHeight = 800;
    // Where progress and preferences are kept.
    std::filesystem::path dataDir;
    // Where the baked assets are (atlases/, sounds/, music/, videos/, data/, fonts/).
    std::filesystem::path assetDir;
    // The application's version, as shown to people ("0.1.0").
    std::string applicationVersion = "unknown";
};

// Where a new instance goes. Without a position it keeps its template's own placement.
struct InstantiateOptions {
    SceneObject* parent = nullptr;
    std::optional<Vec3> position;     // world position
    std::optional<Vec3> eulerAngles;  // world rotation
};

// The runtime: the objects of the active scene and of the survivors, the clock, input, routines,
// scene loading and the modules. One frame is one call to `step`; a frame driver calls it.
class Engine {
public:
    explicit Engine(EngineConfig config = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    // The engine of this run, for process-wide services that are not components.
    static Engine* current();

    // Runs one frame after `unscaledSeconds` of real time.
    void step(float unscaledSeconds);

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Input& input() { return input_; }
    RoutineScheduler& routines() { return routines_; }
    SceneRegistry& scenes() { return scenes_; }

    int screenWidth() const { return config_.screenWidth; }
    int screenHeight() const { return config_.screenHeight; }
    void setScreenSize(int width, int height);
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    const AssetRegistry& assets() const { return assets_; }
    const std::string& applicationVersion() const { return config_.applicationVersion; }

    // --- Objects -----------------------------------------------------------------------------

    // A new, active, empty object at the root or under `parent`.
    SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
    SceneObject& instantiate(const ObjectTemplate& objectTemplate,
                             const InstantiateOptions& options = {});
    // A copy of a scene object with its children and copyable components.
    SceneObject& instantiate(const SceneObject& original, const InstantiateOptions& options = {});

    // Destroys the object and its children at the end of this frame (or after `delaySeconds` of
    // game time). Destroying twice is harmless.
    void destroy(SceneObject& object, float delaySeconds = 0.0f);
    void destroy(Component& component);
    // Destroys now: handlers run and the object is gone when this returns.
    void destroyImmediate(SceneObject& object);
    void destroyImmediate(Component& component);

    // Keeps the object's root through scene changes.
    void keepAcrossScenes(SceneObject& object);

    std::size_t rootCount() const { return roots_.size(); }
    SceneObject& rootObject(std::size_t index) const { return *roots_.at(index); }
    // Visits every object depth first, roots in creation order.
    void forEachObject(const std::function<void(SceneObject&)>& visit,
                       bool includeInactive = false) const;

    // The first active object with this name.
    SceneObject* find(std::string_view name) const;
    SceneObject* findWithTag(std::string_view tag) const;
    std::vector<SceneObject*> findAllWithTag(std::string_view tag) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        forEachObject(
            [&found](SceneObject& o) {
                if (found == nullptr) {
                    found = o.getComponent<T>();
                }
            },
            includeInactive);
        return found;
    }

    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        forEachObject(
            [&found](SceneObject& o) {
                for (T* c : o.getComponents<T>()) {
                    found.push_back(c);
                }
            },
            includeInactive);
        return found;
    }

    // --- Scenes ------------------------------------------------------------------------------

    // Asks for a scene change at the end of this frame; until then the old scene stays.
    void loadScene(std::string_view name);
    // Loads at once; for start-up and tests, outside a frame.
    bool startScene(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }
    // Raised when the old scene's objects are gone and the new one is about to be built.
    Event<const std::string&>& onSceneBuilding() { return sceneBuilding_; }
    // Raised after a scene has been built and its objects created.
    Event<const std::string&>& onSceneLoaded() { return sceneLoaded_; }

    // --- Frames on a still screen -------------------------------------------------------------

    // Something will change by itself within `gameSeconds` of game time (an animation's next
    // picture): the loop must run a frame by then. Asked again in every frame it still holds.
    void wakeWithin(double gameSeconds);
    // Something changes in the next frame whatever the time scale (a tween, an animation).
    void wakeNextFrame() { wakeEveryFrame_ = true; }
    // Real seconds, from the end of the last frame, until something the engine knows of changes
    // by itself: a routine's timed wait, a delayed destruction, a `wakeWithin`. 0 when something
    // goes on every frame (a routine waiting for frames or a condition, a component yet to
    // start, a scene change); infinity when nothing is due.
    double secondsUntilDue() const;
    // Real time went by with no frame (the loop slept on a still screen): the clocks move on.
    void skipTime(double realSeconds) { time_.skip(realSeconds); }

    // --- Application -------------------------------------------------------------------------

    void notifyApplicationPause(bool paused);
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    template <class T, class... Args>
    T& addModule(Args&&... args) {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *module;
        modules_.push_back(std::move(module));
        return added;
    }
    template <class T>
    T* module() const {
        for (const auto& m : modules_) {
            if (auto* match = dynamic_cast<T*>(m.get())) {
                return match;
            }
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;

    using Handler = void (Component::*)();
    static bool runsBefore(const Ref<Component>& a, const Ref<Component>& b);

    // Lifecycle plumbing, called by SceneObject and Component.
    void componentAdded(Component& component);
    void objectActivationChanged(SceneObject& object, bool nowActive);
    void componentEnabledChanged(Component& component);
    void adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    std::unique_ptr<SceneObject> detachRoot(SceneObject& object);

    void activate(std::vector<Ref<Component>> components);
    void deactivate(const std::vector<Ref<Component>>& components);
    void deliverCreate(Component& component);
    void deliverEnable(Component& component);
    void deliverDisable(Component& component);
    void deliverDestroy(Component& component);
    void call(Component& component, Handler handler, const char* what);

    void beginBuild();
    void endBuild();
    SceneObject& newObject(std::string name, SceneObject* parent);
    void copyInto(const SceneObject& source, SceneObject& target);
    static void place(SceneObject& root, const InstantiateOptions& options);

    struct Doom;
    void markDoomed(SceneObject& object, Doom& doom, std::vector<Ref<Component>>& components);
    void spareTakenOut(Doom& doom);
    void dispose(SceneObject& object);
    void destroyRoots(bool keepSurvivors);
    static void keepLargeBlocksApart();
    static void giveFreedMemoryBack();

    void runStarts();
    void runTicks(Handler handler, const char* what);
    void sortLive();
    void processDestruction();
    void performSceneLoad(const std::string& name);

    EngineConfig config_;
    AssetRegistry assets_;
    Time time_;
    Input input_;
    RoutineScheduler routines_{time_};
    SceneRegistry scenes_;
    std::vector<std::unique_ptr<EngineModule>> modules_;

    std::vector<std::unique_ptr<SceneObject>> roots_;
    std::vector<Ref<Component>> live_;  // created components, sorted by order then creation
    bool liveUnsorted_ = false;
    std::vector<Ref<Component>> pendingStart_;
    std::uint64_t nextSequence_ = 1;

    int buildDepth_ = 0;
    std::vector<Ref<SceneObject>> built_;  // objects made by the running build

    struct DelayedDestroy {
        Ref<SceneObject> object;
        double dueTime = 0.0;
    };
    std::vector<Ref<SceneObject>> destroyQueue_;
    std::vector<Ref<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    double wakeTime_ = 0.0;  // game time of the earliest `wakeWithin` of the last frame
    bool wakeAsked_ = false;
    bool wakeEveryFrame_ = false;
    std::uint64_t hierarchyMoves_ = 0;  // objects made or moved, so destruction notices moves
    // While a scene is left (or the engine goes), taking an object out of a dying subtree
    // spares it only under a kept object (or never).
    enum class Teardown { None, Scene, Everything } teardown_ = Teardown::None;
    static constexpr int kTeardownPasses = 8;

    std::string activeScene_;
    std::optional<std::string> pendingScene_;
    Event<const std::string&> sceneBuilding_;
    Event<const std::string&> sceneLoaded_;
    bool quitRequested_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace platform
