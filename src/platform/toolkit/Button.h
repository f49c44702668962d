#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/PointerClickHandler.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/PointerUpHandler.h"

namespace platform {

// Raises `onClick` when tapped while interactable (and no canvas group above forbids it). While
// held down its target graphic (if any) is drawn darker.
class Button : public Component,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
public:
    Event<>& onClick() { return onClick_; }
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    // Its own flag and every canvas group above.
    bool isInteractable() const;
    void setTargetGraphic(Graphic* graphic) { target_ = graphic; }

    void onPointerDown(PointerData& data) override;
    void onPointerUp(PointerData& data) override;
    void onPointerClick(PointerData& data) override;

private:
    void setPressedLook(bool pressed);

    Event<> onClick_;
    bool interactable_ = true;
    bool pressedLook_ = false;
    Color restColor_;
    Ref<Graphic> target_;
};

}  // namespace platform
