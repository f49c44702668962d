#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace downhill {

// Fits the ride's view to the screen's shape and lays out the markers that ride with the
// camera: at least 18 units across (a 4:3 tablet) and 12.5 units high (16:10 and wider, which
// then see farther ahead), the ground 2.6 units above the bottom edge, the cart kept at 30 % of
// the width, new things appearing just beyond the right edge and the cleaner just beyond the
// left one. Runs before the controller is created, which reads the markers where they are.
class DownhillCameraFit : public platform::Component {
public:
    static constexpr float kMinWidth = 18.0f;
    static constexpr float kMinHalfHeight = 6.25f;
    static constexpr float kGroundBand = 2.6f;
    static constexpr float kSkyHeight = 3.9f;  // of flying things above the ground
    static constexpr float kSpawnBeyondEdge = 2.5f;

    platform::Ref<platform::SceneObject> playerPositionOnCamera;
    platform::Ref<platform::SceneObject> playerPositionBeforeCamera;
    platform::Ref<platform::SceneObject> groundSpawnTarget;
    platform::Ref<platform::SceneObject> skySpawnTarget;
    platform::Ref<platform::SceneObject> cleaner;
    platform::Ref<platform::SceneObject> sky;
    platform::Ref<platform::SceneObject> levelText;
    platform::Ref<platform::SceneObject> cart;

    static float orthographicSizeFor(int screenWidth, int screenHeight);
    // Where the ground line is, from the middle of the view.
    static float groundOffset(float orthographicSize) { return -orthographicSize + kGroundBand; }

    int executionOrder() const override { return -10; }

protected:
    void onCreate() override;
};

}  // namespace downhill
