#pragma once

#include <memory>

#include "platform/Component.h"

namespace platform {

// Base for components that can be copied along with their object (a scene object instantiated as
// a copy). The copy is made with Derived's copy constructor. References the copy holds still
// point where the original's did.
template <class Derived, class Base = Component>
class CopyableComponent : public Base {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

}  // namespace platform
