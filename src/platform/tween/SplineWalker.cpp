/*
 * Carries an object along a path by elapsed game time. `follow` stores the walk and puts the
 * object at the start; `onTick` then moves it until the time is up, sets it on the last point and
 * reports the arrival. The carrier is looked up again at each placement, so its current transform
 * counts.
 */
#include "platform/tween/SplineWalker.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/tween/Interpolate.h"

namespace platform {

// Replaces a walk under way, whose callback is dropped uncalled. An empty path starts no walk and
// reports no arrival.
void SplineWalker::follow(SplinePath path, float travelSeconds, std::function<void()> arrived) {
    path_ = std::move(path);
    travelSeconds_ = std::max(0.0f, travelSeconds);
    elapsed_ = 0.0f;
    arrived_ = std::move(arrived);
    walking_ = !path_.empty();
    if (walking_) {
        transform().setPosition(worldPoint(path_.pointAt(0.0f)));
    }
}

Vec3 SplineWalker::worldPoint(Vec3 point) const {
    const SceneObject* carrier = carrier_.get();
    return carrier != nullptr ? carrier->transform().transformPoint(point) : point;
}

float SplineWalker::progress() const {
    if (travelSeconds_ <= 0.0f) {
        // With no travel time there is nothing to divide by: progress is 0 until the tick that
        // arrives, then 1.
        return walking_ ? 0.0f : 1.0f;
    }
    return std::clamp(elapsed_ / travelSeconds_, 0.0f, 1.0f);
}

void SplineWalker::onTick() {
    if (!walking_) {
        return;
    }
    elapsed_ += engine().time().deltaTime();
    if (elapsed_ < travelSeconds_) {
        const Vec3 target = worldPoint(path_.pointAt(elapsed_ / travelSeconds_));
        // A smoothing of 10 at 0.02 s closes 0.2 of the gap; the cap at 1 stops a long frame from
        // overshooting the target.
        const float follow =
            smoothing_ > 0.0f ? std::min(1.0f, smoothing_ * engine().time().deltaTime()) : 1.0f;
        transform().setPosition(interpolate(transform().position(), target, follow));
        return;
    }
    // Cleared before the callback, so a `follow` made inside it keeps its own walking state.
    walking_ = false;
    transform().setPosition(worldPoint(path_.points().back()));
    if (arrived_) {
        // The callback may destroy this object or start another walk.
        const auto arrived = std::move(arrived_);
        arrived_ = nullptr;
        arrived();
    }
}

}  // namespace platform
