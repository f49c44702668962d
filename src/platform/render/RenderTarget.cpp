/*
 * Draws frames in software straight into a texture's own pixels, adding to what is already there.
 * Each draw builds a temporary SDL surface and renderer around that memory and tears them down
 * again; the texture is what persists.
 */
#include "platform/render/RenderTarget.h"

#include <SDL.h>

#include <cstring>

#include "platform/render/DrawList.h"
#include "platform/render/SdlBackend.h"

namespace platform {

RenderTarget::RenderTarget(int width, int height)
    : texture_(std::make_shared<Texture>(width, height)) {
    // Frames are drawn over what it holds, so its pixels must outlive every upload.
    texture_->setKeepsPixels(true);
}

void RenderTarget::clear(Color color) {
    texture_->clear(color);
}

bool RenderTarget::draw(const DrawList& list, std::string& error) {
    auto& pixels = texture_->editPixels();
    // The surface borrows the texture's memory without copying; four bytes a pixel make a row
    // width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), width(), height(), 32,
                                                              width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        error = std::string("cannot draw into a render target: ") + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        error = std::string("cannot draw into a render target: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return false;
    }
    {
        SdlBackend backend(renderer);
        backend.drawOver(list);
        // SDL may queue draw commands, so they are flushed into the pixels before the renderer
        // goes.
        SDL_RenderFlush(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return true;
}

}  // namespace platform
