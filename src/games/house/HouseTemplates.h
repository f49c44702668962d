#pragma once

#include "games/house/HouseItem.h"
#include "platform/ObjectTemplate.h"

namespace house {

// The House game's interface templates: each thing's slot of the bar and its icon in the row of
// things about to hide, the icon that flies from a found thing to its slot, and the tutorial
// hand that follows what it points at.
class HouseTemplates {
public:
    static constexpr float kSlotSide = 116.0f;  // canvas units

    // "BookGUI" ... "SocksGUI": a badge (the image the bar tints), the thing's icon (first
    // child) and its white silhouette "WhiteIcon" for the flash.
    static const platform::ObjectTemplate& slot(HouseItem item);
    // "PregameBook" ... "PregameSocks": a glow (the icon's own image), "Outline" and "Icon".
    static const platform::ObjectTemplate& pregameIcon(HouseItem item);
    static const platform::ObjectTemplate& collectedIcon();
    static const platform::ObjectTemplate& tutorialHand();
};

}  // namespace house
