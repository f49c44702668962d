#pragma once

#include "platform/Event.h"
#include "platform/physics/Contact.h"

namespace services {

// Raised with a collision: the contact as its object's side sees it (the other collider, object
// and body included).
class CollisionEvent : public platform::Event<const platform::Contact&> {};

}  // namespace services
