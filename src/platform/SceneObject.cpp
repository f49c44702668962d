/*
 * Keeps a tree of objects in which a node owns its children and components through unique pointers
 * and refers to its parent by plain pointer. Moving a node takes its owning pointer out of the old
 * parent or the engine and hands it to `Engine::adopt`. Whether an object is active depends on its
 * whole chain of ancestors, so `setActive` and `setParent` compare that state before and after and
 * tell the engine only when it differs.
 */
#include "platform/SceneObject.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(&engine), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
        if (!o->activeSelf_) {
            return false;
        }
    }
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    // Under an inactive ancestor the flag changes but the effective state stays false, so the
    // engine hears nothing.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        engine_->objectActivationChanged(*this, nowActive);
    }
}

SceneObject& SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_ != nullptr) {
        o = o->parent_;
    }
    return *o;
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent_; o != nullptr; o = o->parent_) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

void SceneObject::setParent(SceneObject* parent, bool keepWorldPlacement) {
    if (parent == parent_) {
        return;
    }
    if (parent == this || (parent != nullptr && parent->isChildOf(*this))) {
        Log::error("Cannot make \"" + name_ + "\" a child of its own descendant");
        return;
    }
    // World values are read before the object leaves its old parent, as they depend on the
    // ancestors' transforms.
    const bool wasActive = activeInHierarchy();
    const Vec3 worldPosition = transform_.position();
    const Quat worldRotation = transform_.rotation();
    const Vec3 worldScale = transform_.lossyScale();
    const Quat oldParentRotation = parent_ != nullptr ? parent_->transform_.rotation() : Quat{};

    std::unique_ptr<SceneObject> self =
        parent_ != nullptr ? parent_->detachChild(*this) : engine_->detachRoot(*this);
    engine_->adopt(std::move(self), parent);

    if (keepWorldPlacement) {
        transform_.setPosition(worldPosition);
        const Quat newParentRotation = parent != nullptr ? parent->transform_.rotation() : Quat{};
        // Keep the Euler angles as written when the frame of reference does not turn.
        if (!(newParentRotation == oldParentRotation)) {
            transform_.setRotation(worldRotation);
        }
        const Vec3 parentScale =
            parent != nullptr ? parent->transform_.lossyScale() : Vec3{1, 1, 1};
        // World scale 2 under a parent of scale 4 gives local 0.5; a parent scale within 1e-12 of
        // zero leaves the world value undivided, which avoids dividing by zero.
        auto divide = [](float a, float b) { return (b > 1e-12f || b < -1e-12f) ? a / b : a; };
        transform_.setLocalScale({divide(worldScale.x, parentScale.x),
                                  divide(worldScale.y, parentScale.y),
                                  divide(worldScale.z, parentScale.z)});
    }
    const bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) {
        engine_->objectActivationChanged(*this, nowActive);
    }
}

std::size_t SceneObject::siblingIndex() const {
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            if (siblings[i].get() == this) {
                return i;
            }
        }
        return 0;
    }
    for (std::size_t i = 0; i < engine_->rootCount(); ++i) {
        if (&engine_->rootObject(i) == this) {
            return i;
        }
    }
    return 0;
}

// The index counts places after this object is taken out: in A, B, C, D, moving A to 2 gives B, C,
// A, D. An index past the end means last, and root objects are left where they are.
void SceneObject::setSiblingIndex(std::size_t index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    const auto it = std::find_if(siblings.begin(), siblings.end(),
                                 [this](const auto& c) { return c.get() == this; });
    // Moved out of its slot first, since erasing a slot that still owned this object would destroy
    // it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    siblings.erase(it);
    const std::size_t clamped = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), std::move(self));
}

// For "a/b/c" this looks for "a" here and passes "b/c" on to it. Only the first child with a
// matching name is followed, even if a later one of the same name has the rest.
SceneObject* SceneObject::findChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& child : children_) {
        if (child->name_ == head) {
            return slash == std::string_view::npos ? child.get()
                                                   : child->findChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

// A child is tested before its own subtree, and that subtree before the next child, so a deep
// match under the first child wins over a direct second child.
SceneObject* SceneObject::findDescendant(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name) {
            return child.get();
        }
        if (SceneObject* found = child->findDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::attach(std::unique_ptr<Component> component) {
    // The owner is set and the component stored before the engine is told of it; the reference is
    // taken before the move empties the pointer.
    component->owner_ = this;
    Component& added = *component;
    components_.push_back(std::move(component));
    engine_->componentAdded(added);
}

std::unique_ptr<SceneObject> SceneObject::detachChild(SceneObject& child) {
    const auto it = std::find_if(children_.begin(), children_.end(),
                                 [&child](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

std::unique_ptr<Component> SceneObject::detachComponent(Component& component) {
    const auto it = std::find_if(components_.begin(), components_.end(),
                                 [&component](const auto& c) { return c.get() == &component; });
    if (it == components_.end()) {
        return nullptr;
    }
    std::unique_ptr<Component> owned = std::move(*it);
    components_.erase(it);
    return owned;
}

}  // namespace platform
