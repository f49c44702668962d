/*
 * Lists the screen rectangles that a press could hit, from two sources: interface elements with an
 * active pointer handler, and active colliders. One walk over the scene's objects turns each
 * candidate into pixel corners, around makes a box of them and clip cuts it to the screen or
 * rejects it. An object that has both sources, or several colliders, gives several targets of the
 * same name.
 */
#include "TargetFinder.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/toolkit/Canvas.h"
#include "platform/toolkit/DragHandler.h"
#include "platform/toolkit/PointerClickHandler.h"
#include "platform/toolkit/PointerDownHandler.h"
#include "platform/toolkit/RectTransform.h"

namespace monkey {
namespace {

using platform::Vec2;

// Handlers are found by dynamic_cast over all components, because one component may be several
// things at once. A disabled handler does not count, and one active handler of these three kinds
// is enough.
bool answersPointer(const platform::SceneObject& object) {
    for (platform::Component* c : object.getComponents<platform::Component>()) {
        if (!c->isActiveAndEnabled()) {
            continue;
        }
        if (dynamic_cast<platform::PointerDownHandler*>(c) != nullptr ||
            dynamic_cast<platform::PointerClickHandler*>(c) != nullptr ||
            dynamic_cast<platform::DragHandler*>(c) != nullptr) {
            return true;
        }
    }
    return false;
}

// Clipped to the screen; false when nothing of it is on screen.
bool clip(Target& target, const platform::Engine& engine) {
    const Vec2 screen{static_cast<float>(engine.screenWidth()),
                      static_cast<float>(engine.screenHeight())};
    // A box from x -80 to 80 becomes 0 to 80. One wholly off the left edge, from -200 to -50,
    // becomes 0 to -50, and its negative width fails the test for at least one pixel below.
    target.min = {std::max(target.min.x, 0.0f), std::max(target.min.y, 0.0f)};
    target.max = {std::min(target.max.x, screen.x), std::min(target.max.y, screen.y)};
    return target.max.x - target.min.x >= 1.0f && target.max.y - target.min.y >= 1.0f;
}

// Reads points[0] before the loop, so count must be at least 1. The corners may come in any order,
// since each axis takes its own minimum and maximum.
Target around(const std::string& name, const Vec2* points, int count) {
    Target t{name, points[0], points[0]};
    for (int i = 1; i < count; ++i) {
        t.min = {std::min(t.min.x, points[i].x), std::min(t.min.y, points[i].y)};
        t.max = {std::max(t.max.x, points[i].x), std::max(t.max.y, points[i].y)};
    }
    return t;
}

}  // namespace

std::vector<Target> TargetFinder::find(platform::Engine& engine) {
    std::vector<Target> found;
    platform::Camera* camera = platform::Camera::main(engine);
    // Without a main camera the first one stands in; with none at all, interface elements are
    // still listed but colliders are left out.
    if (camera == nullptr) {
        camera = platform::Camera::first(engine);
    }
    engine.forEachObject([&found, &engine, camera](platform::SceneObject& object) {
        if (const auto* rect = object.getComponent<platform::RectTransform>();
            rect != nullptr && answersPointer(object)) {
            Vec2 corners[4];
            platform::Canvas::screenCorners(*rect, corners);
            Target t = around(object.name(), corners, 4);
            if (clip(t, engine)) {
                found.push_back(std::move(t));
            }
        }
        if (camera == nullptr) {
            return;
        }
        for (const platform::Collider2D* collider : object.getComponents<platform::Collider2D>()) {
            if (!collider->isActiveAndEnabled()) {
                continue;
            }
            const platform::Bounds2D b = collider->bounds();
            // Collider bounds are flat, so the depth for the projection comes from the object
            // itself.
            const float depth = object.transform().position().z;
            // World y grows upwards and screen y downwards, so the world minimum lands at the
            // bottom of the box; around puts the two corners back in order.
            const Vec2 corners[2] = {{camera->worldToScreenPoint({b.min.x, b.min.y, depth}).x,
                                      camera->worldToScreenPoint({b.min.x, b.min.y, depth}).y},
                                     {camera->worldToScreenPoint({b.max.x, b.max.y, depth}).x,
                                      camera->worldToScreenPoint({b.max.x, b.max.y, depth}).y}};
            Target t = around(object.name(), corners, 2);
            if (clip(t, engine)) {
                found.push_back(std::move(t));
            }
        }
    });
    return found;
}

}  // namespace monkey
