#pragma once

#include "platform/Event.h"
#include "platform/SceneObject.h"

namespace services {

// Raised with the dragged object.
class DragEvent : public platform::Event<platform::SceneObject&> {};

}  // namespace services
