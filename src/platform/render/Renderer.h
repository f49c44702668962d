#pragma once

#include <vector>

#include "platform/EngineModule.h"
#include "platform/render/DrawList.h"

namespace platform {

class Engine;
class RenderBackend;
class Renderable;

// Builds each frame's draw list in the render hook: the active sprite masks first, then every
// active renderable in drawing order. Back ends attached here draw every list; the window draws
// the latest one itself so that it can skip unchanged frames.
class Renderer : public EngineModule {
public:
    explicit Renderer(Engine& engine) : engine_(&engine) {}
    static Renderer& of(Engine& engine);

    void render() override;
    const DrawList& drawList() const { return list_; }
    // Not owned; detach before the back end goes.
    void attach(RenderBackend& backend);
    void detach(RenderBackend& backend);

private:
    Engine* engine_;
    DrawList list_;
    std::vector<RenderBackend*> backends_;
    struct Entry {
        Renderable* renderable;  // only during `render`
        int pass;
        int order;
        float depth;
        int id;
    };
    std::vector<Entry> entries_;  // kept to reuse its storage
};

}  // namespace platform
