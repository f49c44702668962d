#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Vec3.h"
#include "platform/render/Clipper.h"
#include "platform/render/DrawList.h"
#include "platform/render/ScreenRect.h"
#include "platform/render/ScreenShape.h"

namespace platform {

class Camera;

// How a sprite meets the sprite masks.
enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// What a renderable draws with during one frame: the list, the camera and the active masks.
class RenderContext {
public:
    RenderContext(DrawList& list, const Camera* camera) : list_(&list), camera_(camera) {}

    DrawList& list() { return *list_; }
    const Camera* camera() const { return camera_; }
    int width() const { return list_->width; }
    int height() const { return list_->height; }
    // World to screen pixels through the camera (unchanged without one).
    Vec2 toScreen(Vec3 world) const;

    std::vector<ScreenShape>& masks() { return masks_; }
    // A rectangle everything drawn is cut to (a scroll viewport); nested ones intersect.
    void pushClip(const ScreenRect& rect);
    void popClip();

    // Draws a convex polygon as one item, cut by the clip rectangles and the masks.
    void drawPolygon(const std::string& label, const std::shared_ptr<const Texture>& texture,
                     int sortingOrder, float depth, Clipper::Polygon polygon,
                     MaskInteraction mask = MaskInteraction::None, bool silhouette = false);

private:
    DrawList* list_;
    const Camera* camera_;
    std::vector<ScreenShape> masks_;
    std::vector<ScreenRect> clips_;
};

}  // namespace platform
