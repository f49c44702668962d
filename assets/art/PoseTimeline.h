#pragma once

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "BakeMain.h"
#include "PemmoPainter.h"
#include "PemmoPose.h"

// Key poses at frame numbers; frames between keys ease in and out, so motion starts and stops
// softly at every key.
class PoseTimeline {
public:
    PoseTimeline& key(double frame, PemmoPose pose) {
        if (!keys_.empty() && frame <= keys_.back().first) {
            throw std::invalid_argument("key frames must increase");
        }
        keys_.emplace_back(frame, std::move(pose));
        return *this;
    }

    PemmoPose at(double frame) const {
        if (keys_.empty()) {
            throw std::logic_error("timeline without keys");
        }
        if (frame <= keys_.front().first) {
            return keys_.front().second;
        }
        for (std::size_t i = 1; i < keys_.size(); ++i) {
            if (frame <= keys_[i].first) {
                const double t =
                    (frame - keys_[i - 1].first) / (keys_[i].first - keys_[i - 1].first);
                const double eased = t * t * (3 - 2 * t);
                return blend(keys_[i - 1].second, keys_[i].second, eased);
            }
        }
        return keys_.back().second;
    }

    // Bakes frames 1 .. `frames` of the timeline as the hero atlas `atlasName`.
    int bake(int argc, char** argv, const std::string& atlasName, int frames) const {
        return art::bakeAtlas(argc, argv, atlasName, [&](art::AtlasWriter& atlas) {
            for (int f = 1; f <= frames; ++f) {
                const PemmoPose pose = at(f);
                atlas.addFrame(PemmoPainter::kWidth, PemmoPainter::kHeight,
                               [pose](cairo_t* cr) { PemmoPainter::draw(cr, pose); });
            }
        });
    }

private:
    std::vector<std::pair<double, PemmoPose>> keys_;
};
