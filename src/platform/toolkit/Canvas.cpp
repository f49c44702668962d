/*
 * Draws a tree of interface objects and finds which graphics lie under a screen point. Both start
 * by settling the root canvas, which fits it to the screen and lays out its rectangles, and then
 * go down the tree in the same order, parents before children. Opacity and clip rectangles are
 * carried along on the way. An enabled child canvas that overrides sorting is left out of both
 * walks, as it draws on its own. Mode and scale are taken from the topmost canvas, so nested ones
 * follow it.
 */
#include "platform/toolkit/Canvas.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderContext.h"
#include "platform/toolkit/CanvasGroup.h"
#include "platform/toolkit/CanvasScaler.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/InterfaceEvents.h"
#include "platform/toolkit/RectMask.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {
namespace {

// Checks on which side of each edge the point lies. For corners (0,0), (4,0), (4,2), (0,2), the
// point (1,1) gives 4, 6, 4, 2, all positive, so it is inside; (5,1) gives 4 and -2 on the first
// two edges, so it is outside. Either winding works, which matters because the flip to screen
// coordinates reverses it. A zero, from a point on an edge, counts for neither side.
bool insideQuad(const Vec2 q[4], Vec2 p) {
    int positive = 0;
    int negative = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = q[i];
        const Vec2 b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (!std::isfinite(cross)) {
            return false;  // a point or corner that is no number lies under nothing
        }
        positive += cross > 0.0f ? 1 : 0;
        negative += cross < 0.0f ? 1 : 0;
    }
    // All on one side, and not all on the edges: a rectangle shrunk to a point covers nothing.
    return (positive == 0 || negative == 0) && positive + negative > 0;
}

const Camera* viewCamera(Engine& engine) {
    const Camera* camera = Camera::main(engine);
    return camera != nullptr ? camera : Camera::first(engine);
}

// A canvas below `node` that draws on its own.
bool ownCanvas(const SceneObject& node) {
    const auto* canvas = node.getComponent<Canvas>();
    return canvas != nullptr && canvas->enabled() && canvas->overrideSorting();
}

}  // namespace

void Canvas::onCreate() {
    if (object().getComponent<RectTransform>() == nullptr) {
        // settle gives up on a root without a RectTransform, and collect finds no hits on a node
        // without one.
        object().addComponent<RectTransform>();
    }
    InterfaceEvents::of(engine());
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
        // No stop at the first canvas found: the last one met on the way up is the topmost.
        if (auto* c = o->getComponent<Canvas>()) {
            root = c;
        }
    }
    return *root;
}

const Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (const SceneObject* o = object().parent(); o != nullptr; o = o->parent()) {
        if (const auto* c = o->getComponent<Canvas>()) {
            root = c;
        }
    }
    return *root;
}

bool Canvas::isNested() const {
    return &rootCanvas() != this;
}

float Canvas::scaleFactor() const {
    const Canvas& root = rootCanvas();
    if (root.mode_ == Mode::WorldSpace) {
        return 1.0f;
    }
    // Only a scaler on the root object counts; one on a nested canvas is not consulted.
    const auto* scaler = root.object().getComponent<CanvasScaler>();
    return scaler != nullptr ? scaler->scaleFactor(engine().screenWidth(), engine().screenHeight())
                             : 1.0f;
}

Renderable::Pass Canvas::pass() const {
    return rootCanvas().mode_ == Mode::ScreenOverlay ? Pass::Overlay : Pass::World;
}

int Canvas::drawOrder() const {
    // A canvas below another sorts with it unless it overrides the sorting.
    return isNested() && !overrideSorting_ ? rootCanvas().sortingOrder() : sortingOrder();
}

float Canvas::sortDepth() const {
    const Canvas& root = rootCanvas();
    if (root.mode_ == Mode::ScreenCamera) {
        const Camera* camera = viewCamera(engine());
        // A camera at z -10 with a plane distance of 100 gives 90; without a camera its z counts
        // as 0.
        return (camera != nullptr ? camera->transform().position().z : 0.0f) + planeDistance;
    }
    return root.mode_ == Mode::WorldSpace ? transform().position().z : 0.0f;
}

Vec2 Canvas::toScreen(Vec3 world) const {
    if (rootCanvas().mode_ == Mode::WorldSpace) {
        if (const Camera* camera = viewCamera(engine())) {
            return camera->worldToScreenPoint(world).xy();
        }
        return world.xy();
    }
    // In the screen modes world units are pixels with y upwards, while screen y runs downwards: on
    // a screen 1080 high, world y 1000 becomes 80. screenToCanvasPlane does the reverse and must
    // stay in step.
    return {world.x, static_cast<float>(engine().screenHeight()) - world.y};
}

Vec3 Canvas::screenToCanvasPlane(Vec2 screen) const {
    const Canvas& root = rootCanvas();
    if (root.mode_ == Mode::WorldSpace) {
        if (const Camera* camera = viewCamera(engine())) {
            // The distance along z from the camera to the root's plane, so that the point lands on
            // the canvas rather than at the camera.
            const float depth = root.transform().position().z - camera->transform().position().z;
            return camera->screenToWorldPoint({screen.x, screen.y, depth});
        }
        return {screen.x, screen.y, 0.0f};
    }
    return {screen.x, static_cast<float>(engine().screenHeight()) - screen.y, 0.0f};
}

bool Canvas::screenToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local) {
    const auto* canvas = rect.object().getComponentInParent<Canvas>();
    if (canvas == nullptr) {
        return false;
    }
    // Written only when a canvas is found; on false the caller's value is untouched.
    local = rect.transform().inverseTransformPoint(canvas->screenToCanvasPlane(screen)).xy();
    return true;
}

void Canvas::screenCorners(const RectTransform& rect, Vec2 out[4]) {
    const auto* canvas = rect.object().getComponentInParent<Canvas>();
    const RectTransform::Rect r = rect.rect();
    // The corners go round the rectangle in order, as insideQuad needs neighbouring corners to
    // form its edges.
    const Vec2 local[4] = {r.min(), {r.x + r.width, r.y}, r.max(), {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) {
        const Vec3 world = rect.transform().transformPoint({local[i].x, local[i].y, 0.0f});
        out[i] = canvas != nullptr ? canvas->toScreen(world) : world.xy();
    }
}

void Canvas::settle() {
    Canvas& root = rootCanvas();
    auto* rect = root.object().getComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    // A world-space root keeps the placement and size it was given; only its layout is settled
    // below.
    if (root.mode_ != Mode::WorldSpace) {
        const float scale = root.scaleFactor();
        const auto w = static_cast<float>(engine().screenWidth());
        const auto h = static_cast<float>(engine().screenHeight());
        Transform& t = root.transform();
        t.setLocalPosition({w * 0.5f, h * 0.5f, 0.0f});
        t.setLocalEulerAngles({});
        t.setLocalScale({scale, scale, scale});
        // Dividing by the scale cancels the scale set on the transform: a 1920 by 1080 screen at
        // scale 2 gives a root of 960 by 540 units, which covers the screen again once scaled.
        rect->setRootSize({w / scale, h / scale});
        if (rect->pivot() != Vec2{0.5f, 0.5f}) {
            rect->setPivot({0.5f, 0.5f});
        }
    }
    rect->settle();
}

void Canvas::draw(RenderContext& context) {
    if (isNested() && !overrideSorting_) {
        return;  // drawn with its parent canvas
    }
    settle();
    walk(object(), 1.0f, context);
}

void Canvas::walk(SceneObject& node, float alpha, RenderContext& context) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (const auto* group = node.getComponent<CanvasGroup>();
        group != nullptr && group->enabled()) {
        // alpha is a by-value parameter, so the product reaches this node's graphics and its
        // children but not its siblings. Groups of 0.5 and 0.5 leave 0.25.
        alpha *= group->alpha;
    }
    bool clipped = false;
    if (const auto* mask = node.getComponent<RectMask>(); mask != nullptr && mask->enabled()) {
        if (const auto* rect = node.getComponent<RectTransform>()) {
            Vec2 corners[4];
            screenCorners(*rect, corners);
            // The clip is the upright box around the corners, so a rotated mask clips to its
            // bounding box.
            context.pushClip(ScreenRect::bounding(corners, 4));
            clipped = true;
        }
    }
    for (Graphic* graphic : node.getComponents<Graphic>()) {
        if (graphic->isActiveAndEnabled()) {
            graphic->draw(context, *this, alpha);
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneObject& child = node.child(i);
        if (!ownCanvas(child)) {
            walk(child, alpha, context);
        }
    }
    // Popped only if pushed here, and after the children, so that they are clipped and later
    // siblings are not.
    if (clipped) {
        context.popClip();
    }
}

std::vector<Canvas::Hit> Canvas::raycast(Vec2 screen) {
    settle();
    std::vector<ScreenRect> clips;
    std::vector<Hit> hits;
    collect(object(), screen, clips, hits);
    // Collected in drawing order, so reversing puts what was drawn last, and lies on top, first.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

void Canvas::collect(SceneObject& node, Vec2 screen, std::vector<ScreenRect>& clips,
                     std::vector<Hit>& hits) {
    if (!node.activeInHierarchy()) {
        return;
    }
    if (const auto* group = node.getComponent<CanvasGroup>();
        group != nullptr && group->enabled() && !group->blocksRaycasts) {
        // Drops the whole subtree, whatever groups further down say.
        return;
    }
    const auto* rect = node.getComponent<RectTransform>();
    bool clipped = false;
    if (const auto* mask = node.getComponent<RectMask>();
        mask != nullptr && mask->enabled() && rect != nullptr) {
        Vec2 corners[4];
        screenCorners(*rect, corners);
        const ScreenRect r = ScreenRect::bounding(corners, 4);
        // Each entry is already cut by the one before it, so testing the last covers every mask
        // above.
        clips.push_back(clips.empty() ? r : clips.back().intersect(r));
        clipped = true;
    }
    // A miss here does not end the descent: a child may reach outside its parent's rectangle and
    // still be hit.
    const bool visible = clips.empty() || clips.back().contains(screen);
    if (rect != nullptr && visible) {
        Vec2 corners[4];
        screenCorners(*rect, corners);
        if (insideQuad(corners, screen)) {
            for (Graphic* graphic : node.getComponents<Graphic>()) {
                if (graphic->isActiveAndEnabled() && graphic->raycastTarget()) {
                    hits.push_back({graphic, &node});
                    // One hit per object is enough, even if it carries several graphics.
                    break;
                }
            }
        }
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        SceneObject& child = node.child(i);
        if (!ownCanvas(child)) {
            collect(child, screen, clips, hits);
        }
    }
    if (clipped) {
        clips.pop_back();
    }
}

}  // namespace platform
