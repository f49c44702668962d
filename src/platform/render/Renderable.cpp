#include "platform/render/Renderable.h"

#include "platform/Transform.h"

namespace platform {

float Renderable::sortDepth() const {
    return transform().position().z;
}

}  // namespace platform
