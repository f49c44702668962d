#pragma once

#include "platform/ObjectTemplate.h"
#include "stickers/Minigame.h"

namespace stickers {

// The reward popup of each game, ready to place in a game scene, with its look and timeline:
// the panel comes up, the hero cheers, the sticker flies onto its place, the album counter pops,
// then the popup closes (or fades to black when asked). The popup starts hidden.
class StickerRewardPopupTemplate {
public:
    static const platform::ObjectTemplate& popup(Minigame game);
    // One entry of the popup's grid: unearned look, earned look, white flash.
    static const platform::ObjectTemplate& gridEntry();
};

}  // namespace stickers
