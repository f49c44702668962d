#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

namespace services {

// Raised with a scene object (a page of a paged view, say).
class GameObjectEvent : public platform::Event<platform::SceneObject&> {};

}  // namespace services
