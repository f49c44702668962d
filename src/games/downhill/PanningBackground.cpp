/*
 * Keeps a backdrop strip filled while it scrolls. Creation lays copies out at whole repeat
 * distances from each source picture, and each tick shifts the layer's children before checking
 * which pictures have passed the left edge. The camera position saved at the end of one step is
 * the starting point for the next.
 */
#include "games/downhill/PanningBackground.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Camera.h"

namespace downhill {

void PanningBackground::onCreate() {
    if (platform::Camera* camera = cameraComponent.get()) {
        // Without this the first tick would count the camera's whole distance from the initial
        // value as travel.
        previousCameraPosition = camera->transform().position();
    }
    const float d = horizontalRepeatDistance;
    for (const auto& ref : panningObjects) {
        platform::SceneObject* picture = ref.get();
        if (picture == nullptr) {
            continue;
        }
        // At a distance of 19.19 the copies lie at -19.19, 19.19 and 38.38 from the source, which
        // keeps its own place.
        for (const float offset : {-d, d, 2 * d}) {
            platform::InstantiateOptions beside;
            beside.parent = picture->parent();
            platform::SceneObject& copy = engine().instantiate(*picture, beside);
            copy.transform().setLocalPosition(picture->transform().localPosition() +
                                              platform::Vec3{offset, 0, 0});
            copy.transform().setLocalEulerAngles(picture->transform().localEulerAngles());
            copy.transform().setLocalScale(picture->transform().localScale());
            repeatableObjects.emplace_back(copy);
        }
        repeatableObjects.emplace_back(*picture);
    }
}

void PanningBackground::onTick() {
    platform::Camera* camera = cameraComponent.get();
    platform::Vec3 step = movementSpeed * engine().time().deltaTime() * movementMultiplier;
    if (movesWithCamera && camera != nullptr) {
        const platform::Vec3 now = camera->transform().position();
        // Replaces the speed-based step: 2 units of camera travel at a multiplier of 0.5 shift the
        // layer by -1.
        step = {-(now - previousCameraPosition).length() * movementMultiplier, 0, 0};
        previousCameraPosition = now;
    }
    for (std::size_t i = 0; i < object().childCount(); ++i) {
        platform::Transform& child = object().child(i).transform();
        child.setLocalPosition(child.localPosition() + step);
    }
    // With no camera there is no left edge to test, so pictures scroll without coming round.
    if (camera == nullptr) {
        return;
    }
    const float d = horizontalRepeatDistance;
    for (const auto& ref : repeatableObjects) {
        platform::SceneObject* picture = ref.get();
        if (picture == nullptr) {
            continue;
        }
        // For a picture centred on its position, this point is half a width beyond its right edge,
        // so it is well out of view before it jumps.
        const platform::Vec3 trailing = picture->transform().position() + platform::Vec3{d, 0, 0};
        if (camera->worldToViewportPoint(trailing).x < 0.0f) {
            picture->transform().setLocalPosition(picture->transform().localPosition() +
                                                  platform::Vec3{3 * d, 0, 0});
        }
    }
}

}  // namespace downhill
