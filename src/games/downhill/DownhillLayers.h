#pragma once

namespace platform {
class PhysicsWorld;
}

namespace downhill {

// The physics layers of the ride and which of them meet. The cart's wheels touch only the
// ground and the ramp, so an obstacle or a ball passes under them while the hero is in the air
// with the cart's box switched off; each sensor hears only what it looks for.
class DownhillLayers {
public:
    static constexpr int Ground = 8;        // the ground strip
    static constexpr int CartBox = 9;       // the cart's box collider ("Collider")
    static constexpr int CartWheels = 10;   // what the cart rolls on
    static constexpr int Collectable = 11;  // balls and flying things, the special object
    static constexpr int Obstacle = 12;
    static constexpr int Ramp = 13;
    static constexpr int CatchSensor = 14;     // the catching zone above the cart
    static constexpr int ObstacleSensor = 15;  // "ObstacleDetector", ahead of the cart
    static constexpr int RampSensor = 16;      // "RampDetector"
    static constexpr int Cleaner = 17;         // the zone behind the view that clears what passed

    static constexpr int kFirst = Ground;
    static constexpr int kLast = Cleaner;

    // Sets the layer-against-layer matrix for the ride.
    static void apply(platform::PhysicsWorld& world);
    // Every pair of the ride's layers meets again, as in every other scene.
    static void restore(platform::PhysicsWorld& world);
};

}  // namespace downhill
