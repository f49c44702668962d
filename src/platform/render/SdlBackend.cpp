#include "platform/render/SdlBackend.h"

#include <SDL.h>

#include <algorithm>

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
// full-screen picture shows a visible seam along its diagonal). Textured triangles with an edge
// longer than this are cut in halves along their longest edge until none is.
constexpr float kLongestSoftwareEdge = 64.0f;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
    return {{(a.position.x + b.position.x) * 0.5f, (a.position.y + b.position.y) * 0.5f},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) * 0.5f, (a.tex_coord.y + b.tex_coord.y) * 0.5f}};
}

float lengthSquared(const SDL_Vertex& a, const SDL_Vertex& b) {
    const float dx = a.position.x - b.position.x;
    const float dy = a.position.y - b.position.y;
    return dx * dx + dy * dy;
}

void addSplit(std::vector<SDL_Vertex>& vertices, std::vector<int>& indices, int a, int b, int c) {
    const float ab = lengthSquared(vertices[a], vertices[b]);
    const float bc = lengthSquared(vertices[b], vertices[c]);
    const float ca = lengthSquared(vertices[c], vertices[a]);
    const float longest = std::max({ab, bc, ca});
    if (longest <= kLongestSoftwareEdge * kLongestSoftwareEdge) {
        indices.insert(indices.end(), {a, b, c});
        return;
    }
    const auto split = [&](int from, int to) {
        vertices.push_back(midpoint(vertices[from], vertices[to]));
        return static_cast<int>(vertices.size()) - 1;
    };
    if (longest == ab) {
        const int m = split(a, b);
        addSplit(vertices, indices, a, m, c);
        addSplit(vertices, indices, m, b, c);
    } else if (longest == bc) {
        const int m = split(b, c);
        addSplit(vertices, indices, a, b, m);
        addSplit(vertices, indices, a, m, c);
    } else {
        const int m = split(c, a);
        addSplit(vertices, indices, a, b, m);
        addSplit(vertices, indices, m, b, c);
    }
}

}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_RendererInfo info;
    software_ =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlBackend::~SdlBackend() {
    for (auto& [key, uploaded] : textures_) {
        SDL_DestroyTexture(uploaded.texture);
    }
}

SDL_Texture* SdlBackend::upload(const Texture& texture, bool silhouette) {
    const std::uint64_t key = texture.id() * 2 + (silhouette ? 1 : 0);
    Uploaded& slot = textures_[key];
    slot.lastFrame = frame_;
    if (slot.texture != nullptr && slot.version == texture.version()) {
        return slot.texture;
    }
    if (slot.texture == nullptr) {
        slot.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              texture.width(), texture.height());
        if (slot.texture == nullptr) {
            return nullptr;
        }
        SDL_SetTextureBlendMode(slot.texture, SDL_BLENDMODE_BLEND);
    }
    if (silhouette) {
        std::vector<std::uint8_t> white = texture.pixels();
        for (std::size_t i = 0; i < white.size(); i += 4) {
            white[i] = white[i + 1] = white[i + 2] = 255;
        }
        SDL_UpdateTexture(slot.texture, nullptr, white.data(), texture.width() * 4);
    } else {
        SDL_UpdateTexture(slot.texture, nullptr, texture.pixels().data(), texture.width() * 4);
    }
    slot.version = texture.version();
    return slot.texture;
}

void SdlBackend::forgetUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastFrame > kTextureIdleFrames) {
            SDL_DestroyTexture(it->second.texture);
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

void SdlBackend::drawOver(const DrawList& list) {
    ++frame_;
    drawCalls_ = 0;
    // Untextured triangles blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    std::vector<SDL_Vertex> vertices;
    vertices.reserve(list.vertices().size());
    for (const Vertex& v : list.vertices()) {
        vertices.push_back(
            {{v.position.x, v.position.y},
             {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b), toByte(v.color.a)},
             {v.uv.x, v.uv.y}});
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
                items[i].texture ? upload(*items[i].texture, items[i].silhouette) : nullptr;
            SDL_RenderGeometry(renderer_, texture, vertices.data(),
                               static_cast<int>(vertices.size()), indices_.data(),
                               static_cast<int>(indices_.size()));
            ++drawCalls_;
        }
        i = end;
    }
    forgetUnused();
}

}  // namespace platform
