/*
 * Builds the scenery behind the chase out of sprites from one atlas. The sky, sun and floor are
 * children of the camera and move with it, while the clouds, hills, trees and ground hang under
 * holders of their own in the world. Each holder carries a RepeatingBackground that is given the
 * camera, a drift and a repeat distance, and then the pieces it is to move.
 */
#include "games/chase/ChaseBackdrop.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/render/Atlases.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "services/RepeatingBackground.h"

namespace chase {
namespace {

using platform::SceneObject;
using platform::Vec3;

struct Piece {
    const char* sprite;
    float x;
    float y;
    float scale;
};

// One strip of scenery; its pieces share a sorting order, a depth and a scroller.
struct Layer {
    const char* name;
    int order;
    float depth;   // world z: farther layers lie deeper
    float drift;   // units per second to the right: far layers seem to move slower
    float repeat;  // units a piece jumps ahead once it has passed the left edge
    std::vector<Piece> pieces;
};

SceneObject& sprite(platform::Engine& engine, const std::string& name, SceneObject* parent,
                    const std::shared_ptr<const platform::SpriteAtlas>& atlas,
                    const char* spriteName, int order) {
    SceneObject& o = engine.createObject(name, parent);
    auto& renderer = o.addComponent<platform::SpriteRenderer>();
    renderer.setSortingOrder(order);
    // Without the atlas the object is still made, only with no sprite set, so the layers keep
    // their structure.
    if (atlas) {
        renderer.setSprite(atlas->sprite(spriteName));
    }
    return o;
}

}  // namespace

void ChaseBackdrop::build(platform::Engine& engine, SceneObject& camera) {
    const auto meadow = platform::Atlases::of(engine).find("chase-meadow");

    // With the camera: the sky's gradient, the sun and the meadow below the path. The camera
    // sits at z = -10, so local depths count from there.
    SceneObject& sky = sprite(engine, "Sky", &camera, meadow, "sky", -100);
    sky.transform().setLocalPosition({0, 2.5f, 70});
    sky.transform().setLocalScale({650, 12.3f, 1});
    SceneObject& sun = sprite(engine, "Sun", &camera, meadow, "sun", -95);
    sun.transform().setLocalPosition({-1.6f, 3.0f, 68});
    // At world z 21 the floor lies nearer than the ground at 30, but its sorting order of -56
    // places it before the ground's -50.
    SceneObject& floor = sprite(engine, "Floor", &camera, meadow, "floor", -56);
    floor.transform().setLocalPosition({0, -6.3f, 31});
    floor.transform().setLocalScale({320, 50, 1});

    // Each repeat distance has to exceed the span of its pieces, so that a piece jumping ahead
    // lands past the last one. The ground has four pieces 10 apart and repeats at 40: the one at
    // -15 goes to 25, which is 10 beyond the one at 15. Changing the number or spacing of pieces
    // means changing the repeat as well.
    const std::vector<Layer> layers{
        {"Clouds",
         -90,
         55,
         2.6f,
         32,
         {{"cloud-1", -11, 2.6f, 1},
          {"cloud-2", -3, 3.5f, 1},
          {"cloud-3", 5, 2.2f, 1},
          {"cloud-2", 13, 3.3f, 0.8f}}},
        {"FarHills",
         -80,
         50,
         2.0f,
         36,
         {{"hills-far", -12, -2.6f, 2.5f},
          {"hills-far", 0, -2.6f, 2.5f},
          {"hills-far", 12, -2.6f, 2.5f}}},
        {"NearHills",
         -75,
         45,
         1.4f,
         36,
         {{"hills-near", -6, -2.95f, 2.5f},
          {"hills-near", 6, -2.95f, 2.5f},
          {"hills-near", 18, -2.95f, 2.5f}}},
        {"Trees",
         -70,
         40,
         0.8f,
         36,
         {{"tree-round", -13, -2.55f, 1.1f},
          {"bush", -8, -2.6f, 0.8f},
          {"tree-pine", -1, -2.55f, 1.05f},
          {"tree-round", 6, -2.55f, 0.95f},
          {"bush", 11, -2.6f, 0.9f},
          {"tree-pine", 16, -2.55f, 0.9f}}},
        {"Ground",
         -50,
         30,
         0.0f,
         40,
         {{"ground", -15, kGroundY, 1},
          {"ground", -5, kGroundY, 1},
          {"ground", 5, kGroundY, 1},
          {"ground", 15, kGroundY, 1}}},
    };
    auto* eye = camera.getComponent<platform::Camera>();
    for (const Layer& layer : layers) {
        SceneObject& holder = engine.createObject(layer.name);
        auto& scroll = holder.addComponent<services::RepeatingBackground>();
        // A camera object without a Camera component leaves the scroller's reference unset.
        if (eye != nullptr) {
            scroll.cameraComponent = *eye;
        }
        scroll.additionalMovementSpeed = {layer.drift, 0, 0};
        scroll.repeatDistance = layer.repeat;
        int n = 0;
        for (const Piece& piece : layer.pieces) {
            // Numbered from 1 within the layer, as in "Clouds-1", because the same sprite can
            // occur more than once.
            SceneObject& o = sprite(engine, std::string(layer.name) + "-" + std::to_string(++n),
                                    &holder, meadow, piece.sprite, layer.order);
            // Depth goes into the local position, which equals world z only while the holder stays
            // at the origin.
            o.transform().setLocalPosition({piece.x, piece.y, layer.depth});
            o.transform().setLocalScale({piece.scale, piece.scale, 1});
            scroll.repeatableObjects.emplace_back(o);
        }
    }
}

}  // namespace chase
