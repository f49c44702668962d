/*
 * Turns strings into white textures through SDL_ttf, with two caches: open fonts by pixel size,
 * and finished textures by string and size. text looks in the texture cache first and asks font
 * for a face on a miss; font opens it once per size. One instance lives as a module of the engine.
 */
#include "platform/render/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>

#include "platform/Engine.h"
#include "platform/Log.h"

namespace platform {
namespace {

// Text textures kept before the cache starts again; a screen shows far fewer.
constexpr std::size_t kCacheLimit = 512;

}  // namespace

Fonts::Fonts(Engine& engine) : engine_(&engine) {
    initialised_ = TTF_Init() == 0;
}

Fonts::~Fonts() {
    // Fonts are closed before TTF_Quit, which shuts down the library they belong to. Sizes that
    // failed to open are stored as null and skipped.
    for (auto& [size, f] : fonts_) {
        if (f != nullptr) {
            TTF_CloseFont(f);
        }
    }
    if (initialised_) {
        TTF_Quit();
    }
}

Fonts& Fonts::of(Engine& engine) {
    if (auto* existing = engine.module<Fonts>()) {
        return *existing;
    }
    return engine.addModule<Fonts>(engine);
}

TTF_Font* Fonts::font(int pixelSize) {
    if (auto it = fonts_.find(pixelSize); it != fonts_.end()) {
        return it->second;
    }
    TTF_Font* opened = nullptr;
    if (initialised_) {
        if (const auto path = engine_->assets().find(AssetKind::Font, "Andika")) {
            opened = TTF_OpenFont(path->string().c_str(), pixelSize);
        }
        if (opened == nullptr) {
            opened = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", pixelSize);
        }
    }
    if (opened == nullptr && !warned_) {
        warned_ = true;
        Log::warning("No font for text: neither Andika nor DejaVu Sans can be opened");
    }
    if (opened != nullptr) {
        const char* family = TTF_FontFaceFamilyName(opened);
        family_ = family != nullptr ? family : "";
    }
    // A failure is stored too, so a size that could not be opened is not tried on disk again at
    // every call.
    fonts_[pixelSize] = opened;
    return opened;
}

std::shared_ptr<const Texture> Fonts::text(const std::string& text, int pixelSize) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    const auto key = std::make_pair(text, pixelSize);
    if (auto it = cache_.find(key); it != cache_.end()) {
        return it->second;
    }
    TTF_Font* f = font(pixelSize);
    if (f == nullptr) {
        return nullptr;
    }
    // Wrap width 0 breaks lines at newlines alone. White lets a renderer's colour multiply through
    // unchanged.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255}, 0);
    if (rendered == nullptr) {
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::fromSurface(rendered);
    SDL_FreeSurface(rendered);
    if (texture == nullptr) {
        return nullptr;
    }
    // The whole cache goes at once, with no tracking of use. Textures still held elsewhere survive
    // through their shared pointers; the others are rendered again when next asked for.
    if (cache_.size() >= kCacheLimit) {
        cache_.clear();
    }
    cache_.emplace(key, texture);
    return texture;
}

}  // namespace platform
