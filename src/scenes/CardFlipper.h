#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace ui {
class FlipView;
class SlideView;
}  // namespace ui

namespace scenes {

// The game selection's star button: turns the centred card over to show the stickers its game
// gives (the ones won in colour), and back again. A card turned over turns back once another
// card comes to the middle.
class CardFlipper : public platform::Component {
public:
    platform::Ref<ui::SlideView> slideView;
    // One per page.
    std::vector<platform::Ref<ui::FlipView>> cards;

    void Toggle();
    bool isTurnedOver(int page) const;

protected:
    void onLateTick() override;

private:
    void turn(int page, bool over);

    std::vector<bool> turnedOver_;
};

}  // namespace scenes
