#pragma once

#include "platform/Event.h"
#include "platform/physics/Collider2D.h"

namespace services {

// Raised with a collider: the other collider of a trigger overlap.
class ColliderEvent : public platform::Event<platform::Collider2D&> {};

}  // namespace services
