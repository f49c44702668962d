/*
 * Holds a picture's bytes on the CPU, fills them from files, SDL surfaces or decoder buffers, and
 * marks each change with a new version. Loading and clearing write through editPixels(), which
 * raises the version and brings released pixels back; swapPixels() raises it too, while releasing
 * does not, as the picture stays the same. Process-wide counters follow the buffers, so code that
 * resizes or empties pixels_ must adjust livePixelBytes as well. A caller that resized the vector
 * from editPixels() would put that sum out.
 */
#include "platform/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#if defined(PEMMO_DECODES_PNG_DIRECTLY)
#include <png.h>
#endif

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>

namespace platform {
namespace {

// Ids start at 1 and are not reused, so a cache keyed by id cannot take a new texture for a freed
// one at the same address. Atomic because textures are also made on decoding threads.
std::uint64_t nextTextureId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::atomic<std::size_t> liveTextures{0};
std::atomic<std::size_t> livePixelBytes{0};

std::uint8_t toByte(float v) {
    // Adding a half rounds to nearest where the cast alone would cut off: 0.5 gives 127.5, then
    // 128.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Black in studio-range YUV: Y 16, U and V 128.
void fillBlack(std::vector<std::uint8_t>& pixels, std::size_t lumaBytes) {
    std::fill(pixels.begin(), pixels.begin() + static_cast<std::ptrdiff_t>(lumaBytes), 16);
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(lumaBytes), pixels.end(), 128);
}

}  // namespace

std::size_t Texture::byteCount(int width, int height, Format format) {
    const auto w = static_cast<std::size_t>(std::max(width, 0));
    const auto h = static_cast<std::size_t>(std::max(height, 0));
    if (format == Format::Yuv420) {
        // Odd sizes round the chroma planes up: 5 by 3 takes 15 + 2 * 3 * 2 = 27 bytes.
        return w * h + 2 * ((w + 1) / 2) * ((h + 1) / 2);
    }
    return w * h * 4;
}

Texture::Texture(int width, int height, Format format)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      format_(format),
      id_(nextTextureId()),
      pixels_(byteCount(width_, height_, format_), 0) {
    // All-zero bytes are transparent black in RGBA, but in YUV they would convert to a green.
    if (format_ == Format::Yuv420) {
        fillBlack(pixels_, static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
    }
    ++liveTextures;
    livePixelBytes += pixels_.size();
}

Texture::~Texture() {
    --liveTextures;
    livePixelBytes -= pixels_.size();
}

std::vector<std::uint8_t>& Texture::editPixels() {
    // Raised before the caller writes, so the writing must be done before a back end next compares
    // versions. Later writes through a kept reference would go unnoticed.
    ++version_;
    // An empty buffer with a real size means the pixels were released.
    if (pixels_.empty() && width_ > 0 && height_ > 0) {
        pixels_.assign(byteCount(width_, height_, format_), 0);
        if (format_ == Format::Yuv420) {
            fillBlack(pixels_,
                      static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
        }
        livePixelBytes += pixels_.size();
    }
    return pixels_;
}

bool Texture::swapPixels(std::vector<std::uint8_t>& pixels) {
    // Plane offsets and row positions are derived from the size alone, so a buffer of another
    // length would be read out of place.
    if (pixels.size() != byteCount(width_, height_, format_)) {
        return false;
    }
    ++version_;
    livePixelBytes -= pixels_.size();
    // The caller gets the old buffer back, which is empty if the pixels had been released.
    pixels_.swap(pixels);
    livePixelBytes += pixels_.size();
    return true;
}

void Texture::releasePixels() const {
    if (keepsPixels_ || pixels_.empty()) {
        return;
    }
    livePixelBytes -= pixels_.size();
    // Swapping with an empty temporary frees the memory; clear() would keep the capacity
    // allocated.
    std::vector<std::uint8_t>().swap(pixels_);
}

std::size_t Texture::liveCount() {
    return liveTextures;
}

std::size_t Texture::liveBytes() {
    return livePixelBytes;
}

void Texture::prepareDecoding() {
    // A static initialiser runs once and makes concurrent callers wait. The comma supplies the
    // value whatever IMG_Init returns.
    static const bool prepared = (IMG_Init(IMG_INIT_PNG), true);
    (void)prepared;
}

#if defined(PEMMO_DECODES_PNG_DIRECTLY)
namespace {

bool hasPngSignature(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    png_byte head[8] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    // A file shorter than eight bytes fails on the count before its signature is compared.
    return in.gcount() == sizeof head && png_sig_cmp(head, 0, sizeof head) == 0;
}

}  // namespace
#endif

std::shared_ptr<Texture> Texture::load(const std::filesystem::path& path, std::string& error) {
#if defined(PEMMO_DECODES_PNG_DIRECTLY)
    // Straight into the texture's own pixels: a decoder's picture beside them, then copied, would
    // hold every page twice while it loads (the largest are over 17 MB).
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    constexpr std::uint64_t kMostPixels = 16384ull * 16384ull;  // beyond: SDL_image refuses it
    if (png_image_begin_read_from_file(&image, path.string().c_str()) != 0) {
        // Multiplied in 64 bits so that large sides cannot wrap. The limit is on the product,
        // 268,435,456 pixels or 1 GiB of RGBA, and is tested before the texture allocates
        // anything.
        if (static_cast<std::uint64_t>(image.width) * image.height > kMostPixels) {
            png_image_free(&image);
            error = "cannot read the image \"" + path.string() + "\": too many pixels";
            return nullptr;
        }
        // Has libpng convert any PNG to four 8-bit channels, which matches the texture's buffer;
        // the row stride of 0 below means packed rows.
        image.format = PNG_FORMAT_RGBA;
        auto texture = std::make_shared<Texture>(static_cast<int>(image.width),
                                                 static_cast<int>(image.height));
        if (png_image_finish_read(&image, nullptr, texture->editPixels().data(), 0, nullptr) != 0) {
            return texture;
        }
    }
    // Reached when either the header or the pixel data could not be read; a half-filled texture
    // has already been dropped by then.
    const std::string why = image.message;
    png_image_free(&image);
    // A damaged PNG is reported as libpng sees it. Handing it to SDL_image as well would set
    // SDL's error text on the decoding thread, whose copy SDL never frees when the thread ends.
    if (hasPngSignature(path)) {
        error = "cannot read the image \"" + path.string() + "\": " + why;
        return nullptr;
    }
    // Not a PNG at all: SDL_image reads what it is, or says why not.
#endif
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (loaded == nullptr) {
        error = "cannot read the image \"" + path.string() + "\": " + IMG_GetError();
        return nullptr;
    }
    // The pixels are copied, so the surface can be freed whether or not the conversion worked.
    std::shared_ptr<Texture> texture = fromSurface(loaded);
    SDL_FreeSurface(loaded);
    if (texture == nullptr) {
        error = "cannot convert the image \"" + path.string() + "\": " + SDL_GetError();
    }
    return texture;
}

// The surface stays the caller's; only a converted copy made here is freed here.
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
        // Copied row by row because a surface's pitch may include padding, while the texture's
        // rows are packed.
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
    if (format_ == Format::Yuv420) {
        // BT.601 studio range; a picture has no alpha.
        const float r = std::clamp(color.r, 0.0f, 1.0f);
        const float g = std::clamp(color.g, 0.0f, 1.0f);
        const float b = std::clamp(color.b, 0.0f, 1.0f);
        const auto byte = [](float v) { return static_cast<std::uint8_t>(v + 0.5f); };
        const std::size_t luma =
            static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
        // The two chroma planes are equal: for 5 by 3, (27 - 15) / 2 = 6 bytes each.
        const std::size_t chroma = (out.size() - luma) / 2;
        // Black gives 16 and white 16 + 65.481 + 128.553 + 24.966 = 235, the ends of the studio
        // luma range.
        std::fill_n(out.begin(), luma, byte(16.0f + 65.481f * r + 128.553f * g + 24.966f * b));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(luma), chroma,
                    byte(128.0f - 37.797f * r - 74.203f * g + 112.0f * b));
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(luma + chroma), chroma,
                    byte(128.0f + 112.0f * r - 93.786f * g - 18.214f * b));
        return;
    }
    const std::uint8_t rgba[4] = {toByte(color.r), toByte(color.g), toByte(color.b),
                                  toByte(color.a)};
    for (std::size_t i = 0; i < out.size(); i += 4) {
        std::memcpy(&out[i], rgba, 4);
    }
}

Color Texture::pixel(int x, int y) const {
    // Outside the picture, or with the pixels released, the answer is a clear colour rather than
    // an error.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || pixels_.empty()) {
        return Color::clear();
    }
    if (format_ == Format::Yuv420) {
        const auto w = static_cast<std::size_t>(width_);
        const auto cw = static_cast<std::size_t>(chromaWidth());
        const std::size_t luma = w * static_cast<std::size_t>(height_);
        const std::size_t chroma = cw * static_cast<std::size_t>(chromaHeight());
        // Each 2 by 2 block shares one chroma sample: with chroma rows 3 wide, pixel (5, 3) uses 1
        // * 3 + 2 = 5.
        const std::size_t c =
            static_cast<std::size_t>(y / 2) * cw + static_cast<std::size_t>(x / 2);
        // Undoes the studio range, so 16 becomes 0 and 235 becomes 1; chroma is centred on 128 and
        // spans 224 steps.
        const float yy =
            (pixels_[static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)] - 16.0f) *
            (1.0f / 219.0f);
        const float u = (pixels_[luma + c] - 128.0f) * (1.0f / 224.0f);
        const float v = (pixels_[luma + chroma + c] - 128.0f) * (1.0f / 224.0f);
        // Some YUV triples lie outside the RGB cube, so each channel is clamped.
        const auto unit = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
        return {unit(yy + 1.402f * v), unit(yy - 0.344136f * u - 0.714136f * v),
                unit(yy + 1.772f * u), 1.0f};
    }
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                           static_cast<std::size_t>(x)) *
                          4;
    return Color::fromBytes(pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]);
}

}  // namespace platform
