/*
 * Scales the object on press and restores it on release. Both events then go to the parent, since
 * handling them here would otherwise keep them from it.
 */
#include "services/ScaleButton.h"

#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/toolkit/InterfaceEvents.h"

namespace services {

void ScaleButton::onPointerDown(platform::PointerData& data) {
    // Taken at every press, so a size changed since the last one is what the release restores.
    defaultScale = transform().localScale();
    transform().setLocalScale(defaultScale * pressScale);
    platform::Log::info(name() + "Game Object Click in Progress");
    platform::InterfaceEvents::passToParent<platform::PointerDownHandler>(
        *this, data, &platform::PointerDownHandler::onPointerDown);
}

void ScaleButton::onPointerUp(platform::PointerData& data) {
    transform().setLocalScale(defaultScale);
    platform::Log::info(name() + "No longer being clicked");
    platform::InterfaceEvents::passToParent<platform::PointerUpHandler>(
        *this, data, &platform::PointerUpHandler::onPointerUp);
}

}  // namespace services
