#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/tween/SplinePath.h"

namespace platform {

// Moves its object once along a path, start to end in a set time of game time, at an even speed,
// without turning it, and reports the arrival. With a position smoothing factor k the object
// closes min(1, k × frame time) of its gap to the path point each frame (k = 0 follows the path
// exactly); on arrival it stands exactly on the last point either way.
//
// A path may be carried by a moving object: with a carrier set, its points are in the
// carrier's own space (`SplinePath::throughChildrenLocal`), so the walk follows the carrier
// wherever it goes meanwhile (into the box of a cart that drives on). Without one, or once the
// carrier is gone, the points are world positions.
class SplineWalker : public Component {
public:
    void follow(SplinePath path, float travelSeconds, std::function<void()> arrived = {});
    void setPositionSmoothing(float factor) { smoothing_ = factor < 0.0f ? 0.0f : factor; }
    // Set before `follow`; null walks in world space.
    void setCarrier(SceneObject* carrier) { carrier_ = carrier; }

    bool isWalking() const { return walking_; }
    // 0..1 of the travel time.
    float progress() const;
    const SplinePath& path() const { return path_; }

protected:
    void onTick() override;

private:
    Vec3 worldPoint(Vec3 point) const;

    Ref<SceneObject> carrier_;
    SplinePath path_;
    float travelSeconds_ = 0.0f;
    float elapsed_ = 0.0f;
    float smoothing_ = 0.0f;
    bool walking_ = false;
    std::function<void()> arrived_;
};

}  // namespace platform
