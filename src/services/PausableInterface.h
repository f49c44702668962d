#pragma once

#include "platform/SceneObject.h"

namespace services {

// Components a game freezes while it is paused; a game pauses every component of an object that
// implements this.
class PausableInterface {
public:
    virtual ~PausableInterface() = default;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    // Pauses or resumes every component of the object that implements this.
    static void PauseAll(const platform::SceneObject& object) {
        forEach(object, &PausableInterface::Pause);
    }
    static void ResumeAll(const platform::SceneObject& object) {
        forEach(object, &PausableInterface::Resume);
    }

private:
    static void forEach(const platform::SceneObject& object, void (PausableInterface::*call)()) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            if (auto* pausable = dynamic_cast<PausableInterface*>(&object.component(i))) {
                (pausable->*call)();
            }
        }
    }
};

}  // namespace services
