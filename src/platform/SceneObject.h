#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Transform.h"

namespace platform {

class Engine;

// A node of a scene: a name, a tag, a layer, an active flag, a transform, children in order and
// components. Made by `Engine::createObject` or `Engine::instantiate`; owned by its parent (or by
// the engine, for objects at the root).
class SceneObject : public Object {
public:
    SceneObject(Engine& engine, std::string name);
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    // A layer number 0..31; masks of layers are bit sets (-1 is every layer).
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    SceneObject* parent() const { return parent_; }
    SceneObject& root();
    // Moves this object under `parent` (null: the scene root), as its last child. With
    // `keepWorldPlacement` the object stays where it is on screen.
    void setParent(SceneObject* parent, bool keepWorldPlacement = true);
    std::size_t childCount() const { return children_.size(); }
    SceneObject& child(std::size_t index) const { return *children_.at(index); }
    std::size_t siblingIndex() const;
    void setSiblingIndex(std::size_t index);
    bool isChildOf(const SceneObject& ancestor) const;
    // A direct child by name, or a path of names separated by '/'.
    SceneObject* findChild(std::string_view path) const;
    // The first descendant with this name, depth first (this object excluded).
    SceneObject* findDescendant(std::string_view name) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Engine& engine() const { return *engine_; }

    // True from the moment it is destroyed (deferred or not) until it is gone.
    bool isBeingDestroyed() const { return pendingDestroy_ || destroying_; }

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        attach(std::move(component));
        return added;
    }

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                return match;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> found;
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                found.push_back(match);
            }
        }
        return found;
    }

    // This object first, then its descendants depth first; inactive ones only when asked.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) {
            return nullptr;
        }
        if (T* own = getComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->getComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        collectInChildren(found, includeInactive);
        return found;
    }

    // This object first, then its ancestors.
    template <class T>
    T* getComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
            if (T* found = o->getComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }

    std::size_t componentCount() const { return components_.size(); }
    Component& component(std::size_t index) const { return *components_.at(index); }

private:
    friend class Engine;

    void attach(std::unique_ptr<Component> component);
    std::unique_ptr<SceneObject> detachChild(SceneObject& child);
    std::unique_ptr<Component> detachComponent(Component& component);

    template <class T>
    void collectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) {
            return;
        }
        for (const auto& c : components_) {
            if (auto* match = dynamic_cast<T*>(c.get())) {
                found.push_back(match);
            }
        }
        for (const auto& child : children_) {
            child->collectInChildren(found, includeInactive);
        }
    }

    Engine* engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool survivesSceneChange_ = false;
    bool pendingActivation_ = false;  // built in a running scene or template build
    bool pendingDestroy_ = false;
    bool destroying_ = false;
    SceneObject* parent_ = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

}  // namespace platform
