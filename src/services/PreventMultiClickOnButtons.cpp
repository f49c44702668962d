#include "services/PreventMultiClickOnButtons.h"

#include "platform/SceneObject.h"
#include "platform/Wait.h"
#include "platform/toolkit/Button.h"
#include "platform/toolkit/Graphic.h"

namespace services {

void PreventMultiClickOnButtons::onStart() {
    if (auto* button = object().getComponent<platform::Button>()) {
        button->onClick().connect(*this, &PreventMultiClickOnButtons::clicked);
    }
}

void PreventMultiClickOnButtons::clicked() {
    if (auto* button = object().getComponent<platform::Button>()) {
        button->setInteractable(false);
        // After this click has reached every listener (its click sound too).
        startRoutine(dropListenersAtEndOfFrame());
    }
}

platform::Routine PreventMultiClickOnButtons::dropListenersAtEndOfFrame() {
    co_await platform::EndOfFrame{};
    if (auto* button = object().getComponent<platform::Button>()) {
        // This listener and the other run-time ones go; the scene's bindings stay.
        button->onClick().removeAllListeners();
    }
}

}  // namespace services
