#include "games/chase/ChaseLayers.h"

#include <string>

#include "platform/Engine.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

namespace chase {
namespace {

using platform::Layers;

struct Named {
    int layer;
    std::string_view name;
};

constexpr Named kNames[] = {
    {ChaseLayers::kHeld, ChaseLayers::kHeldName},
    {ChaseLayers::kObjects, ChaseLayers::kObjectsName},
    {ChaseLayers::kUntouchablesLayer, ChaseLayers::kUntouchables},
    {ChaseLayers::kPemmo, ChaseLayers::kPemmoName},
    {ChaseLayers::kGround, ChaseLayers::kGroundName},
    {ChaseLayers::kSky, ChaseLayers::kSkyName},
};

struct Apart {
    int a;
    int b;
};

// The pairs that never meet; every other pair does, as in a fresh world.
constexpr Apart kApart[] = {
    {ChaseLayers::kUntouchablesLayer, ChaseLayers::kPemmo},
    {ChaseLayers::kUntouchablesLayer, ChaseLayers::kHeld},
    {ChaseLayers::kUntouchablesLayer, ChaseLayers::kObjects},
    {ChaseLayers::kHeld, ChaseLayers::kObjects},
    // A held toy goes over the hero instead of bumping off him; let go there, it is his.
    {ChaseLayers::kHeld, ChaseLayers::kPemmo},
    {ChaseLayers::kPemmo, ChaseLayers::kGround},
    {ChaseLayers::kPemmo, ChaseLayers::kSky},
    {ChaseLayers::kSky, ChaseLayers::kGround},
};

}  // namespace

void ChaseLayers::apply(platform::Engine& engine) {
    for (const Named& n : kNames) {
        Layers::setName(n.layer, std::string(n.name));
    }
    platform::PhysicsWorld& world = platform::PhysicsWorld::of(engine);
    for (const Apart& pair : kApart) {
        world.setLayerCollision(pair.a, pair.b, false);
    }
    engine.createObject("ChaseLayers").addComponent<ChaseLayers>();
}

void ChaseLayers::onDestroy() {
    // Only a world still there (the engine may be closing) needs its pairs back.
    if (auto* world = engine().module<platform::PhysicsWorld>()) {
        for (const Apart& pair : kApart) {
            world->setLayerCollision(pair.a, pair.b, true);
        }
    }
    for (const Named& n : kNames) {
        if (Layers::name(n.layer) == n.name) {
            Layers::setName(n.layer, {});
        }
    }
}

}  // namespace chase
