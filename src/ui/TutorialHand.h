#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"

namespace ui {

// The animated hand that shows a first-time player what to do. For the Chase game it acts the
// gesture out in code (onto a toy on the ground, then over to the hero); for the others it picks
// a gesture animation of its controller, which calls the steps below.
class TutorialHand : public platform::Component {
public:
    enum class GameMode { Chasing = 0, FlyingBook = 1, HouseMoveObject = 2, HouseOpenDoors = 3 };

    GameMode gameMode = GameMode::Chasing;
    int gameModeIndex = 0;  // as given to Init, also when it names no mode
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    std::shared_ptr<const platform::Sprite> nonpressedSprite;
    std::shared_ptr<const platform::Sprite> pressedSprite;
    platform::Ref<platform::SceneObject> pemmo;
    platform::Ref<platform::SceneObject> parentItem;

    void Init(int modeIndex);
    void MoveToItem();
    void ShowPressedSprite();
    void ShowReleasedSprite();
    void TutorialHandMoveToBox();

protected:
    void onCreate() override;

private:
    void setTrigger(const char* name);
    void carryToHero();
    platform::Routine holdPlaceUntilEndOfFrame(platform::Vec3 localPosition);
};

}  // namespace ui
