#pragma once

#include <string>

#include "platform/Component.h"

namespace services {

// Clicks when the button beside it is tapped.
class ButtonSoundPlayer : public platform::Component {
public:
    std::string soundEffectName = "button";

protected:
    void onStart() override;

private:
    void clicked() const;
};

}  // namespace services
