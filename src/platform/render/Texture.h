#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Color.h"

struct SDL_Surface;

namespace platform {

// An RGBA image with straight alpha, 8 bits a channel, rows top to bottom. Back ends upload it
// when they first meet it and again whenever its version changes (render targets, text). A back
// end that keeps its own copy may release the pixels once uploaded, unless the texture is marked
// as one whose pixels are kept (edited again and again: render targets, video frames).
//
// A video picture is stored as the decoder gives it instead: `Format::Yuv420` holds three planes
// one after the other, rows packed, Y at full size, then U and V at half width and height
// (rounded up), BT.601 studio range. It is opaque and is drawn like any other texture; back ends
// turn it into colours on the GPU.
class Texture {
public:
    enum class Format { Rgba, Yuv420 };

    Texture(int width, int height, Format format = Format::Rgba);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    // The image in a PNG file, or null with `error` set. Safe on any thread once
    // `prepareDecoding` has run on the main thread.
    static std::shared_ptr<Texture> load(const std::filesystem::path& path, std::string& error);
    // Sets the image decoder up, so decodes on other threads never race to do it.
    static void prepareDecoding();
    // A copy of an SDL surface in any pixel format, or null if it cannot be converted.
    static std::shared_ptr<Texture> fromSurface(SDL_Surface* surface);

    int width() const { return width_; }
    int height() const { return height_; }
    Format format() const { return format_; }
    // Width and height of the U and V planes of a Yuv420 texture.
    int chromaWidth() const { return (width_ + 1) / 2; }
    int chromaHeight() const { return (height_ + 1) / 2; }
    // Bytes of pixels a texture of this size and format holds.
    static std::size_t byteCount(int width, int height, Format format);
    // Unique for the run; with the version it tells a back end whether its copy is current.
    std::uint64_t id() const { return id_; }
    std::uint64_t version() const { return version_; }

    // Empty once released.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    bool hasPixels() const { return !pixels_.empty() || width_ == 0 || height_ == 0; }
    // Changes the pixels; the caller keeps the size (`byteCount`). Released pixels come back
    // transparent (black for Yuv420).
    std::vector<std::uint8_t>& editPixels();
    // Takes `pixels` (exactly `byteCount` bytes, else nothing happens and false comes back) in
    // exchange for its own, without copying: a decoder's buffer becomes the picture.
    bool swapPixels(std::vector<std::uint8_t>& pixels);
    void clear(Color color);
    // Straight RGBA (a Yuv420 texture converted, alpha 1).
    Color pixel(int x, int y) const;

    // A picture that lives on the GPU only (a browser's video element): whenever the version
    // changes, a back end binds its RGBA copy of the texture's size and calls this to draw the
    // picture into it. Such a texture holds no pixels (release them once made).
    using GpuSource = std::function<void()>;
    const GpuSource& gpuSource() const { return gpuSource_; }
    void setGpuSource(GpuSource source) { gpuSource_ = std::move(source); }
    // A new picture from the GPU source.
    void markChanged() { ++version_; }

    bool keepsPixels() const { return keepsPixels_; }
    void setKeepsPixels(bool keep) { keepsPixels_ = keep; }
    // Gives the CPU copy back (a back end has its own); ignored for textures that keep theirs.
    // Const because releasing changes no picture: whoever holds the texture may ask.
    void releasePixels() const;

    // Textures alive in the process, and the bytes of pixels they hold on the CPU.
    static std::size_t liveCount();
    static std::size_t liveBytes();

private:
    int width_;
    int height_;
    Format format_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
    bool keepsPixels_ = false;
    mutable std::vector<std::uint8_t> pixels_;
    GpuSource gpuSource_;
};

}  // namespace platform
