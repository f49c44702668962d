#pragma once

#include <memory>

#include "platform/render/Sprite.h"
#include "platform/toolkit/Graphic.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

// A sprite (or a plain colour without one) stretched over its rectangle, optionally showing
// only a filled part of it.
class Image : public Graphic {
public:
    enum class Type {
        Simple,  // the sprite stretched over the rectangle
        // The sprite's border (its corners and rim) kept at its size, one canvas unit for each
        // pixel at 100 pixels per unit; only the middle stretches. As simple for a sprite
        // without a border, or one filled or keeping its aspect.
        Sliced,
    };
    enum class FillMethod {
        None,        // the whole image
        Vertical,    // from the bottom up
        Horizontal,  // from the left
        Radial360,   // a sweep about the centre, starting at `radialStart`
    };
    enum class RadialStart { Bottom, Right, Top, Left };

    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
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
    std::vector<Clipper::Polygon> slicedPolygons(const RectTransform::Rect& r, Color c) const;

    Type type_ = Type::Simple;
    std::shared_ptr<const Sprite> sprite_;
    FillMethod fillMethod_ = FillMethod::None;
    float fillAmount_ = 1.0f;
    RadialStart radialStart_ = RadialStart::Bottom;
    bool clockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform
