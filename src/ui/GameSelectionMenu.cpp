/*
 * Prepares the game selection screen once, at start: frame rate, slide view subscription, album
 * badge and the seed of the shared generator. The listener id kept at start is what destruction
 * hands back to unsubscribe, and album presses go to whichever `Menu` the engine finds.
 */
#include "ui/GameSelectionMenu.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/toolkit/Text.h"
#include "stickers/StickersManager.h"
#include "ui/Menu.h"
#include "ui/SlideView.h"

namespace ui {

void GameSelectionMenu::onStart() {
    engine().time().setTargetFrameRate(kTargetFrameRate);
    if (slideView) {
        const platform::Ref<GameSelectionMenu> self(*this);
        viewChanged_ = slideView->OnViewChanged.addListener([self](platform::SceneObject& view) {
            if (self) {
                self->OnViewChanged(view);
            }
        });
    }
    // Read once per start. With 0 waiting the badge is hidden and its text stays as it was; with 3
    // it shows "3".
    const int waiting = stickers::StickersManager::Instance().GetNewStickers();
    if (BadgeObject) {
        BadgeObject->setActive(waiting > 0);
    }
    if (waiting > 0 && BadgeTextComponent) {
        BadgeTextComponent->setText(std::to_string(waiting));
    }
    platform::Random::shared().seed(kRandomSeed);
}

void GameSelectionMenu::onDestroy() {
    if (slideView) {
        slideView->OnViewChanged.removeListener(viewChanged_);
    }
}

void GameSelectionMenu::ToggleAlbum() {
    if (Menu* menu = engine().findObjectOfType<Menu>()) {
        menu->OnAlbumPressed();
    }
}

void GameSelectionMenu::OnViewChanged(platform::SceneObject& /*view*/) {}

}  // namespace ui
