#pragma once

#include <memory>

namespace platform {

// What a weak reference looks at: the live target, or null once the target is gone.
struct Lifeline {
    class Object* target = nullptr;
};

// Base of everything the engine hands out references to (scene objects, components, templates).
//
// Each object has a unique integer identity for the whole run. A copy is a new object with a new
// identity; it does not share the original's references.
class Object {
public:
    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    int instanceId() const { return instanceId_; }
    const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

private:
    int instanceId_;
    std::shared_ptr<Lifeline> lifeline_;
};

}  // namespace platform
