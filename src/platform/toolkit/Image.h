#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/toolkit/Graphic.h"

namespace platform {

// A sprite (or a plain colour without one) stretched over its rectangle, optionally showing
// only a filled part of it.
class Image : public Graphic {
public:
    enum class FillMethod {
        None,        // the whole image
        Vertical,    // from the bottom up
        Horizontal,  // from the left
        Radial360,   // a sweep about the centre, starting at `radialStart`
    };
    enum class RadialStart { Bottom, Right, Top, Left };

    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod method) { fillMethod_ = method; }
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);
    RadialStart radialStart() const { return radialStart_; }
    void setRadialStart(RadialStart start) { radialStart_ = start; }
    bool clockwise() const { return clockwise_; }
    void setClockwise(bool clockwise) { clockwise_ = clockwise; }
    // Keep the sprite's proportions, centred in the rectangle.
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep) { preserveAspect_ = keep; }

    void draw(RenderContext& context, const Canvas& canvas, float alpha) override;

    // The shown part in local units (for tests and hit tests): convex pieces of the rectangle.
    std::vector<Clipper::Polygon> shownPolygons(float alpha = 1.0f) const;

private:
    std::shared_ptr<const Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    RadialStart radialStart_ = RadialStart::Bottom;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
