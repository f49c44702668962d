#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

struct SDL_Surface;

namespace platform {

// An RGBA image with straight alpha, 8 bits a channel, rows top to bottom. Back ends upload it
// when they first meet it and again whenever its version changes (render targets, text).
class Texture {
public:
    Texture(int width, int height);

    // The image in a PNG file, or null with `error` set.
    static std::shared_ptr<Texture> load(const std::filesystem::path& path, std::string& error);
    // A copy of an SDL surface in any pixel format, or null if it cannot be converted.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    // Unique for the run; with the version it tells a back end whether its copy is current.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Changes the pixels; the caller keeps the size (width × height × 4 bytes).
    std::vector<std::uint8_t>& editPixels() {
        ++version_;
        return pixels_;
    }
    void clear(Color color);
    Color pixel(int x, int y) const;

private:
    int width_;
    int height_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace platform
