#pragma once

#include "platform/Component.h"
#include "platform/Routine.h"

namespace services {

// Lets its button be pressed once: a double tap must not start a transition twice.
class PreventMultiClickOnButtons : public platform::Component {
protected:
    void onStart() override;

private:
    void clicked();
    platform::Routine dropListenersAtEndOfFrame();
};

}  // namespace services
