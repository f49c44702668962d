#pragma once

#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/RenderBackend.h"

namespace platform {

// Keeps every frame's draw list, for tests and headless runs that check what was drawn.
class RecordingBackend : public RenderBackend {
public:
    void draw(const DrawList& list) override { frames_.push_back(list); }
    const std::vector<DrawList>& frames() const { return frames_; }
    const DrawList& last() const { return frames_.back(); }
    void clear() { frames_.clear(); }

private:
    std::vector<DrawList> frames_;
};

}  // namespace platform
