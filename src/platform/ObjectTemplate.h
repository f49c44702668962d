#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/Object.h"

namespace platform {

class SceneObject;

// A stored object definition, instantiated at run time by `Engine::instantiate`. The builder fills
// in the new root object (named "<name>(Clone)"): its children, components and their configured
// fields. Each template has its own identity, which pools use as a key.
class ObjectTemplate : public Object {
public:
    using Builder = std::function<void(SceneObject& root)>;

    ObjectTemplate(std::string name, Builder builder)
        : name_(std::move(name)), builder_(std::move(builder)) {}

    const std::string& name() const { return name_; }
    void build(SceneObject& root) const {
        if (builder_) {
            builder_(root);
        }
    }

private:
    std::string name_;
    Builder builder_;
};

}  // namespace platform
