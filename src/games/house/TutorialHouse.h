#pragma once

#include "platform/Component.h"

namespace house {

// Hands the first drag and the first opening of the tutorial objects to the controller, so that
// each finished tutorial passes on to the one still open. One per scene.
class TutorialHouse : public platform::Component {
public:
    void OnObjectMoved();
    void OnObjectOpened();
};

}  // namespace house
