#pragma once

#include <cairo.h>

#include <filesystem>
#include <functional>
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

class HeroSheet {
public:
    static constexpr double kGroundFromBottom = 12;
    static constexpr double kPivotAboveGround = 138;

    // Adds the frames as "<atlas>_<n>" (or as `prefix`_<n> when given) to an atlas.
    static void addFrames(art::AtlasWriter& atlas, const HeroClip& clip);
    // Writes the clip's atlas and, when it has one, the manifest of its mirror twin, which
    // shows the same page flipped.
    static void write(const HeroClip& clip, const std::filesystem::path& dir);
    // Writes a manifest `mirror` whose numbered frames are the mirror images of the frames of
    // the atlas already written as `atlas` in `dir` (same page).
    static void writeMirrorManifest(const std::filesystem::path& dir, const std::string& atlas,
                                    const std::string& mirror);
};
