/*
 * Builds a frame's draw list from the engine's objects and passes it to the attached back ends.
 * One walk over the objects gathers both sort entries and mask shapes; the entries are then sorted
 * and drawn. Drawing waits for the walk to end because any renderable may need masks found later
 * in it. The list stays readable until the next frame clears it.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Renderable.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteOutline.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

// Reuses the engine's existing module, so repeated calls share one renderer.
Renderer& Renderer::of(Engine& engine) {
    if (auto* existing = engine.module<Renderer>()) {
        return *existing;
    }
    return engine.addModule<Renderer>(engine);
}

void Renderer::attach(RenderBackend& backend) {
    backends_.push_back(&backend);
}

void Renderer::detach(RenderBackend& backend) {
    std::erase(backends_, &backend);
}

void Renderer::render() {
    const Camera* camera = Camera::main(*engine_);
    // Without a main camera the first one found serves. With none at all the background is black,
    // masks are skipped and the context leaves points unprojected.
    if (camera == nullptr) {
        camera = Camera::first(*engine_);
    }
    list_.clear();
    list_.width = engine_->screenWidth();
    list_.height = engine_->screenHeight();
    list_.clearColor = camera != nullptr ? camera->backgroundColor() : Color::black();
    RenderContext context(list_, camera);

    entries_.clear();
    engine_->forEachObject([this, &context, camera](SceneObject& object) {
        for (std::size_t i = 0; i < object.componentCount(); ++i) {
            Component& component = object.component(i);
            if (!component.isActiveAndEnabled()) {
                continue;
            }
            if (auto* renderable = dynamic_cast<Renderable*>(&component)) {
                // The space must be found before the entry is built, because pass, order and depth
                // all depend on it.
                renderable->findScreenSpace();
                entries_.push_back({renderable, static_cast<int>(renderable->pass()),
                                    renderable->drawOrder(), renderable->sortDepth(),
                                    renderable->instanceId()});
            } else if (auto* mask = dynamic_cast<SpriteMask*>(&component);
                       mask != nullptr && mask->sprite() && camera != nullptr) {
                // The mask covers the hull of its sprite's opaque pixels, carried onto the
                // screen through the sprite's corners (an affine map keeps it convex).
                Vec3 corners[4];
                SpriteRenderer::worldCorners(*mask->sprite(), object.transform(), false, false,
                                             corners);
                const Vec3 across = corners[1] - corners[0];
                const Vec3 upward = corners[3] - corners[0];
                std::vector<Vec2> screen;
                for (const Vec2 f : SpriteOutline::convexHull(*mask->sprite())) {
                    // Hull points are fractions of the sprite's frame: (0, 0) lands on corner 0,
                    // (1, 0) on corner 1 and (0, 1) on corner 3.
                    screen.push_back(context.toScreen(corners[0] + across * f.x + upward * f.y));
                }
                context.masks().push_back(ScreenShape::of(std::move(screen)));
            }
        }
    });
    // Sorts by pass, order, depth, then id. With order 0, depth 5 draws before depth 2, and an
    // item of order 1 draws after both whatever its depth.
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        if (a.pass != b.pass) {
            return a.pass < b.pass;
        }
        if (a.order != b.order) {
            return a.order < b.order;
        }
        if (a.depth != b.depth) {
            return a.depth > b.depth;  // farther (larger z) first
        }
        return a.id < b.id;
    });
    for (const Entry& entry : entries_) {
        entry.renderable->draw(context);
    }
    // The spaces found are good for this frame only.
    for (const Entry& entry : entries_) {
        // Clearing the pointer keeps a renderable from holding on to a space that may be destroyed
        // between frames.
        entry.renderable->space_ = nullptr;
    }
    // The entries hold raw pointers, so they are dropped as soon as drawing ends.
    entries_.clear();
    for (RenderBackend* backend : backends_) {
        backend->draw(list_);
    }
}

}  // namespace platform
