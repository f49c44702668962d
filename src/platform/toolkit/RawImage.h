#pragma once

#include <memory>

#include "platform/render/Texture.h"
#include "platform/toolkit/Graphic.h"

namespace platform {

// A whole texture (a render target, a video frame) stretched over its rectangle.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    void setTexture(std::shared_ptr<const Texture> texture) { texture_ = std::move(texture); }

    void draw(RenderContext& context, const Canvas& canvas, float alpha) override;

private:
    std::shared_ptr<const Texture> texture_;
};

}  // namespace platform
