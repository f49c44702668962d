#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace platform {

class Texture;

// Draws draw lists with an SDL renderer, one geometry call per run of items that share a texture
// (the window's accelerated renderer, or the software one for screenshots).
class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    void draw(const DrawList& list) override;
    // Draws the list without clearing first.
    void drawOver(const DrawList& list);
    // Geometry calls of the last draw.
    std::size_t drawCalls() const { return drawCalls_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
    };
    SDL_Texture* upload(const Texture& texture, bool silhouette);
    void forgetUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software rasteriser, which needs long triangles cut
    std::unordered_map<std::uint64_t, Uploaded> textures_;  // key: id * 2 + silhouette
    std::vector<int> indices_;
    std::uint64_t frame_ = 0;
    std::size_t drawCalls_ = 0;
};

}  // namespace platform
