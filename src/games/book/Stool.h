#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class Collider2D;
}

namespace book {

class FlyingbookGame;
class SpawnerItems;

// A stool on the track. The hero climbs it once it has finished appearing (0.8 s); the climb
// destroys it, and its place on the track becomes free.
class Stool : public platform::Component {
public:
    static constexpr float kAppearSeconds = 0.8f;

    // Configured per template.
    platform::Ref<platform::SceneObject> StandingImageObject;
    platform::Ref<platform::SceneObject> FlippedImageObject;
    platform::Ref<platform::Collider2D> Collider;

    bool IsSpawnAnimationPlaying = false;
    int PositionIndex = -1;

    void Reset();
    void ShowStandingImage();
    void ShowFlippedImage();
    void HideImages();
    void DisableColliders();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    platform::Routine appear();
    platform::Ref<FlyingbookGame> flyingbookGame;
    platform::Ref<SpawnerItems> spawnerItems;
    platform::Routine appearing;
};

}  // namespace book
