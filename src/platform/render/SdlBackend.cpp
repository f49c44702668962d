#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"

namespace platform {
namespace {

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Textures unused for this many frames are released.
constexpr std::uint64_t kTextureIdleFrames = 600;

// SDL's software rasteriser maps textures onto long triangles with errors of many pixels (a
// full-screen picture shows a visible seam along its diagonal). Textured triangles are cut into
// a regular grid of small ones with edges no longer than this.
constexpr float kLongestSoftwareEdge = 64.0f;

float lengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

// The grid point with weights (wa, wb, wc) / n of the corners. A point on an edge gets the same
// bits from both triangles that share the edge (a zero weight adds exactly nothing and the sum
// of the other two does not depend on their order), so the pieces meet without cracks.
SDL_Vertex gridPoint(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int wa, int wb,
                     int wc, int n) {
    const auto fa = static_cast<float>(wa);
    const auto fb = static_cast<float>(wb);
    const auto fc = static_cast<float>(wc);
    const auto fn = static_cast<float>(n);
    const auto blend = [&](float x, float y, float z) { return (x * fa + y * fb + z * fc) / fn; };
    const auto blendByte = [&](Uint8 x, Uint8 y, Uint8 z) {
        return static_cast<Uint8>((x * wa + y * wb + z * wc + n / 2) / n);
    };
    return {
        {blend(a.position.x, b.position.x, c.position.x),
         blend(a.position.y, b.position.y, c.position.y)},
        {blendByte(a.color.r, b.color.r, c.color.r), blendByte(a.color.g, b.color.g, c.color.g),
         blendByte(a.color.b, b.color.b, c.color.b), blendByte(a.color.a, b.color.a, c.color.a)},
        {blend(a.tex_coord.x, b.tex_coord.x, c.tex_coord.x),
         blend(a.tex_coord.y, b.tex_coord.y, c.tex_coord.y)}};
}

// Cuts triangle abc into n × n pieces, n set by its longest edge; the two halves of a rectangle
// get the same n, so their shared diagonal is cut at the same points.
void addSplit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b, int c) {
    const float longest = std::sqrt(
        std::max({lengthSquared(vertices[a], vertices[b]), lengthSquared(vertices[b], vertices[c]),
                  lengthSquared(vertices[c], vertices[a])}));
    const int n = std::max(1, static_cast<int>(std::ceil(longest / kLongestSoftwareEdge)));
    if (n == 1) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    // Point (i, j) has weight i of b and j of c; row j holds n - j + 1 points.
    std::vector<int> grid;
    grid.reserve(static_cast<std::size_t>((n + 1) * (n + 2) / 2));
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i + j <= n; ++i) {
            if (i == 0 && j == 0) {
                grid.push_back(a);
            } else if (i == n) {
                grid.push_back(b);
            } else if (j == n) {
                grid.push_back(c);
            } else {
                const SDL_Vertex va = vertices[a], vb = vertices[b], vc = vertices[c];
                vertices.push_back(gridPoint(va, vb, vc, n - i - j, i, j, n));
                grid.push_back(static_cast<int>(vertices.size()) - 1);
            }
        }
    }
    const auto at = [&grid, n](int i, int j) {
        // Rows before j hold (n + 1) + n + ... + (n - j + 2) points.
        return grid[static_cast<std::size_t>(j * (n + 1) - j * (j - 1) / 2 + i)];
    };
    // SDL draws two triangles in a row that share two vertices as one stretched copy of the
    // rectangle it takes them for, which goes wrong for mirrored pictures and for pieces that
    // only make a parallelogram. Each piece therefore gets vertices of its own (the same bits,
    // so still no cracks), and all upright pieces come before all upside-down ones.
    const auto piece = [&vertices, &indices](int p, int q, int r) {
        for (const int corner : {p, q, r}) {
            const SDL_Vertex copy = vertices[static_cast<std::size_t>(corner)];
            vertices.push_back(copy);
            indices.push_back(static_cast<int>(vertices.size()) - 1);
        }
    };
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i + j < n; ++i) {
            piece(at(i, j), at(i + 1, j), at(i, j + 1));
        }
    }
    for (int j = 0; j + 1 < n; ++j) {
        for (int i = 0; i + j + 1 < n; ++i) {
            piece(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
        }
    }
}

}  // namespace

namespace {

// Keeps the target's colour (white) and takes the source's alpha.
SDL_BlendMode takeAlphaOnly() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ZERO, SDL_BLENDOPERATION_ADD);
}

// Whether the renderer can draw into textures with the blend mode `whiten` needs.
bool canWhitenOnGpu(SDL_Renderer* renderer) {
    if (SDL_RenderTargetSupported(renderer) != SDL_TRUE) {
        return false;
    }
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) {
        return false;
    }
    const bool supported = SDL_SetTextureBlendMode(probe, takeAlphaOnly()) == 0;
    SDL_DestroyTexture(probe);
    return supported;
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer, Options options) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    releasePixels_ = options.releasePixels && canWhitenOnGpu(renderer);
}

SdlBackend::~SdlBackend() {
    for (auto& [key, uploaded] : textures_) {
        SDL_DestroyTexture(uploaded.texture);
    }
}

SDL_Texture* SdlBackend::whiten(SDL_Texture* source, int width, int height) {
    SDL_Texture* white = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                           SDL_TEXTUREACCESS_TARGET, width, height);
    if (white == nullptr) {
        return nullptr;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, white);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(source, takeAlphaOnly());
    SDL_RenderCopy(renderer_, source, nullptr, nullptr);
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    return white;
}

SDL_Texture* SdlBackend::upload(const std::shared_ptr<const Texture>& shared, bool silhouette) {
    const Texture& texture = *shared;
    if (silhouette && (texture.format() == Texture::Format::Yuv420 || texture.gpuSource())) {
        return nullptr;  // pictures have no outline to whiten
    }
    const std::uint64_t key = texture.id() * 2 + (silhouette ? 1 : 0);
    Uploaded& slot = textures_[key];
    slot.lastFrame = frame_;
    if (slot.texture != nullptr && slot.version == texture.version()) {
        return slot.texture;
    }
    slot.source = shared;
    if (texture.gpuSource()) {
        return uploadFromGpu(texture, slot);
    }
    if (!texture.hasPixels()) {
        // Released after an earlier upload: the silhouette comes from the GPU copy; a stale
        // copy stays as it is (nothing can change released pixels without bringing them back).
        if (silhouette && slot.texture == nullptr) {
            if (SDL_Texture* plain = upload(shared, false)) {
                slot.texture = whiten(plain, texture.width(), texture.height());
                slot.version = texture.version();
                if (slot.texture != nullptr) {
                    slot.bytes = Texture::byteCount(texture.width(), texture.height(),
                                                    Texture::Format::Rgba);
                    uploadedBytes_ += slot.bytes;
                }
            }
            return slot.texture;
        }
        return slot.texture;
    }
    if (texture.format() == Texture::Format::Yuv420) {
        return uploadYuv(texture, slot);
    }
    if (!createFor(texture, slot, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC)) {
        return nullptr;
    }
    if (silhouette) {
        std::vector<std::uint8_t> white = texture.pixels();
        for (std::size_t i = 0; i < white.size(); i += 4) {
            white[i] = white[i + 1] = white[i + 2] = 255;
        }
        SDL_UpdateTexture(slot.texture, nullptr, white.data(), texture.width() * 4);
    } else {
        SDL_UpdateTexture(slot.texture, nullptr, texture.pixels().data(), texture.width() * 4);
        if (releasePixels_) {
            texture.releasePixels();
        }
    }
    slot.version = texture.version();
    return slot.texture;
}

SDL_Texture* SdlBackend::uploadYuv(const Texture& texture, Uploaded& slot) {
    // The planes go up as they are; an accelerated renderer turns them into colours while
    // drawing, and the software one converts them here, once per picture.
    if (!createFor(texture, slot, SDL_PIXELFORMAT_IYUV, SDL_TEXTUREACCESS_STREAMING)) {
        return nullptr;
    }
    const std::uint8_t* y = texture.pixels().data();
    const std::uint8_t* u =
        y + static_cast<std::size_t>(texture.width()) * static_cast<std::size_t>(texture.height());
    const std::uint8_t* v = u + static_cast<std::size_t>(texture.chromaWidth()) *
                                    static_cast<std::size_t>(texture.chromaHeight());
    SDL_UpdateYUVTexture(slot.texture, nullptr, y, texture.width(), u, texture.chromaWidth(), v,
                         texture.chromaWidth());
    if (releasePixels_) {
        texture.releasePixels();
    }
    slot.version = texture.version();
    return slot.texture;
}

bool SdlBackend::createFor(const Texture& texture, Uploaded& slot, std::uint32_t format,
                           int access) {
    if (slot.texture != nullptr) {
        return true;
    }
    slot.texture = SDL_CreateTexture(renderer_, format, access, texture.width(), texture.height());
    if (slot.texture == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    slot.bytes = Texture::byteCount(texture.width(), texture.height(), texture.format());
    uploadedBytes_ += slot.bytes;
    return true;
}

SDL_Texture* SdlBackend::uploadFromGpu(const Texture& texture, Uploaded& slot) {
    if (!createFor(texture, slot, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC)) {
        return nullptr;
    }
    // Binding through SDL first draws what it has queued with the old picture.
    if (SDL_GL_BindTexture(slot.texture, nullptr, nullptr) == 0) {
        texture.gpuSource()();
        SDL_GL_UnbindTexture(slot.texture);
    }
    slot.version = texture.version();
    return slot.texture;
}

void SdlBackend::forgetUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        // A freed texture's upload goes at once; an idle one after a while (it may come back,
        // but a texture that released its pixels is never idle-dropped: it could not return).
        const bool freed = it->second.source.expired();
        const bool idle = frame_ - it->second.lastFrame > kTextureIdleFrames;
        const std::shared_ptr<const Texture> source = it->second.source.lock();
        if (freed || (idle && source && source->hasPixels()) || it->second.texture == nullptr) {
            SDL_DestroyTexture(it->second.texture);
            uploadedBytes_ -= it->second.bytes;
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlBackend::draw(const DrawList& list) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(list.clearColor.r), toByte(list.clearColor.g),
                           toByte(list.clearColor.b), toByte(list.clearColor.a));
    SDL_RenderClear(renderer_);
    drawOver(list);
}

void SdlBackend::drawInside(const DrawList& list, const ScreenRect& area) {
    const SDL_Rect clip{static_cast<int>(area.left), static_cast<int>(area.top),
                        static_cast<int>(area.right - area.left),
                        static_cast<int>(area.bottom - area.top)};
    clip_ = &clip;
    SDL_RenderSetClipRect(renderer_, &clip);
    // A clear ignores the clip: the area is filled instead.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, toByte(list.clearColor.r), toByte(list.clearColor.g),
                           toByte(list.clearColor.b), toByte(list.clearColor.a));
    SDL_RenderFillRect(renderer_, &clip);
    drawOver(list);
    SDL_RenderSetClipRect(renderer_, nullptr);
    clip_ = nullptr;
}

void SdlBackend::drawOver(const DrawList& list) {
    ++frame_;
    drawCalls_ = 0;
    // Uploads of pictures freed since the last draw (the scene before) go before this list's
    // pictures go up, so the two scenes' copies in the driver are never held together.
    forgetUnused();
    // Untextured triangles blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // Kept from frame to frame: a frame allocates nothing once the lists stop growing.
    std::vector<SDL_Vertex>& vertices = vertices_;
    vertices.clear();
    for (const Vertex& v : list.vertices()) {
        // SDL refuses a whole textured call when any coordinate lies outside 0..1: a rounding
        // error past 1 (or an untextured mesh's coordinates, which mean nothing) would lose it.
        vertices.push_back(
            {{v.position.x, v.position.y},
             {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
             {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)}});
    }
    const auto& items = list.items();
    std::size_t i = 0;
    while (i < items.size()) {
        // One geometry call per run of items with the same texture and mode.
        std::size_t end = i + 1;
        while (end < items.size() && items[end].texture == items[i].texture &&
               items[end].silhouette == items[i].silhouette) {
            ++end;
        }
        indices_.clear();
        const bool split = software_ && items[i].texture != nullptr;
        for (std::size_t k = i; k < end; ++k) {
            const std::uint32_t* index = list.indices().data() + items[k].firstIndex;
            for (std::uint32_t n = 0; n + 2 < items[k].indexCount; n += 3) {
                const int a = static_cast<int>(index[n]);
                const int b = static_cast<int>(index[n + 1]);
                const int c = static_cast<int>(index[n + 2]);
                if (split) {
                    addSplit(vertices, indices_, a, b, c);
                } else {
                    indices_.insert(indices_.end(), {a, b, c});
                }
            }
        }
        if (!indices_.empty()) {
            SDL_Texture* texture =
                items[i].texture ? upload(items[i].texture, items[i].silhouette) : nullptr;
            // A texture that could not be uploaded is left out rather than drawn as a plain
            // shape.
            if (texture != nullptr || items[i].texture == nullptr) {
                if (clip_ != nullptr) {
                    // Making a silhouette drew into a texture of its own, which drops the clip.
                    SDL_RenderSetClipRect(renderer_, clip_);
                }
                // Only the run's own vertices: SDL reads all it is given on every call, which
                // made a frame's cost grow with its calls times its vertices.
                ++run_;
                runVertices_.clear();
                moved_.resize(std::max(moved_.size(), vertices.size()));
                for (int& index : indices_) {
                    Moved& moved = moved_[static_cast<std::size_t>(index)];
                    if (moved.run != run_) {
                        moved = {run_, static_cast<int>(runVertices_.size())};
                        runVertices_.push_back(vertices[static_cast<std::size_t>(index)]);
                    }
                    index = moved.at;
                }
                SDL_RenderGeometry(renderer_, texture, runVertices_.data(),
                                   static_cast<int>(runVertices_.size()), indices_.data(),
                                   static_cast<int>(indices_.size()));
                ++drawCalls_;
            }
        }
        i = end;
    }
}

}  // namespace platform
