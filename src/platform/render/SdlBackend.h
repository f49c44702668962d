#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/ScreenRect.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace platform {

class Texture;

// Draws draw lists with an SDL renderer, one geometry call per run of items that share a texture
// (the window's accelerated renderer, or the software one for screenshots). A texture's upload
// lives as long as the texture: it goes with the next draw after the texture is freed.
class SdlBackend : public RenderBackend {
public:
    struct Options {
        // Give textures' CPU pixels back once uploaded (the window's renderer, the only back
        // end that meets them). Taken only where white silhouettes can then be made on the GPU.
        bool releasePixels = false;
    };
    explicit SdlBackend(SDL_Renderer* renderer) : SdlBackend(renderer, Options{}) {}
    SdlBackend(SDL_Renderer* renderer, Options options);
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;
    ~SdlBackend() override;

    void draw(const DrawList& list) override;
    // Draws the list without clearing first.
    void drawOver(const DrawList& list);
    // Draws only inside `area` (whole pixels of the current target): fills it with the clear
    // colour, then draws the list over it. The rest of the target keeps what it held.
    void drawInside(const DrawList& list, const ScreenRect& area);
    // Geometry calls of the last draw.
    std::size_t drawCalls() const { return drawCalls_; }
    // Whether uploaded textures give their CPU pixels back.
    bool releasesPixels() const { return releasePixels_; }
    // Textures uploaded and kept (silhouettes counted apart), and the bytes of pixels they hold
    // in the driver.
    std::size_t uploadedCount() const { return textures_.size(); }
    std::size_t uploadedBytes() const { return uploadedBytes_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Texture> source;
        std::uint64_t version = 0;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    SDL_Texture* upload(const std::shared_ptr<const Texture>& texture, bool silhouette);
    // A Yuv420 texture (a video picture).
    SDL_Texture* uploadYuv(const Texture& texture, Uploaded& slot);
    // A texture whose picture its GPU source draws straight into the uploaded copy.
    SDL_Texture* uploadFromGpu(const Texture& texture, Uploaded& slot);
    // Makes the slot's SDL texture for `texture` if it has none yet; false when SDL cannot.
    bool createFor(const Texture& texture, Uploaded& slot, std::uint32_t format, int access);
    // A white copy of an uploaded texture with its alpha, drawn on the GPU.
    SDL_Texture* whiten(SDL_Texture* source, int width, int height);
    void forgetUnused();

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software rasteriser, which needs long triangles cut
    bool releasePixels_ = false;
    std::unordered_map<std::uint64_t, Uploaded> textures_;  // key: id * 2 + silhouette
    std::vector<int> indices_;
    // The vertices of one run and where each of the list's vertices went in it (valid where
    // `run` is the current run's number): SDL checks every vertex it is given on each call.
    struct Moved {
        std::uint64_t run = 0;
        int at = 0;
    };
    std::vector<SDL_Vertex> vertices_;  // the list's, as SDL takes them
    std::vector<SDL_Vertex> runVertices_;
    std::vector<Moved> moved_;
    std::uint64_t run_ = 0;
    std::uint64_t frame_ = 0;
    std::size_t drawCalls_ = 0;
    std::size_t uploadedBytes_ = 0;
    const SDL_Rect* clip_ = nullptr;  // during `drawInside`
};

}  // namespace platform
