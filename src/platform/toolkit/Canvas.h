#pragma once

#include <vector>

#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Vec2.h"
#include "platform/Vec3.h"
#include "platform/render/Renderable.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/ScreenSpace.h"

namespace platform {

class Graphic;
class RectTransform;

// The root of an interface tree: it places its rectangle, draws its elements in hierarchy order
// (parents below children, earlier siblings below later ones) and finds the element under a
// screen point.
//
// A screen-overlay canvas covers the screen, in canvas units of screen pixels divided by its
// scaler's factor, and draws above the world by its sorting order. A camera canvas is laid out
// the same way but sorts with the world at the camera's depth plus `planeDistance`. A world
// canvas is a rectangle in world units seen through the camera. A canvas below another draws
// with its parent unless it overrides the sorting.
class Canvas : public Renderable, public ScreenSpace {
public:
    enum class Mode { ScreenOverlay, ScreenCamera, WorldSpace };

    struct Hit {
        Ref<Graphic> graphic;
        Ref<SceneObject> object;
    };

    Mode mode() const { return mode_; }
    void setMode(Mode mode) { mode_ = mode; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool override) { overrideSorting_ = override; }
    float planeDistance = 10.0f;

    // The outermost canvas above (or this one).
    Canvas& rootCanvas();
    const Canvas& rootCanvas() const;
    bool isNested() const;
    // Screen pixels per canvas unit (1 for world canvases).
    float scaleFactor() const;

    Pass pass() const override;
    int drawOrder() const override;
    float sortDepth() const override;
    Vec2 spaceToScreen(Vec3 point) const override { return toScreen(point); }
    Pass spacePass() const override { return pass(); }
    int spaceOrder() const override { return drawOrder(); }
    float spaceDepth() const override { return sortDepth(); }
    void draw(RenderContext& context) override;

    // World (canvas-space) point to screen pixels, and a screen point onto the canvas plane.
    Vec2 toScreen(Vec3 world) const;
    Vec3 screenToCanvasPlane(Vec2 screen) const;
    // A screen point in the local space of `rect` (false when the rectangle is in no canvas).
    static bool screenToLocalPoint(const RectTransform& rect, Vec2 screen, Vec2& local);
    // A rectangle's corners on screen (bottom left, bottom right, top right, top left).
    static void screenCorners(const RectTransform& rect, Vec2 out[4]);

    // The elements that catch a touch at this screen point, topmost first.
    std::vector<Hit> raycast(Vec2 screen);
    // Brings the layout of this canvas's tree up to date.
    void settle();

protected:
    void onCreate() override;

private:
    void walk(SceneObject& node, float alpha, RenderContext& context);
    void collect(SceneObject& node, Vec2 screen, std::vector<ScreenRect>& clips,
                 std::vector<Hit>& hits);

    Mode mode_ = Mode::ScreenOverlay;
    bool overrideSorting_ = false;
};

}  // namespace platform
