#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/render/TrailRenderer.h"
#include "platform/toolkit/Image.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {
class Canvas;
}

namespace house {

// What the two flying item icons share: the arc from a start to an end point in canvas units
// (from the centre of the root canvas), the easing helpers and the flash of the slot they land
// in.
class UIItemAnimation : public platform::Component {
public:
    float timeSpawnAnimation = 0.8f;  // seconds
    float timeFly = 1.0f;             // seconds
    float trajectory = 200.0f;        // arc height, canvas units
    float trajectoryRandomness = 0.2f;

    // Set by the code.
    platform::Vec3 startPosition;
    platform::Vec3 endPosition;
    platform::Ref<platform::SceneObject> parent;
    platform::Ref<platform::TrailRenderer> trailRenderer;
    platform::Ref<platform::RectTransform> CanvasRect;
    platform::Ref<platform::Image> WhiteIcon;

    void FlashIcon();
    static float OutEasing(float k) { return (2.0f - k) * k; }
    static float InEasing(float k) { return k * k; }

protected:
    // Takes the trail, the parent, the root canvas and the parent's "WhiteIcon"; enables the
    // icon's own image. False when the icon is in no canvas.
    bool takeParts();
    // A point of the root canvas in canvas units from its centre.
    platform::Vec3 fromCentre(platform::Vec3 canvasPosition) const;
    platform::Vec3 screenToCentre(platform::Vec2 screenPixels) const;
    // Moves the icon under the root canvas, at the same place.
    void moveToRootCanvas();
    void place(platform::Vec3 canvasPoint);
    // The arc from `startPosition` to `endPosition`, one step a frame.
    platform::Routine flight();
    void setTrail(bool emitting);

    platform::Canvas* rootCanvas() const;

    float startScale_ = 1.0f;
};

}  // namespace house
