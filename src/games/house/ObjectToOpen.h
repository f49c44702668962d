#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointerListener.h"
#include "services/SpriteAnimator.h"

namespace house {

class ObjectToFind;
class Room;
class TutorialHouse;

// A door, drawer or curtain: a tap opens or closes it, and its state says whether the things
// behind it can be seen (or only whether they can be tapped).
class ObjectToOpen : public platform::Component, public platform::PointerListener {
public:
    // Configured per object.
    platform::Ref<Room> CurrentRoom;
    std::string animationName;  // the opening; the closing is this name with "Reverse"
    platform::Ref<platform::Collider2D> closedCollider;
    platform::Ref<platform::Collider2D> openedCollider;
    std::vector<platform::Ref<ObjectToFind>> objectsToShow;
    bool disableOnlyColliders = false;
    std::vector<platform::Ref<ObjectToOpen>> objectsToClose;
    bool DisableSpriteWhenClosed = false;
    std::string SoundOnOpen;
    std::string SoundOnClose;
    platform::Ref<house::TutorialHouse> TutorialHouse;
    bool SwitchOrder = false;
    int OpenedOrder = 0;
    int ClosedOrder = 0;
    float OpenedZIndex = 0.0f;
    float ClosedZIndex = 0.0f;

    // Set by the code.
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    bool isOpened = false;

    void Open();
    void Close();
    void CloseIfOpened();
    void ProcessHiddenObjects();
    void OnNewObjectSpawned();
    void PlayAnimation(bool reverse);

    void onPointerPress(platform::Vec2 screenPixels) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    void applyToThingsBehind(bool available);
    void setOrder(int order, float z);
    void openingEnded(bool completed);

    platform::ListenerId added_{};
    bool subscribed_ = false;
};

}  // namespace house
