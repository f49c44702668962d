#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

// The chase's atlases share pages: each bake program draws a few whole atlases onto one page,
// tallest sprites first, and writes one manifest per atlas pointing at that page. Many small
// atlases of a few frames each would waste a third of their pages in gaps.
namespace chase_art {

// The sprites of one atlas as drawing functions, in the same terms as art::AtlasWriter.
class Frames {
public:
    using Draw = std::function<void(cairo_t*)>;
    struct Sprite {
        std::string name;
        int w = 0, h = 0;
        Draw draw;
        double pivotX = 0.5, pivotY = 0.5;
        std::string aliasOf;  // the sprite this name repeats; empty for a drawn one
    };

    explicit Frames(std::string atlas) : atlas_(std::move(atlas)) {}

    // The next animation frame, "<atlas>_<n>" with n from 1.
    void addFrame(int w, int h, Draw draw, double pivotX = 0.5, double pivotY = 0.5);
    void add(std::string name, int w, int h, Draw draw, double pivotX = 0.5, double pivotY = 0.5);
    // The next animation frame as a second name of one already added (no pixels of its own).
    void aliasFrame(int existingFrame);

    const std::string& atlas() const { return atlas_; }
    int frameCount() const { return frames_; }
    const std::vector<Sprite>& sprites() const { return sprites_; }

private:
    std::string atlas_;
    int frames_ = 0;
    std::vector<Sprite> sprites_;
};

using DrawAtlas = std::function<void(const std::string& atlas, Frames& frames)>;

// The whole main() of a page program: `program OUTPUT_DIR PAGE ATLAS...` writes
// OUTPUT_DIR/PAGE.png and OUTPUT_DIR/<atlas>.json for every atlas named, at `pixelsPerUnit`.
int bakePage(int argc, char** argv, const DrawAtlas& draw, int pixelsPerUnit = 100);

}  // namespace chase_art
