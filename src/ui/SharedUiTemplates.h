#pragma once

#include "platform/ObjectTemplate.h"

namespace ui {

// Templates of the interface pieces the games place: the progress widget and the tutorial
// hand, each with its animations (authored here, next to the objects they move).
class SharedUiTemplates {
public:
    // A 200 x 200 interface element (put it under a canvas) with a ProgressIndicator, its grey
    // and coloured sticker images and the "collected", "newSticker" and "reset" animations.
    static const platform::ObjectTemplate& progressIndicator();
    // The hand with its pressed and released pictures and the gesture animations "chasing",
    // "book", "houseMoveObjects" and "houseOpenDoors".
    static const platform::ObjectTemplate& tutorialHand();
};

}  // namespace ui
