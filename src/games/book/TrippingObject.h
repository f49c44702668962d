#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/physics/ContactListener.h"

namespace book {

class FlyingbookGame;
class SpawnerItems;

// A ball or a basket on the track: the hero walking into it trips (ball) or steps into it
// (basket). Harmless while it appears (1 s).
class TrippingObject : public platform::Component, public platform::ContactListener {
public:
    enum class ObjectTypeEnum { Basket = 0, Ball = 1 };
    static constexpr float kAppearSeconds = 1.0f;

    ObjectTypeEnum ObjectType = ObjectTypeEnum::Ball;  // configured per template
    bool IsSpawnAnimationPlaying = false;
    int PositionIndex = -1;

protected:
    void onEnable() override;
    void onStart() override;
    void onDisable() override;
    void onTriggerBegin(const platform::Contact& contact) override;

private:
    platform::Routine appear();
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Ref<SpawnerItems> spawnerItems;
    platform::Routine appearing;
    bool tripped = false;  // every collider of the hero reports the same step
};

}  // namespace book
