/*
 * Holds the settings of a text label in the world; the setters only store them and draw() reads
 * them afresh, so a change shows at the next draw.
 */
#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/CopyableComponent.h"
#include "platform/render/Renderable.h"

namespace platform {

// Text in the world, centred on its object, `pixelsPerUnit` font pixels to a world unit.
class TextRenderer : public CopyableComponent<TextRenderer, Renderable> {
public:
    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    int fontSize() const { return fontSize_; }
    void setFontSize(int pixels) { fontSize_ = pixels; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float ppu) { pixelsPerUnit_ = ppu; }

    void draw(RenderContext& context) override;

private:
    std::string text_;
    Color color_ = Color::white();
    int fontSize_ = 48;
    // At 100, a texture 250 pixels wide spans 2.5 world units; zero or less draws nothing.
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace platform
