#pragma once

#include <cairo.h>

#include <filesystem>

namespace art {

// Writes a cairo ARGB32 page as a PNG with straight alpha, at zlib's maximal compression. The
// flat-coloured art is stored with a palette of at most 256 colours (alpha included) when the
// quantiser reaches `minQuality` (0 to 100, libimagequant's scale) and hardly a pixel moves
// visibly from its true colour; otherwise, or with `allowPalette` off, in full 8-bit RGBA.
// A decoder that expands palettes gives back RGBA pixels either way.
class PngWriter {
public:
    struct Options {
        bool allowPalette = true;
        int minQuality = 90;
    };
    struct Result {
        bool palette = false;
        int colours = 0;     // palette entries, 0 in full colour
        int quality = 100;   // the quantiser's own figure for the remapped page
        int worstError = 0;  // the largest difference of one channel from the true pixel
        long strays = 0;     // pixels that differ visibly from their true colour
    };

    // Throws on failure.
    static Result write(const std::filesystem::path& path, cairo_surface_t* page,
                        const Options& options);
};

}  // namespace art
