#pragma once

namespace platform {

class DrawList;

// Turns a frame's draw list into pixels (or a record of it).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void draw(const DrawList& list) = 0;
};

}  // namespace platform
