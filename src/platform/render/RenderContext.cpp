/*
 * Projects points and cuts polygons for the frame being drawn. drawPolygon() applies the current
 * clip rectangle first and the masks second, then adds what remains to the draw list.
 */
#include "platform/render/RenderContext.h"

#include "platform/render/Camera.h"

namespace platform {

Vec2 RenderContext::toScreen(Vec3 world) const {
    if (camera_ == nullptr) {
        return world.xy();
    }
    return camera_->worldToScreenPoint(world).xy();
}

void RenderContext::pushClip(const ScreenRect& rect) {
    // Each entry is already cut by those below it, so the top one alone is the whole clip and a
    // pop restores the outer one.
    clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect));
}

void RenderContext::popClip() {
    if (!clips_.empty()) {
        clips_.pop_back();
    }
}

void RenderContext::drawPolygon(const std::string& label,
                                const std::shared_ptr<const Texture>& texture, int sortingOrder,
                                float depth, Clipper::Polygon polygon, MaskInteraction mask,
                                bool silhouette) {
    // Clipping comes before begin(), so a polygon cut away entirely starts no list item.
    if (!clips_.empty()) {
        polygon = Clipper::inside(polygon, clips_.back());
        if (polygon.empty()) {
            return;
        }
    }
    list_->begin(label, texture, sortingOrder, depth, silhouette);
    if (mask == MaskInteraction::None) {
        list_->addPolygon(polygon.data(), polygon.size());
        return;
    }
    // Masks can split the polygon, so several pieces may go into the one item begun above.
    const std::vector<Clipper::Polygon> pieces = mask == MaskInteraction::VisibleInsideMask
                                                     ? Clipper::insideAny(polygon, masks_)
                                                     : Clipper::outsideAll(polygon, masks_);
    for (const Clipper::Polygon& piece : pieces) {
        list_->addPolygon(piece.data(), piece.size());
    }
}

}  // namespace platform
