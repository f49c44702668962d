#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

// Collects the sprites of one atlas as drawing functions, packs them onto one page and writes
// atlases/<name>.png (8-bit RGBA, straight alpha) with atlases/<name>.json beside it. Each
// sprite is stored trimmed to its visible pixels (with a transparent pixel round them, inside
// the frame); the manifest says where that part lies in the frame, the frame's whole size, the
// rectangle of the visible pixels and the convex hull of the opaque ones, so the game needs no
// pixels to outline a sprite.
class AtlasWriter {
public:
    using Draw = std::function<void(cairo_t*)>;

    explicit AtlasWriter(std::string name, int pixelsPerUnit = 100);

    // A sprite drawn on a transparent w×h canvas (origin top left). Pivot fractions count from
    // the bottom-left corner.
    void add(std::string spriteName, int w, int h, Draw draw, double pivotX = 0.5,
             double pivotY = 0.5);
    // The next animation frame, named "<atlas>_<n>" with n counted from 1.
    void addFrame(int w, int h, Draw draw, double pivotX = 0.5, double pivotY = 0.5);
    // A second name for a sprite already added (same rectangle on the page).
    void alias(std::string spriteName, const std::string& existing);
    // A sprite that shows an existing one flipped left to right (its pivot too), sharing its
    // pixels: a left-facing frame of a right-facing one.
    void mirror(std::string spriteName, const std::string& existing);
    // The next animation frame as the mirror image of an existing sprite.
    void mirrorFrame(const std::string& existing);

    const std::string& name() const { return name_; }
    int frameCount() const { return frames_; }

    // Writes both files into `dir`, creating it when needed. Throws on failure.
    void write(const std::filesystem::path& dir) const;

private:
    struct Sprite {
        std::string name;
        int w = 0, h = 0;
        Draw draw;
        double pivotX = 0.5, pivotY = 0.5;
        int aliasOf = -1;   // the sprite whose entry this one repeats under another name
        int mirrorOf = -1;  // the sprite whose pixels this one shows flipped
    };
    int indexOf(const std::string& spriteName) const;

    std::string name_;
    int pixelsPerUnit_;
    int frames_ = 0;
    std::vector<Sprite> sprites_;
};

}  // namespace art
