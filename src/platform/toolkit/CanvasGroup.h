#pragma once

#include "platform/CopyableComponent.h"

namespace platform {

// Fades and gates everything under its object: the alpha multiplies the elements' alpha, and
// with `blocksRaycasts` off touches pass through all of them.
class CanvasGroup : public CopyableComponent<CanvasGroup> {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace platform
