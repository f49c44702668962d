/*
 * Collects runs of poses into one flat list of frames and hands them to an atlas writer as drawing
 * callbacks. The clip calls append to the list, the lookups scan it, and addTo walks it in order.
 * Canvas size and ground are read only in addTo, so one setting holds for all frames, whether made
 * before or after the clips.
 */
#include "PoseAtlas.h"

#include <stdexcept>
#include <utility>

#include "BakeMain.h"
#include "PemmoPainter.h"

PoseAtlas::PoseAtlas(std::string name)
    : name_(std::move(name)), width_(PemmoPainter::kWidth), height_(PemmoPainter::kHeight) {}

PoseAtlas& PoseAtlas::canvas(int width, int height, double ground) {
    if (width < PemmoPainter::kWidth || height < PemmoPainter::kHeight) {
        throw std::invalid_argument("a hero canvas is at least a whole hero frame");
    }
    width_ = width;
    height_ = height;
    ground_ = ground;
    return *this;
}

PoseAtlas& PoseAtlas::clip(std::string clip, const PoseTimeline& timeline, int frames) {
    // The parameter hides the method of the same name, hence this->.
    return this->clip(std::move(clip), timeline.frames(frames));
}

PoseAtlas& PoseAtlas::clip(std::string clip, std::vector<PemmoPose> poses) {
    // Unnamed clips may repeat, since no alias is made for them.
    if (!clip.empty() && firstFrameOrZero(clip) != 0) {
        throw std::invalid_argument("clip \"" + clip + "\" added twice");
    }
    int index = 1;
    for (PemmoPose& pose : poses) {
        frames_.push_back({clip, index++, std::move(pose)});
    }
    return *this;
}

// Positions count from 1, which leaves 0 to mean "not found": after a clip of 8 frames the next
// one starts at 9.
int PoseAtlas::firstFrameOrZero(const std::string& clip) const {
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        if (frames_[i].clip == clip) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

int PoseAtlas::firstFrame(const std::string& clip) const {
    const int first = firstFrameOrZero(clip);
    if (first == 0) {
        throw std::invalid_argument("no clip \"" + clip + "\" in " + name_);
    }
    return first;
}

void PoseAtlas::addTo(art::AtlasWriter& atlas) const {
    const bool whole = width_ == PemmoPainter::kWidth && height_ == PemmoPainter::kHeight;
    const double dx = (width_ - PemmoPainter::kWidth) / 2.0;
    // Moves his ground line, 288 in a plain frame, to the canvas's own: a height of 420 with
    // ground 12 gives 420 - 12 - 288 = 120 down.
    const double dy = height_ - ground_ - (PemmoPainter::kGround + PemmoPainter::kHeadroom);
    for (const Frame& f : frames_) {
        // The callback captures its own copy, so it does not depend on this atlas staying alive.
        const PemmoPose pose = f.pose;
        atlas.addFrame(width_, height_, [pose, whole, dx, dy](cairo_t* cr) {
            if (!whole) {
                cairo_translate(cr, dx, dy);
            }
            PemmoPainter::draw(cr, pose);
        });
        if (!f.clip.empty()) {
            // Must follow addFrame: the writer's count is then the number of the frame just added.
            atlas.alias(f.clip + "-" + std::to_string(f.index),
                        name_ + "_" + std::to_string(atlas.frameCount()));
        }
    }
}

int PoseAtlas::bake(int argc, char** argv) const {
    return art::bakeAtlas(argc, argv, name_, [this](art::AtlasWriter& atlas) { addTo(atlas); });
}
