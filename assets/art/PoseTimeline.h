#pragma once

#include <string>
#include <utility>
#include <vector>

#include "PemmoPose.h"

// Key poses at frame numbers and the frames between them.
//
// Each key says how the stretch arriving at it moves: eased in and out (the default, motion
// starts and stops softly at every key), linear (steady, for cycles), easing in (speeding up: a
// fall), easing out (slowing down: rising to the top of a jump) or held (the pose before it stays
// until the key's frame).
//
// A looping timeline wraps round: after its last key it moves on to its first again, which comes
// back `period` frames after it, so frame f and frame f + period are the same pose.
class PoseTimeline {
public:
    enum class Ease { InOut, Linear, In, Out, Hold };

    // Frames must increase; in a loop they must lie within one period of the first key.
    PoseTimeline& key(double frame, PemmoPose pose, Ease ease = Ease::InOut);
    // Makes the timeline a cycle of `period` frames; `ease` is how the last key moves on to the
    // first.
    PoseTimeline& loop(double period, Ease ease = Ease::Linear);

    PemmoPose at(double frame) const;
    // Frames first, first + 1, ... (`count` of them): what an atlas bakes.
    std::vector<PemmoPose> frames(int count, double first = 1) const;

    bool loops() const { return period_ > 0; }

    // Bakes frames 1 .. `frames` of the timeline as the hero atlas `atlasName`.
    int bake(int argc, char** argv, const std::string& atlasName, int frames) const;

private:
    struct Key {
        double frame;
        PemmoPose pose;
        Ease ease;
    };
    std::vector<Key> keys_;
    double period_ = 0;
    Ease wrapEase_ = Ease::Linear;
};
