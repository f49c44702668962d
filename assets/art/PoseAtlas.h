#pragma once

#include <string>
#include <vector>

#include "AtlasWriter.h"
#include "PemmoPose.h"
#include "PoseTimeline.h"

// A hero atlas holding one or more named animations (clips). Frames are numbered
// "<atlas>_<n>" from 1 straight through all the clips, in the order they were added; the frames
// of a named clip are also named "<clip>-<k>", k from 1, so a game can find a clip's frames
// without counting. Each frame is a whole PemmoPainter frame (256 × 300, pivot in the middle)
// unless `canvas` gives a larger one (room for leaps and tumbles): there he stands centred
// across it with his ground line `ground` pixels above its bottom edge (12 in a plain frame).
class PoseAtlas {
public:
    explicit PoseAtlas(std::string name);

    PoseAtlas& canvas(int width, int height, double ground = 12);
    // Frames 1 .. `frames` of the timeline; for a cycle give its period, so that the last frame
    // leads back into the first.
    PoseAtlas& clip(std::string clip, const PoseTimeline& timeline, int frames);
    PoseAtlas& clip(std::string clip, std::vector<PemmoPose> poses);

    // The number of the first frame of a clip, counted from 1; throws for an unknown clip.
    int firstFrame(const std::string& clip) const;
    int frameCount() const { return static_cast<int>(frames_.size()); }

    void addTo(art::AtlasWriter& atlas) const;
    // The whole main() of an atlas program: `program <output-dir>`.
    int bake(int argc, char** argv) const;

private:
    int firstFrameOrZero(const std::string& clip) const;

    struct Frame {
        std::string clip;
        int index;  // within its clip, from 1
        PemmoPose pose;
    };
    std::string name_;
    int width_, height_;
    double ground_ = 12;
    std::vector<Frame> frames_;
};
