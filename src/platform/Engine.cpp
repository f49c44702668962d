#include "platform/Engine.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <exception>

#include "platform/Log.h"

namespace platform {
namespace {

Engine* currentEngine = nullptr;

}  // namespace

bool Engine::runsBefore(const Ref<Component>& a, const Ref<Component>& b) {
    const int oa = a->executionOrder();
    const int ob = b->executionOrder();
    if (oa != ob) {
        return oa < ob;
    }
    return a->sequence_ < b->sequence_;
}

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), assets_(config_.assetDir), previous_(currentEngine) {
    currentEngine = this;
    keepLargeBlocksApart();
}

Engine::~Engine() {
    destroyRoots(false);
    roots_.clear();
    modules_.clear();
    currentEngine = previous_;
}

Engine* Engine::current() {
    return currentEngine;
}

void Engine::setScreenSize(int width, int height) {
    config_.screenWidth = std::max(width, 1);
    config_.screenHeight = std::max(height, 1);
}

// --- Frame -------------------------------------------------------------------------------------

void Engine::step(float unscaledSeconds) {
    time_.beginFrame(unscaledSeconds);
    wakeAsked_ = false;
    wakeEveryFrame_ = false;
    input_.beginFrame();
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        modules_[m]->afterInput();
    }
    runStarts();

    const int physicsSteps = time_.takePhysicsSteps();
    for (int i = 0; i < physicsSteps; ++i) {
        time_.setInPhysicsStep(true);
        runTicks(&Component::onPhysicsTick, "physics tick");
        for (std::size_t m = 0; m < modules_.size(); ++m) {
            modules_[m]->physicsStep(time_.fixedDeltaTime());
        }
        time_.setInPhysicsStep(false);
    }

    runTicks(&Component::onTick, "tick");
    routines_.resumeFrameWaits();
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        modules_[m]->afterTick(time_.deltaTime());
    }
    runTicks(&Component::onLateTick, "late tick");
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        modules_[m]->render();
    }

    routines_.resumeEndOfFrame();
    for (std::size_t m = 0; m < modules_.size(); ++m) {
        modules_[m]->endOfFrame();
    }
    processDestruction();
    if (pendingScene_) {
        const std::string name = *pendingScene_;
        pendingScene_.reset();
        performSceneLoad(name);
    }
}

void Engine::runStarts() {
    if (pendingStart_.empty()) {
        return;
    }
    std::vector<Ref<Component>> due = std::move(pendingStart_);
    pendingStart_.clear();
    std::erase_if(due, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(due.begin(), due.end(), runsBefore);
    for (const auto& ref : due) {
        Component* c = ref.get();
        // One that was disabled meanwhile starts when it is next enabled.
        if (c != nullptr && c->enableDelivered_ && !c->started_) {
            c->started_ = true;
            call(*c, &Component::onStart, "first frame");
        }
    }
}

void Engine::runTicks(Handler handler, const char* what) {
    if (liveUnsorted_) {
        sortLive();
    }
    // Components created during this pass are appended and wait for their first frame.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = live_[i].get();
        if (c != nullptr && c->started_ && c->enableDelivered_) {
            call(*c, handler, what);
        }
    }
}

void Engine::sortLive() {
    std::erase_if(live_, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(live_.begin(), live_.end(), runsBefore);
    liveUnsorted_ = false;
}

void Engine::call(Component& component, Handler handler, const char* what) {
    // A failing handler is reported and play goes on.
    try {
        (component.*handler)();
    } catch (const std::exception& e) {
        Log::error(std::string("Failure in ") + what + " of \"" + component.name() +
                   "\": " + e.what());
    } catch (...) {
        Log::error(std::string("Failure in ") + what + " of \"" + component.name() + "\"");
    }
}

// --- Lifecycle ---------------------------------------------------------------------------------

void Engine::componentAdded(Component& component) {
    SceneObject& owner = component.object();
    if (!owner.pendingActivation_ && owner.activeInHierarchy()) {
        activate({Ref<Component>(component)});
    }
}

void Engine::componentEnabledChanged(Component& component) {
    SceneObject& owner = component.object();
    if (owner.pendingActivation_ || !owner.activeInHierarchy()) {
        return;
    }
    if (component.enabled_) {
        activate({Ref<Component>(component)});
    } else {
        deliverDisable(component);
    }
}

void Engine::objectActivationChanged(SceneObject& object, bool nowActive) {
    if (object.pendingActivation_) {
        return;
    }
    // Only the part of the subtree whose own flags are on changes state.
    std::vector<Ref<Component>> affected;
    std::function<void(SceneObject&)> collect = [&](SceneObject& o) {
        if (o.pendingActivation_ || !o.activeSelf_) {
            return;
        }
        for (const auto& c : o.components_) {
            affected.emplace_back(*c);
        }
        for (const auto& child : o.children_) {
            collect(*child);
        }
    };
    if (nowActive) {
        collect(object);
        activate(std::move(affected));
    } else {
        // The object's own flag may be off already; walk it regardless.
        for (const auto& c : object.components_) {
            affected.emplace_back(*c);
        }
        for (const auto& child : object.children_) {
            collect(*child);
        }
        deactivate(affected);
    }
}

void Engine::activate(std::vector<Ref<Component>> components) {
    std::erase_if(components, [](const Ref<Component>& c) { return !c; });
    std::stable_sort(components.begin(), components.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                         return a->executionOrder() < b->executionOrder();
                     });
    for (const auto& ref : components) {
        Component* c = ref.get();
        if (c != nullptr && !c->created_ && !c->destroyDelivered_ &&
            c->object().activeInHierarchy()) {
            deliverCreate(*c);
        }
    }
    for (const auto& ref : components) {
        Component* c = ref.get();
        if (c != nullptr && c->created_ && c->enabled_ && !c->enableDelivered_ &&
            !c->destroyDelivered_ && c->object().activeInHierarchy()) {
            deliverEnable(*c);
        }
    }
}

void Engine::deactivate(const std::vector<Ref<Component>>& components) {
    for (const auto& ref : components) {
        if (Component* c = ref.get()) {
            deliverDisable(*c);
        }
    }
}

void Engine::deliverCreate(Component& component) {
    component.created_ = true;
    component.sequence_ = nextSequence_++;
    live_.emplace_back(component);
    liveUnsorted_ = true;
    call(component, &Component::onCreate, "creation");
}

void Engine::deliverEnable(Component& component) {
    component.enableDelivered_ = true;
    if (!component.started_) {
        pendingStart_.emplace_back(component);
    }
    call(component, &Component::onEnable, "enable");
}

void Engine::deliverDisable(Component& component) {
    if (!component.enableDelivered_) {
        return;
    }
    component.enableDelivered_ = false;
    const Ref<Component> alive(component);
    call(component, &Component::onDisable, "disable");
    if (alive) {
        routines_.stopAllOwnedBy(component);
    }
}

void Engine::deliverDestroy(Component& component) {
    if (component.destroyDelivered_) {
        return;
    }
    const Ref<Component> alive(component);
    deliverDisable(component);
    if (!alive) {
        return;
    }
    component.destroyDelivered_ = true;
    if (component.created_) {
        call(component, &Component::onDestroy, "destruction");
    }
    if (alive) {
        routines_.stopAllOwnedBy(component);
    }
}

// --- Objects -----------------------------------------------------------------------------------

void Engine::beginBuild() {
    ++buildDepth_;
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) {
        return;
    }
    std::vector<Ref<SceneObject>> objects = std::move(built_);
    built_.clear();
    std::vector<Ref<Component>> components;
    for (const auto& ref : objects) {
        if (SceneObject* o = ref.get()) {
            o->pendingActivation_ = false;
            for (const auto& c : o->components_) {
                components.emplace_back(*c);
            }
        }
    }
    activate(std::move(components));
}

SceneObject& Engine::newObject(std::string name, SceneObject* parent) {
    auto object = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& created = *object;
    if (buildDepth_ > 0) {
        created.pendingActivation_ = true;
        built_.emplace_back(created);
    }
    adopt(std::move(object), parent);
    return created;
}

void Engine::adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    ++hierarchyMoves_;
    object->parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(std::move(object));
    } else {
        roots_.push_back(std::move(object));
    }
}

std::unique_ptr<SceneObject> Engine::detachRoot(SceneObject& object) {
    const auto it = std::find_if(roots_.begin(), roots_.end(),
                                 [&object](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

SceneObject& Engine::createObject(std::string name, SceneObject* parent) {
    return newObject(std::move(name), parent);
}

void Engine::place(SceneObject& root, const InstantiateOptions& options) {
    if (options.position) {
        root.transform().setPosition(*options.position);
    }
    if (options.eulerAngles) {
        root.transform().setEulerAngles(*options.eulerAngles);
    }
}

SceneObject& Engine::instantiate(const ObjectTemplate& objectTemplate,
                                 const InstantiateOptions& options) {
    beginBuild();
    SceneObject& root = newObject(objectTemplate.name() + "(Clone)", options.parent);
    try {
        objectTemplate.build(root);
    } catch (const std::exception& e) {
        Log::error("Failure building \"" + objectTemplate.name() + "\": " + e.what());
    }
    place(root, options);
    endBuild();
    return root;
}

SceneObject& Engine::instantiate(const SceneObject& original, const InstantiateOptions& options) {
    beginBuild();
    SceneObject& root = newObject(original.name() + "(Clone)", options.parent);
    copyInto(original, root);
    if (options.parent == nullptr && original.parent() != nullptr) {
        // A copy at the root appears where the original is.
        root.transform().setPosition(original.transform().position());
        root.transform().setRotation(original.transform().rotation());
        root.transform().setLocalScale(original.transform().lossyScale());
    }
    place(root, options);
    endBuild();
    return root;
}

void Engine::copyInto(const SceneObject& source, SceneObject& target) {
    target.tag_ = source.tag_;
    target.layer_ = source.layer_;
    target.activeSelf_ = source.activeSelf_;
    target.transform_.setLocalPosition(source.transform_.localPosition());
    target.transform_.setLocalEulerAngles(source.transform_.localEulerAngles());
    target.transform_.setLocalScale(source.transform_.localScale());
    for (const auto& c : source.components_) {
        if (std::unique_ptr<Component> copy = c->clone()) {
            target.attach(std::move(copy));
        } else {
            Log::warning("A component of \"" + source.name_ +
                         "\" cannot be copied; the copy has none");
        }
    }
    // Counted first: the copy may be going under the original itself.
    const std::size_t childCount = source.children_.size();
    for (std::size_t i = 0; i < childCount; ++i) {
        const SceneObject& child = *source.children_[i];
        copyInto(child, newObject(child.name_, &target));
    }
}

void Engine::destroy(SceneObject& object, float delaySeconds) {
    if (delaySeconds > 0.0f) {
        delayedDestroys_.push_back({Ref<SceneObject>(object), time_.time() + delaySeconds});
        return;
    }
    // One already going with an ancestor is queued too: should a handler take it out of that
    // subtree, it still goes, at the end of the frame.
    if (object.pendingDestroy_) {
        return;
    }
    object.pendingDestroy_ = true;
    destroyQueue_.emplace_back(object);
}

void Engine::destroy(Component& component) {
    if (component.pendingDestroy_ || component.destroyDelivered_) {
        return;
    }
    component.pendingDestroy_ = true;
    componentDestroyQueue_.emplace_back(component);
}

// Handlers of a dying subtree may move objects. The subtree is what it holds when its handlers
// are done: an object taken out of it while nothing in it has been destroyed yet is spared
// whole (what heard onDisable hears onEnable again where it is now active); one taken out after
// something in it was destroyed dies whole where it now is; objects put under the subtree die
// with it. Leaving a scene, only a move under an object kept across scenes spares.
struct Engine::Doom {
    Ref<SceneObject> root;
    std::vector<Ref<SceneObject>> objects;  // depth first, as marked
    std::uint64_t movesSeen = 0;

    bool holds(const SceneObject& o) const {
        const SceneObject* top = root.get();
        return top != nullptr && (&o == top || o.isChildOf(*top));
    }
};

void Engine::destroyImmediate(SceneObject& object) {
    if (object.destroying_) {
        destroy(object);  // it goes with its ancestor, or at the end of the frame if taken out
        return;
    }
    Doom doom{Ref<SceneObject>(object), {}, hierarchyMoves_};
    std::vector<Ref<Component>> components;
    markDoomed(object, doom, components);
    // Bounded, in case handlers keep making objects under what is dying.
    for (int pass = 0; pass < kTeardownPasses && !components.empty(); ++pass) {
        for (const auto& ref : components) {
            spareTakenOut(doom);
            if (Component* c = ref.get(); c != nullptr && c->object().destroying_) {
                deliverDisable(*c);
            }
        }
        for (const auto& ref : components) {
            spareTakenOut(doom);
            if (Component* c = ref.get(); c != nullptr && c->object().destroying_) {
                deliverDestroy(*c);
            }
        }
        // Objects the handlers put under what is dying go through the same handlers.
        components.clear();
        const std::vector<Ref<SceneObject>> doomed = doom.objects;
        for (const auto& ref : doomed) {
            SceneObject* o = ref.get();
            if (o == nullptr || !o->destroying_) {
                continue;
            }
            for (const auto& child : o->children_) {
                if (!child->destroying_) {
                    markDoomed(*child, doom, components);
                }
            }
        }
    }
    spareTakenOut(doom);  // taken out by the last handler
    // What was taken out but dies is freed where it is now, then the subtree itself.
    for (const auto& ref : doom.objects) {
        SceneObject* o = ref.get();
        if (o != nullptr && o->destroying_ && !doom.holds(*o) &&
            (o->parent_ == nullptr || !o->parent_->destroying_)) {
            dispose(*o);
        }
    }
    if (SceneObject* root = doom.root.get()) {
        dispose(*root);
    }
}

void Engine::markDoomed(SceneObject& object, Doom& doom, std::vector<Ref<Component>>& components) {
    object.destroying_ = true;
    doom.objects.emplace_back(object);
    for (const auto& c : object.components_) {
        components.emplace_back(*c);
    }
    for (const auto& child : object.children_) {
        markDoomed(*child, doom, components);
    }
}

void Engine::spareTakenOut(Doom& doom) {
    if (doom.movesSeen == hierarchyMoves_) {
        return;
    }
    doom.movesSeen = hierarchyMoves_;
    for (const auto& ref : doom.objects) {
        SceneObject* o = ref.get();
        // Only the top of a piece taken out decides; what is under it shares its fate.
        if (o == nullptr || !o->destroying_ || doom.holds(*o) ||
            (o->parent_ != nullptr && o->parent_->destroying_)) {
            continue;
        }
        if (teardown_ == Teardown::Everything ||
            (teardown_ == Teardown::Scene && !o->root().survivesSceneChange_)) {
            continue;
        }
        bool touched = false;
        std::vector<Ref<Component>> components;
        std::function<void(SceneObject&)> walk = [&](SceneObject& s) {
            for (const auto& c : s.components_) {
                touched = touched || c->destroyDelivered_;
                components.emplace_back(*c);
            }
            for (const auto& child : s.children_) {
                walk(*child);
            }
        };
        walk(*o);
        if (touched) {
            continue;
        }
        std::function<void(SceneObject&)> unmark = [&](SceneObject& s) {
            s.destroying_ = false;
            for (const auto& child : s.children_) {
                unmark(*child);
            }
        };
        unmark(*o);
        activate(std::move(components));
    }
}

void Engine::dispose(SceneObject& object) {
    SceneObject* parent = object.parent_;
    std::unique_ptr<SceneObject> owned =
        parent != nullptr ? parent->detachChild(object) : detachRoot(object);
    owned.reset();
}

void Engine::destroyImmediate(Component& component) {
    if (component.destroyDelivered_ && component.object().destroying_) {
        return;  // its object is on the way out and frees it
    }
    const Ref<Component> self(component);
    deliverDestroy(component);
    if (!self) {
        return;
    }
    std::unique_ptr<Component> owned = component.object().detachComponent(component);
    owned.reset();
}

void Engine::wakeWithin(double gameSeconds) {
    const double at = time_.time() + std::max(gameSeconds, 0.0);
    wakeTime_ = wakeAsked_ ? std::min(wakeTime_, at) : at;
    wakeAsked_ = true;
}

double Engine::secondsUntilDue() const {
    if (wakeEveryFrame_ || !pendingStart_.empty() || pendingScene_ || !destroyQueue_.empty() ||
        !componentDestroyQueue_.empty()) {
        return 0.0;
    }
    double due = routines_.secondsUntilDue();
    const double scale = time_.timeScale();
    // Game-time dues never come while the game is paused.
    if (scale > 0.0) {
        const auto fromNow = [this, scale](double gameTime) {
            return (gameTime - time_.time()) / scale;
        };
        if (wakeAsked_) {
            due = std::min(due, fromNow(wakeTime_));
        }
        for (const DelayedDestroy& d : delayedDestroys_) {
            if (d.object) {
                due = std::min(due, fromNow(d.dueTime));
            }
        }
    }
    return std::max(due, 0.0);
}

void Engine::processDestruction() {
    if (!delayedDestroys_.empty()) {
        std::vector<DelayedDestroy> waiting;
        std::vector<Ref<SceneObject>> due;
        for (auto& d : delayedDestroys_) {
            if (!d.object) {
                continue;
            }
            if (time_.time() >= d.dueTime) {
                due.push_back(d.object);
            } else {
                waiting.push_back(std::move(d));
            }
        }
        delayedDestroys_ = std::move(waiting);
        for (const auto& ref : due) {
            if (SceneObject* o = ref.get()) {
                destroy(*o);
            }
        }
    }
    // Destruction handlers may destroy more; go on until nothing is left.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        std::vector<Ref<Component>> components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& ref : components) {
            if (Component* c = ref.get()) {
                destroyImmediate(*c);
            }
        }
        std::vector<Ref<SceneObject>> objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& ref : objects) {
            if (SceneObject* o = ref.get()) {
                destroyImmediate(*o);
            }
        }
    }
}

void Engine::destroyRoots(bool keepSurvivors) {
    // Every root goes, also one that handlers moved to the root or made there meanwhile; with
    // `keepSurvivors` the objects kept across scenes stay, and so does what handlers moved under
    // them. The passes are bounded in case handlers keep making objects as they go.
    const Teardown previous = teardown_;
    teardown_ = keepSurvivors ? Teardown::Scene : Teardown::Everything;
    for (int pass = 0; pass < kTeardownPasses; ++pass) {
        std::vector<Ref<SceneObject>> leaving;
        for (const auto& root : roots_) {
            if (!keepSurvivors || !root->survivesSceneChange_) {
                leaving.emplace_back(*root);
            }
        }
        if (leaving.empty()) {
            break;
        }
        for (const auto& ref : leaving) {
            if (SceneObject* o = ref.get()) {
                destroyImmediate(*o);
            }
        }
    }
    teardown_ = previous;
}

void Engine::keepAcrossScenes(SceneObject& object) {
    object.root().survivesSceneChange_ = true;
}

void Engine::forEachObject(const std::function<void(SceneObject&)>& visit,
                           bool includeInactive) const {
    std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
        if (!includeInactive && !o.activeSelf_) {
            return;
        }
        visit(o);
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            walk(*o.children_[i]);
        }
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        walk(*roots_[i]);
    }
}

SceneObject* Engine::find(std::string_view name) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (found == nullptr && o.name_ == name) {
            found = &o;
        }
    });
    return found;
}

SceneObject* Engine::findWithTag(std::string_view tag) const {
    SceneObject* found = nullptr;
    forEachObject([&](SceneObject& o) {
        if (found == nullptr && o.tag_ == tag) {
            found = &o;
        }
    });
    return found;
}

std::vector<SceneObject*> Engine::findAllWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    forEachObject([&](SceneObject& o) {
        if (o.tag_ == tag) {
            found.push_back(&o);
        }
    });
    return found;
}

// --- Scenes ------------------------------------------------------------------------------------

void Engine::loadScene(std::string_view name) {
    if (!scenes_.contains(name)) {
        Log::error("Scene \"" + std::string(name) + "\" cannot be loaded: no scene has that name");
        return;
    }
    pendingScene_ = std::string(name);
}

bool Engine::startScene(std::string_view name) {
    if (!scenes_.contains(name)) {
        Log::error("Scene \"" + std::string(name) + "\" cannot be loaded: no scene has that name");
        return false;
    }
    performSceneLoad(std::string(name));
    return true;
}

void Engine::performSceneLoad(const std::string& name) {
    const SceneRegistry::Builder* found = scenes_.find(name);
    if (found == nullptr) {
        return;
    }
    const SceneRegistry::Builder builder = *found;

    destroyRoots(true);

    activeScene_ = name;
    time_.markSceneLoaded();
    Log::info("Scene entered: " + name);
    sceneBuilding_.invoke(activeScene_);
    giveFreedMemoryBack();
    beginBuild();
    try {
        builder(*this);
    } catch (const std::exception& e) {
        Log::error("Failure building scene \"" + name + "\": " + e.what());
    }
    endBuild();
    sceneLoaded_.invoke(activeScene_);
}

void Engine::keepLargeBlocksApart() {
#if defined(__GLIBC__)
    // Pictures, sounds and their decoding buffers are large and short-lived. The allocator would
    // raise its threshold for mapping blocks of their own after the first such block is freed,
    // and from then on carve them out of the shared heap, which a scene change cannot give back.
    static const bool once = [] { return mallopt(M_MMAP_THRESHOLD, 128 * 1024) == 1; }();
    (void)once;
#endif
}

void Engine::giveFreedMemoryBack() {
#if defined(__GLIBC__)
    // The old scene's pictures were freed into the heap; without this the allocator keeps the
    // pages for itself, and the next scene's peak stands on top of the last one's.
    malloc_trim(0);
#endif
}

// --- Application -------------------------------------------------------------------------------

void Engine::notifyApplicationPause(bool paused) {
    if (paused) {
        // Touches do not last through a pause (focus lost, minimised, in the background): their
        // lifts may never come, so every press ends here, without a lift.
        input_.cancelAll();
    }
    for (const auto& module : modules_) {
        module->applicationPaused(paused);
    }
    const std::vector<Ref<Component>> all = live_;
    for (const auto& ref : all) {
        Component* c = ref.get();
        if (c != nullptr && c->enableDelivered_) {
            try {
                c->onApplicationPause(paused);
            } catch (const std::exception& e) {
                Log::error("Failure in pause notice of \"" + c->name() + "\": " + e.what());
            }
        }
    }
}

}  // namespace platform
