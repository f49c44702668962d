/*
 * Turns key poses on a frame axis into a pose for any frame. Keys are appended in increasing
 * order; at() finds the two around a frame, eases the fraction between them and blends their
 * poses, and frames() samples that at steps of one. at() needs at least one key.
 */
#include "PoseTimeline.h"

#include <cmath>
#include <stdexcept>

#include "PoseAtlas.h"

namespace {

// Each curve runs from 0 at t = 0 to 1 at t = 1, so keys are met whatever the ease. At t = 0.25,
// InOut gives about 0.16, In 0.06 and Out 0.44.
double eased(double t, PoseTimeline::Ease ease) {
    switch (ease) {
        case PoseTimeline::Ease::InOut:
            return t * t * (3 - 2 * t);
        case PoseTimeline::Ease::Linear:
            return t;
        case PoseTimeline::Ease::In:
            return t * t;
        case PoseTimeline::Ease::Out:
            return t * (2 - t);
        case PoseTimeline::Ease::Hold:
            return t < 1 ? 0 : 1;
    }
    return t;
}

}  // namespace

PoseTimeline& PoseTimeline::key(double frame, PemmoPose pose, Ease ease) {
    // Equal frames are refused too, as at() divides by the distance between neighbouring keys.
    if (!keys_.empty() && frame <= keys_.back().frame) {
        throw std::invalid_argument("key frames must increase");
    }
    if (loops() && frame >= keys_.front().frame + period_) {
        throw std::invalid_argument("a loop's keys must lie within one period");
    }
    keys_.push_back({frame, std::move(pose), ease});
    return *this;
}

PoseTimeline& PoseTimeline::loop(double period, Ease ease) {
    // Written as a negation so that a NaN period is refused as well.
    if (!(period > 0) || (!keys_.empty() && keys_.back().frame >= keys_.front().frame + period)) {
        throw std::invalid_argument("a loop's period must hold all its keys");
    }
    period_ = period;
    wrapEase_ = ease;
    return *this;
}

PemmoPose PoseTimeline::at(double frame) const {
    if (keys_.empty()) {
        throw std::logic_error("timeline without keys");
    }
    const double first = keys_.front().frame;
    if (loops()) {
        // fmod keeps the sign of its first argument, hence the correction below: with first key 1
        // and period 24, frame 30 becomes 6, and frame 0 stays 0, then becomes 24.
        frame = first + std::fmod(frame - first, period_);
        if (frame < first) {
            frame += period_;
        }
        const Key& last = keys_.back();
        if (frame > last.frame) {
            // With a last key at 19 and the first returning at 25, frame 22 gives t = 0.5.
            const double t = (frame - last.frame) / (first + period_ - last.frame);
            return blend(last.pose, keys_.front().pose, eased(t, wrapEase_));
        }
    }
    if (frame <= first) {
        return keys_.front().pose;
    }
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        if (frame <= keys_[i].frame) {
            const double t = (frame - keys_[i - 1].frame) / (keys_[i].frame - keys_[i - 1].frame);
            // The ease is that of the key being approached, not the one left behind.
            return blend(keys_[i - 1].pose, keys_[i].pose, eased(t, keys_[i].ease));
        }
    }
    return keys_.back().pose;
}

std::vector<PemmoPose> PoseTimeline::frames(int count, double first) const {
    std::vector<PemmoPose> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) {
        out.push_back(at(first + i));
    }
    return out;
}

int PoseTimeline::bake(int argc, char** argv, const std::string& atlasName, int frames) const {
    // The empty clip name bakes numbered frames without aliases.
    return PoseAtlas(atlasName).clip("", *this, frames).bake(argc, argv);
}
