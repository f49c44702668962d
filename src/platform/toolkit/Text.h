/*
 * Holds a string, a font size and an alignment for each axis; the setters only store what they are
 * given and trigger no layout or redraw themselves.
 */
#pragma once

#include <string>

#include "platform/toolkit/Graphic.h"

namespace platform {

// Text in the interface font, placed in its rectangle by the alignment.
class Text : public Graphic {
public:
    enum class Align { Start, Middle, End };  // left/bottom, centre, right/top

    const std::string& text() const { return text_; }
    // Taken by value and moved in, so a temporary string is not copied.
    void setText(std::string text) { text_ = std::move(text); }
    int fontSize() const { return fontSize_; }
    // The size is stored unchecked, zero and negative values included.
    void setFontSize(int size) { fontSize_ = size; }
    Align horizontal() const { return horizontal_; }
    Align vertical() const { return vertical_; }
    void setAlignment(Align horizontal, Align vertical) {
        horizontal_ = horizontal;
        vertical_ = vertical;
    }

    void draw(RenderContext& context, const Canvas& canvas, float alpha) override;

private:
    std::string text_;
    int fontSize_ = 40;
    Align horizontal_ = Align::Middle;
    Align vertical_ = Align::Middle;
};

}  // namespace platform
