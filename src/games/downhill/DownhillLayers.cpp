/*
 * Switches the world's collision matrix between the ride's few chosen pairings and a state in
 * which each pair involving a ride layer meets. Both methods write the same rows, so the pairings
 * hold from apply until restore runs.
 */
#include "games/downhill/DownhillLayers.h"

#include <utility>

#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace downhill {
namespace {

// Each pair is listed in one order only. A ride layer meets nothing that isn't paired with it
// here, not even its own kind: two collectables pass through each other.
constexpr std::pair<int, int> kMeeting[] = {
    {DownhillLayers::CartWheels, DownhillLayers::Ground},
    {DownhillLayers::CartWheels, DownhillLayers::Ramp},
    {DownhillLayers::CartBox, DownhillLayers::Collectable},
    {DownhillLayers::CartBox, DownhillLayers::Obstacle},
    {DownhillLayers::Collectable, DownhillLayers::Ground},
    {DownhillLayers::Obstacle, DownhillLayers::Ground},
    {DownhillLayers::CatchSensor, DownhillLayers::Collectable},
    {DownhillLayers::ObstacleSensor, DownhillLayers::Obstacle},
    {DownhillLayers::RampSensor, DownhillLayers::Ramp},
    {DownhillLayers::Cleaner, DownhillLayers::Collectable},
    {DownhillLayers::Cleaner, DownhillLayers::Obstacle},
    {DownhillLayers::Cleaner, DownhillLayers::Ramp},
};

}  // namespace

void DownhillLayers::apply(platform::PhysicsWorld& world) {
    // The ride's layers meet nothing but what the table says; layer 0 (the interface, the
    // default of every other object) keeps meeting everything.
    for (int a = kFirst; a <= kLast; ++a) {
        for (int b = 0; b < platform::Layers::kCount; ++b) {
            world.setLayerCollision(a, b, false);
        }
    }
    // Must follow the clearing loop, which would wipe these pairs out.
    for (const auto& [a, b] : kMeeting) {
        world.setLayerCollision(a, b, true);
    }
}

// Sets the pairs to true outright, without remembering what they were before apply.
void DownhillLayers::restore(platform::PhysicsWorld& world) {
    for (int a = kFirst; a <= kLast; ++a) {
        for (int b = 0; b < platform::Layers::kCount; ++b) {
            world.setLayerCollision(a, b, true);
        }
    }
}

}  // namespace downhill
