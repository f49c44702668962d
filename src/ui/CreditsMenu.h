#pragma once

#include "platform/Component.h"

namespace ui {

// The credits screen's way back: always to the main menu.
class CreditsMenu : public platform::Component {
public:
    void OnBackPressed();
};

}  // namespace ui
