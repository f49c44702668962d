#pragma once

#include "platform/CopyableComponent.h"

namespace platform {

// Cuts everything under its object to its rectangle (a scroll view's viewport), for drawing and
// for touches.
class RectMask : public CopyableComponent<RectMask> {};

}  // namespace platform
