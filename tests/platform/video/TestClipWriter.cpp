/*
 * Builds a short test clip in memory, a tone and a row of plain grey pictures, and hands it to the
 * video writer. The whole sound goes in first, then the pictures in order, then `finish`.
 */
#include "TestClipWriter.h"

#include <cairo.h>

#include <cmath>
#include <exception>
#include <numbers>
#include <vector>

#include "VideoWriter.h"

bool TestClipWriter::write(const std::filesystem::path& path, int width, int height, int pictures,
                           bool withSound, std::string& error) {
    constexpr int kFps = 30;
    constexpr int kRate = 44100;
    try {
        // A steady 440 Hz tone (or silence) as long as the pictures.
        const auto samples = static_cast<std::size_t>(kRate) * static_cast<std::size_t>(pictures) /
                             static_cast<std::size_t>(kFps);
        // Two equal channels; 15 pictures at 30 per second need 44100 × 15 / 30 = 22050 samples
        // each.
        std::vector<std::vector<double>> sound(2, std::vector<double>(samples, 0.0));
        if (withSound) {
            for (std::size_t i = 0; i < samples; ++i) {
                const double v =
                    0.3 * std::sin(2.0 * std::numbers::pi * 440.0 * static_cast<double>(i) / kRate);
                sound[0][i] = v;
                sound[1][i] = v;
            }
        }
        // The same writer that bakes the game's videos.
        VideoWriter writer(path, width, height, kFps, std::move(sound));
        for (int n = 0; n < pictures; ++n) {
            cairo_surface_t* picture =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
            cairo_t* cr = cairo_create(picture);
            // Cairo takes colours from 0 to 1. Levels stay in range up to picture 18, which is
            // 246.
            const double grey = greyOf(n) / 255.0;
            cairo_set_source_rgb(cr, grey, grey, grey);
            cairo_paint(cr);
            cairo_destroy(cr);
            writer.addFrame(picture);
            cairo_surface_destroy(picture);
        }
        writer.finish();
        return true;
    } catch (const std::exception& e) {
        // Exceptions end here: the caller gets false and the reason in `error`, which is left
        // untouched on success.
        error = e.what();
        return false;
    }
}
