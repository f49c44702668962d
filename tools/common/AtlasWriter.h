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
//
// At a density above 1 everything is drawn that many times finer (every frame that many times
// as wide and high, at that many pixels per unit) into atlases/<name>@<density>x.png and .json,
// for screens that show the sprites bigger; the sprites keep their names, sizes in units and
// pivots, so the game uses either bake alike.
class AtlasWriter {
public:
    using Draw = std::function<void(cairo_t*)>;

    explicit AtlasWriter(std::string name, int pixelsPerUnit = 100, int density = 1);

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
    // The edges of a sprite (pixels of its frame) that keep their size when an interface image
    // stretches it sliced: a panel's rounded corners and rim.
    void border(const std::string& spriteName, int left, int bottom, int right, int top);

    const std::string& name() const { return name_; }
    int frameCount() const { return frames_; }
    int density() const { return density_; }
    // "<name>" at density 1, else "<name>@<density>x": the files' names without extension.
    std::string fileStem() const;

    // Writes both files into `dir`, creating it when needed. Throws on failure.
    void write(const std::filesystem::path& dir) const;

private:
    struct Sprite {
        std::string name;
        int w = 0, h = 0;
        Draw draw;
        double pivotX = 0.5, pivotY = 0.5;
        int aliasOf = -1;              // the sprite whose entry this one repeats under another name
        int mirrorOf = -1;             // the sprite whose pixels this one shows flipped
        int border[4] = {0, 0, 0, 0};  // left, bottom, right, top; frame pixels at density 1
    };
    int indexOf(const std::string& spriteName) const;

    std::string name_;
    int pixelsPerUnit_;
    int density_;
    int frames_ = 0;
    std::vector<Sprite> sprites_;
};

}  // namespace art
