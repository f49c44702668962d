/*
 * Renders a draw list into an image off screen and saves images as PNG. capture() draws on a
 * temporary SDL surface and copies the result into a new texture; writePng() goes the other way,
 * wrapping pixels in a surface for SDL_image to encode. Both report failure through their return
 * value and fill in the error text.
 */
#include "platform/render/Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "platform/render/DrawList.h"
#include "platform/render/SdlBackend.h"

namespace platform {

std::shared_ptr<Texture> Screenshot::capture(const DrawList& list, std::string& error) {
    if (list.width <= 0 || list.height <= 0) {
        error = "nothing to capture: the screen has no size";
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, list.width, list.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot make an image: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot draw into an image: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    {
        SdlBackend backend(renderer);
        backend.draw(list);
        // Queued commands must reach the surface before its pixels are copied below.
        SDL_RenderFlush(renderer);
    }
    auto image = std::make_shared<Texture>(list.width, list.height);
    auto& out = image->editPixels();
    const auto rowBytes = static_cast<std::size_t>(list.width) * 4;
    for (int y = 0; y < list.height; ++y) {
        // Rows are copied one at a time because SDL may pad them: the surface steps by its pitch,
        // the texture by exactly width * 4 bytes.
        std::memcpy(out.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    rowBytes);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return image;
}

bool Screenshot::writePng(const Texture& image, const std::filesystem::path& path,
                          std::string& error) {
    // SDL takes a non-const pixel pointer, so it gets a copy, which must outlive the surface that
    // borrows it.
    std::vector<std::uint8_t> pixels = image.pixels();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), image.width(), image.height(), 32,
                                           image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot make an image: ") + SDL_GetError();
        return false;
    }
    // Closed here so that a failure to write the end of the file (a full disk) is seen too.
    SDL_RWops* file = SDL_RWFromFile(path.string().c_str(), "wb");
    // The 0 tells SDL_image to leave the file open, so the close below happens once and its result
    // can be checked.
    bool ok = file != nullptr && IMG_SavePNG_RW(surface, file, 0) == 0;
    // Closing runs even after a failed save, so the handle does not leak.
    if (file != nullptr && SDL_RWclose(file) != 0) {
        ok = false;
    }
    if (!ok) {
        error = "cannot write \"" + path.string() + "\": " + SDL_GetError();
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace platform
