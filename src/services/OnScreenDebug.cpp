/*
 * Builds a text object on demand and appends messages to it. `Instance` creates the object and its
 * parts, and `onStart` later hangs it under a canvas of the scene. `Log` and `Clear` work on the
 * text itself, so they do not depend on that canvas having been found.
 */
#include "services/OnScreenDebug.h"

#include <stdexcept>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/RectTransform.h"

namespace services {

platform::Ref<OnScreenDebug> OnScreenDebug::_instance;

OnScreenDebug& OnScreenDebug::Instance() {
    if (OnScreenDebug* existing = _instance.get()) {
        return *existing;
    }
    platform::Engine* engine = platform::Engine::current();
    if (engine == nullptr) {
        throw std::logic_error("the debug text needs a running engine");
    }
    platform::SceneObject& holder = engine->createObject("DebugText");
    holder.addComponent<platform::RectTransform>();
    OnScreenDebug& debug = holder.addComponent<OnScreenDebug>();
    platform::Text& label = holder.addComponent<platform::Text>();
    label.setRaycastTarget(false);  // touches go through to the game
    // The label is added after this component, so the reference can only be filled in here; until
    // then `Log` and `Clear` do nothing.
    debug.text = platform::Ref<platform::Text>(label);
    _instance = platform::Ref<OnScreenDebug>(debug);
    return debug;
}

void OnScreenDebug::onStart() {
    auto* canvas = engine().findObjectOfType<platform::Canvas>();
    // Without a canvas the object stays where it was created, and no later attempt is made to
    // attach it.
    if (canvas == nullptr) {
        platform::Log::warning("Cannot find Canvas onto which we would add OnScreenDebug");
        return;
    }
    object().setParent(&canvas->object(), false);
    if (auto* rect = object().getComponent<platform::RectTransform>()) {
        rect->setAnchors({0, 0}, {1, 1});
        rect->setSizeDelta({0.5f, 1.0f});
    }
    transform().setLocalPosition({20, -20, 0});
    transform().setLocalScale({1, 1, 1});
}

void OnScreenDebug::Log(std::string_view message) {
    if (text) {
        // Earlier messages stay, each ending in a line break, so the text grows until `Clear`.
        text->setText(text->text() + std::string(message) + "\n");
    }
}

void OnScreenDebug::Clear() {
    if (text) {
        text->setText("");
    }
}

}  // namespace services
