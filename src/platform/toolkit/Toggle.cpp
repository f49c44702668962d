/*
 * Keeps a switch's state, graphic and change event in step: a tap goes through `setIsOn`, which
 * stores and shows the new state before listeners hear of it.
 */
#include "platform/toolkit/Toggle.h"

#include "platform/toolkit/Graphic.h"

namespace platform {

void Toggle::setIsOn(bool on) {
    // Setting the same value fires nothing, so a listener that writes it back causes no loop.
    if (on == isOn_) {
        return;
    }
    setIsOnWithoutNotify(on);
    onValueChanged_.invoke(on);
}

void Toggle::setIsOnWithoutNotify(bool on) {
    isOn_ = on;
    showState();
}

void Toggle::setGraphic(Graphic* graphic) {
    graphic_ = graphic;
    showState();
}

void Toggle::showState() {
    if (graphic_) {
        graphic_->setEnabled(isOn_);
    }
}

void Toggle::onPointerClick(PointerData& /*data*/) {
    if (interactable_) {
        setIsOn(!isOn_);
    }
}

}  // namespace platform
