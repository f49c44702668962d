#pragma once

#include <memory>
#include <string>

#include "platform/Color.h"
#include "platform/render/Texture.h"

namespace platform {

class DrawList;

// A texture that frames are drawn into (a video preview, say) and that raw images show. It
// starts transparent and `clear` makes it so again.
class RenderTarget {
public:
    RenderTarget(int width, int height);

    int width() const { return texture_->width(); }
    int height() const { return texture_->height(); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }

    void clear(Color color = Color::clear());
    // Draws the list (its own size and clear colour ignored) over what the target holds.
    bool draw(const DrawList& list, std::string& error);

private:
    std::shared_ptr<Texture> texture_;
};

}  // namespace platform
