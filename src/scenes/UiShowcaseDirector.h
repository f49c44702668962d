#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/GameScreen.h"
#include "ui/HeroProvider.h"

namespace scenes {

// Plays the shared game interface over and over so that a person can watch it: the progress
// widget fills and changes sticker, the screen flashes, a level text flies, every hand gesture
// runs and a sticker is awarded with the reward popup. It stands in for a game's controller
// (the Chase hand asks it for the hero).
//
// It awards exactly as a game does (`GameScreen::AwardSticker`), but on progress of its own in a
// folder beside the child's, which it starts afresh at every visit and whenever every sticker
// has been won; the child's stickers are never touched.
class UiShowcaseDirector : public platform::Component, public ui::HeroProvider {
public:
    static constexpr const char* kProgressFolder = "showcase";

    platform::Ref<platform::SceneObject> hero;
    platform::Ref<platform::SceneObject> toy;
    platform::Ref<platform::SceneObject> progress;
    platform::Ref<platform::SceneObject> flash;
    platform::Ref<platform::SceneObject> levelText;
    platform::Ref<platform::SceneObject> popup;
    platform::Ref<ui::GameScreen> screen;  // awards through the popup, as a game's screen does
    platform::Ref<platform::SceneObject> bookHand;
    platform::Ref<platform::SceneObject> moveHand;
    platform::Ref<platform::SceneObject> doorsHand;

    platform::SceneObject* GetPemmoObject() override { return hero.get(); }

protected:
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    platform::Routine show();
    // Fresh progress of the showcase's own (a new folder each round, so whoever watches the
    // progress file sees a new one rather than stickers taken away).
    void startRound();

    bool popupHidden = false;
    int round = 0;
};

}  // namespace scenes
