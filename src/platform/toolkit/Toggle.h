#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/toolkit/PointerClickHandler.h"

namespace platform {

class Graphic;

// An on/off switch. A tap flips it; `onValueChanged` fires on every change, whether a tap or
// code made it (`setIsOnWithoutNotify` is the quiet way). Its graphic shows only while on.
class Toggle : public Component, public PointerClickHandler {
public:
    Event<bool>& onValueChanged() { return onValueChanged_; }
    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on);
    bool interactable() const { return interactable_; }
    void setInteractable(bool interactable) { interactable_ = interactable; }
    void setGraphic(Graphic* graphic);

    void onPointerClick(PointerData& data) override;

private:
    void showState();

    Event<bool> onValueChanged_;
    bool isOn_ = true;
    bool interactable_ = true;
    Ref<Graphic> graphic_;
};

}  // namespace platform
