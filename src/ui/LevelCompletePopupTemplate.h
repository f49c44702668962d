#pragma once

#include "platform/ObjectTemplate.h"

namespace ui {

// The popup between two rounds of a game, with its look and timeline: a warm dusk covers the
// screen with stars, the hero stands in the middle, and once it covers everything
// ("OnFadeInCompeted") the game prepares the next round behind it while the hero cheers; then
// it fades away ("OnFadeOutCompeted") and hides. Place it under a canvas and give its
// `NextLevelPopup` the game (`houseGame`); it shows when its object is activated.
class LevelCompletePopupTemplate {
public:
    static constexpr float kFadeInSeconds = 0.6f;
    static constexpr float kShownSeconds = 1.8f;  // the hero's cheer plays meanwhile
    static constexpr float kFadeOutSeconds = 0.6f;
    static constexpr int kSortingOrder = 450;  // above a game's interface, below its reward popup

    static const platform::ObjectTemplate& popup();
};

}  // namespace ui
