/*
 * Picks the view that presses are converted through, trying tagged objects first and then every
 * view the engine finds, skipping inactive or disabled ones.
 */
#include "platform/WorldView.h"

#include "platform/Component.h"
#include "platform/Engine.h"

namespace platform {
namespace {

bool shows(const WorldView* view) {
    // WorldView does not derive from Component, so this casts across to the object's other base;
    // null means it has none.
    const auto* component = dynamic_cast<const Component*>(view);
    return component != nullptr && component->isActiveAndEnabled();
}

}  // namespace

const WorldView* WorldView::main(Engine& engine) {
    for (SceneObject* tagged : engine.findAllWithTag("MainCamera")) {
        for (const WorldView* view : tagged->getComponents<WorldView>()) {
            if (shows(view)) {
                return view;
            }
        }
    }
    for (const WorldView* view : engine.findObjectsOfType<WorldView>()) {
        if (shows(view)) {
            return view;
        }
    }
    return nullptr;
}

}  // namespace platform
