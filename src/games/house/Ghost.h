#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec3.h"
#include "platform/animation/AnimationController.h"
#include "platform/render/SpriteRenderer.h"

namespace house {

class Room;

// The ghost thing: it shows up at one of its room's spawn points, drifts and sways for a few
// seconds (and can be tapped then), fades away and comes back somewhere else.
class Ghost : public platform::Component {
public:
    struct SpawnPositionStruct {
        platform::Ref<platform::SceneObject> transform;
        platform::Vec3 movement;  // world units per second
        float curvyMovement = 0.0f;
        int order = 0;
    };

    float minRespawnTime = 0.75f;  // seconds
    float maxRespawnTime = 3.0f;
    float minShownTime = 2.0f;
    float maxShownTime = 3.75f;

    // Set by the code.
    platform::Ref<platform::AnimationController> animator;  // "Appear" and "Disappear"
    platform::Ref<platform::SpriteRenderer> spriteRenderer;
    platform::Ref<Room> currentRoom;
    float timer = 0.0f;
    platform::Vec3 startPosition;
    platform::Vec3 movement;
    float curvyMovement = 0.0f;
    std::vector<SpawnPositionStruct> SpawnPositions;

    // Called by the end of the disappearing animation.
    void ResetGhost();
    void DisableGhost();
    void EnableGhost();
    void StartSpawnDelay();
    void AppearGhost();
    void DisappearGhost();

protected:
    void onCreate() override;
    void onEnable() override;
    void onTick() override;

private:
    platform::Routine waitThenAppear(float seconds);
    platform::Routine waitThenDisappear(float seconds);
    void setCollidersEnabled(bool enabled);

    bool visible_ = false;
};

}  // namespace house
