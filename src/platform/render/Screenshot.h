#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace platform {

class DrawList;

// Draws a draw list with SDL's software renderer (what a window shows) into an image.
class Screenshot {
public:
    // Null with `error` set when drawing is impossible.
    static std::shared_ptr<Texture> capture(const DrawList& list, std::string& error);
    static bool writePng(const Texture& image, const std::filesystem::path& path,
                         std::string& error);
};

}  // namespace platform
