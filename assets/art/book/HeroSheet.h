#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "PemmoPose.h"

// The Book game's hero frames: a pose of the rig, optionally with things drawn behind and in
// front of him (a stool, a ball, a basket), on a canvas large enough for the move. Every frame
// keeps the ground line 138 pixels below its pivot, like a plain hero frame, so that all his
// animations stand on the same spot of the track whatever their canvas.
struct HeroFrame {
    PemmoPose pose;
    double lift = 0;  // pixels he stands higher than the ground (on a stool)
    // Drawn with the ground point of the frame at (0, 0), y down, before and after the hero.
    std::function<void(cairo_t*)> behind;
    std::function<void(cairo_t*)> front;
};

struct HeroClip {
    std::string atlas;   // the atlas drawn (facing right, or facing the camera)
    std::string mirror;  // the left-facing twin sharing its pixels, or empty
    std::vector<HeroFrame> frames;
    int width = 256;
    int height = 300;
};

// Several hero atlases drawn onto a few shared pages. Each atlas is a manifest over its page:
// its numbered frames name the page's sprites, a frame that repeats an earlier pose on the same
// canvas (a clip starting from the run, say) is drawn once, and a left-facing twin lists the
// same sprites mirrored. So every picture is decoded once however many animations show it.
class HeroBook {
public:
    // The rig draws 100 pixels a unit; the game's hero is stored at 80 (as sharp as a 1280 by
    // 800 screen shows him, a little soft on a big tablet) to keep his many frames in memory.
    static constexpr double kScale = 0.8;
    static constexpr int kPixelsPerUnit = 80;
    static constexpr double kGroundFromBottom = 12;
    static constexpr double kPivotAboveGround = 138;

    // Starts a new page; the clips added after it are drawn onto it.
    void page(std::string name);
    void add(const HeroClip& clip);
    // Writes every page and every atlas manifest into `dir`.
    void write(const std::filesystem::path& dir) const;

    // The page sprites of an atlas's frames, in order (for a collection of animations).
    const std::vector<std::string>& framesOf(const std::string& atlas) const {
        return atlases_.at(atlas).sprites;
    }

private:
    struct Page {
        std::string name;
        art::AtlasWriter writer;
        // Plain frames already drawn (no props beside him), for sharing: pose and canvas.
        std::vector<std::pair<HeroClip, std::string>> drawn;
    };
    struct Atlas {
        std::string page;
        std::vector<std::string> sprites;
        bool mirrored = false;
    };
    std::vector<Page> pages_;
    std::map<std::string, Atlas> atlases_;
    std::vector<std::string> order_;
};
