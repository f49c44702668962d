#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

namespace platform {
namespace {

std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::atomic<std::size_t> liveTextures{0};
std::atomic<std::size_t> livePixelBytes{0};

std::size_t byteCount(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
}

std::uint8_t toByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      id_(nextTextureId()),
      pixels_(byteCount(width_, height_), 0) {
    ++liveTextures;
    livePixelBytes += pixels_.size();
}

Texture::~Texture() {
    --liveTextures;
    livePixelBytes -= pixels_.size();
}

std::vector<std::uint8_t>& Texture::editPixels() {
    ++version_;
    if (pixels_.empty() && width_ > 0 && height_ > 0) {
        pixels_.assign(byteCount(width_, height_), 0);
        livePixelBytes += pixels_.size();
    }
    return pixels_;
}

void Texture::releasePixels() const {
    if (keepsPixels_ || pixels_.empty()) {
        return;
    }
    livePixelBytes -= pixels_.size();
    std::vector<std::uint8_t>().swap(pixels_);
}

std::size_t Texture::liveCount() {
    return liveTextures;
}

std::size_t Texture::liveBytes() {
    return livePixelBytes;
}

void Texture::prepareDecoding() {
    static const bool prepared = (IMG_Init(IMG_INIT_PNG), true);
    (void)prepared;
}

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& path, std::string& error) {
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        error = "cannot read the image \"" + path.string() + "\": " + IMG_GetError();
        return nullptr;
    }
    std::shared_ptr<Texture> texture = fromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (texture == nullptr) {
        error = "cannot convert the image \"" + path.string() + "\": " + SDL_GetError();
    }
    return texture;
}

std::shared_ptr<Texture> Texture::fromSurface(SDL_Surface* surface) {
    // A PNG page usually decodes straight to RGBA: no converted copy is made then (a page is
    // megabytes, and three copies at once would set the peak).
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    auto& out = texture->editPixels();
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    }
    if (rgba != surface) {
        SDL_FreeSurface(rgba);
    }
    return texture;
}

void Texture::clear(Color color) {
    auto& out = editPixels();
    const std::uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b),
                                  toByte(color.a)};
    for (std::size_t i = 0; i < out.size(); i += 4) {
        std::memcpy(&out[i], rgba, 4);
    }
}

Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) {
        return Color::clear();
    }
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Color::fromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

}  // namespace platform
