#pragma once

namespace platform {
class Engine;
class SceneObject;
}  // namespace platform

namespace chase {

// The meadow behind the chase, from the atlas "chase-meadow": the sky, the sun and the meadow
// floor go with the camera; clouds, far and near hills and trees scroll at their own paces and
// the ground strip with the path lies still, each layer a `services::RepeatingBackground`.
class ChaseBackdrop {
public:
    static constexpr float kGroundY = -3.0f;  // the hero's ground line, world units

    static void build(platform::Engine& engine, platform::SceneObject& camera);
};

}  // namespace chase
