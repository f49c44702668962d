#pragma once

#include <memory>
#include <string>

#include "games/house/HouseItem.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PointerListener.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "services/SpriteAnimator.h"

namespace house {

class HouseGame;

// A hidden thing, and the hiding place it is made from. A room's candidates carry only the
// settings and the `Template` the thing is built from at each level; the thing itself shows its
// resting picture, peeks out now and then with its animation and is found by a tap.
class ObjectToFind : public platform::Component, public platform::PointerListener {
public:
    struct ObjectIndexStruct {
        int groupIndex = -1;
        int itemIndex = -1;
        bool operator==(const ObjectIndexStruct&) const = default;
    };

    // Configured per candidate.
    HouseItem ItemType = HouseItem::None;
    int LocationInRoom = 0;
    bool ActiveAtStart = true;
    bool LoopAnimation = false;
    bool HideOnAnimationEnd = false;
    bool DisableCollidersOnAnimationEnd = true;
    float InitialAnimationDelay = 2.0f;  // seconds before the first peek
    float MinDelayAnimation = 2.5f;      // seconds from one peek to the next
    float MaxDelayAnimation = 4.5f;
    ObjectIndexStruct ObjectIndex;
    std::string animationName;
    float animationSpeed = 12.5f;  // frames per second
    // What a candidate builds: a fresh thing for every level, its animator and controller never
    // copied from another. Empty on the things themselves.
    std::shared_ptr<const platform::ObjectTemplate> Template;

    // Set by the code.
    platform::Ref<services::SpriteAnimator> spriteAnimator;
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<platform::Collider2D> collider;
    std::shared_ptr<const platform::Sprite> defaultSprite;
    platform::Ref<HouseGame> houseGame;
    bool isAnimationDelayCoroutinePlaying = false;
    bool hasInitialAnimationPlayed = false;
    bool CollidersAreActive = true;        // whether the door in front lets taps through
    bool collidersShouldBeEnabled = true;  // whether the peek lets taps through

    bool DoesItemMatch(int groupIndex, int itemIndex) const;
    bool Equals(const ObjectToFind& other) const;

    void ItemCaught(platform::Vec2 mousePos);
    void PlayAnimation();
    void StopAnimation();
    void SetCollidersActive(bool setActive);

    void onPointerPress(platform::Vec2 screenPixels) override;

protected:
    void onCreate() override;
    void onStart() override;
    void onEnable() override;
    void onDisable() override;

private:
    platform::Routine peek();
    platform::Routine takeDefaultSprite(float delay);
    platform::Routine showDefaultSpriteAfter(float delay);
    void peekEnded(bool completed);
    void setColliderEnabled(bool enabled);
    void setRendererEnabled(bool enabled);

    platform::Routine peekRoutine_;
    bool caught_ = false;
};

}  // namespace house
