#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/HeroProvider.h"

namespace scenes {

// Plays the shared game interface over and over so that a person can watch it: the progress
// widget fills and changes sticker, the screen flashes, a level text flies, every hand gesture
// runs and the reward popup shows a sticker. It stands in for a game's controller (the Chase
// hand asks it for the hero). Nothing is saved: the popup is shown without awarding.
class UiShowcaseDirector : public platform::Component, public ui::HeroProvider {
public:
    platform::Ref<platform::SceneObject> hero;
    platform::Ref<platform::SceneObject> toy;
    platform::Ref<platform::SceneObject> progress;
    platform::Ref<platform::SceneObject> flash;
    platform::Ref<platform::SceneObject> levelText;
    platform::Ref<platform::SceneObject> popup;
    platform::Ref<platform::SceneObject> bookHand;
    platform::Ref<platform::SceneObject> moveHand;
    platform::Ref<platform::SceneObject> doorsHand;

    platform::SceneObject* GetPemmoObject() override { return hero.get(); }

protected:
    void onStart() override;

private:
    platform::Routine show();

    bool popupHidden = false;
};

}  // namespace scenes
