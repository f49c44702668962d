#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace art {

// Collects the sprites of one atlas as drawing functions, packs them onto one page and writes
// atlases/<name>.png (8-bit RGBA, straight alpha) with atlases/<name>.json beside it.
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
        int aliasOf = -1;
    };

    std::string name_;
    int pixelsPerUnit_;
    int frames_ = 0;
    std::vector<Sprite> sprites_;
};

}  // namespace art
