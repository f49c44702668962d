#include "VideoBake.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <iostream>
#include <stdexcept>

#include "MusicScore.h"
#include "VideoWriter.h"

namespace video {

namespace {

constexpr int kFps = 30;

// The track cut to `seconds`, with short fades so neither end clicks.
std::vector<std::vector<double>> fit(std::vector<std::vector<double>> track, double seconds,
                                     double gain) {
    const auto n = static_cast<std::size_t>(seconds * 44100);
    const auto fade = static_cast<std::size_t>(0.25 * 44100);
    for (auto& ch : track) {
        ch.resize(n, 0.0);
        for (std::size_t i = 0; i < n; ++i) {
            const double in = std::min(1.0, static_cast<double>(i) / 441.0);
            const double out =
                std::min(1.0, static_cast<double>(n - i) / static_cast<double>(fade));
            ch[i] *= gain * in * out;
        }
    }
    return track;
}

void render(const std::filesystem::path& path, int w, int h, double seconds, bool intro,
            const Scene& scene, std::vector<std::vector<double>> audio) {
    VideoWriter writer(path, w, h, kFps, std::move(audio));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    // Cover-fit the 1280×720 scene: fill the height, crop the sides of narrower frames.
    const double scale = std::max(w / 1280.0, h / 720.0);
    const int frames = static_cast<int>(std::lround(seconds * kFps));
    for (int f = 0; f < frames; ++f) {
        cairo_save(cr);
        cairo_translate(cr, (w - 1280 * scale) / 2, (h - 720 * scale) / 2);
        cairo_scale(cr, scale, scale);
        scene(cr, static_cast<double>(f) / kFps, intro);
        cairo_restore(cr);
        writer.addFrame(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    writer.finish();
}

}  // namespace

// The part of the 1280×720 picture a screen shows when the video covers it: a 4:3 tablet cuts
// the sides, a 19.5:9 phone the top and bottom. What matters stays inside both.
void safeArea(cairo_t* cr) {
    const double wide = 720.0 * 4.0 / 3.0;    // seen on 4:3
    const double tall = 1280.0 * 9.0 / 19.5;  // seen on 19.5:9
    const double dash[] = {14, 10};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_width(cr, 3);
    cairo_rectangle(cr, (1280 - wide) / 2, 0, wide, 720);
    cairo_set_source_rgba(cr, 0.9, 0.1, 0.1, 0.8);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, (720 - tall) / 2, 1280, tall);
    cairo_set_source_rgba(cr, 0.1, 0.2, 0.9, 0.8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

// Five moments of the intro side by side, for looking at the drawing without a player, with
// the parts a 4:3 tablet (red) and a 19.5:9 phone (blue) show of it.
void storyboard(const std::filesystem::path& path, const Scene& scene) {
    constexpr int kW = 320, kH = 180;
    const double moments[] = {0.0, 0.8, 1.6, 2.4, 3.8};
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5 * kW + 24, kH + 8);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 4 + i * (kW + 4), 4);
        cairo_rectangle(cr, 0, 0, kW, kH);
        cairo_clip(cr);
        cairo_scale(cr, kW / 1280.0, kH / 720.0);
        scene(cr, moments[i], true);
        safeArea(cr);
        cairo_restore(cr);
    }
    cairo_destroy(cr);
    std::filesystem::create_directories(path.parent_path());
    const auto status = cairo_surface_write_to_png(sheet, path.c_str());
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

int bakeVideos(int argc, char** argv, const std::string& game, const Scene& scene) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: " << argv[0] << " OUTPUT_DIR SCORE [STORYBOARD.png]\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        const MusicScore score = MusicScore::readFile(argv[2]);
        const auto track = score.render(false, -18);
        render(dir / ("video-" + game + ".webm"), 1280, 720, kIntroSeconds, true, scene,
               fit(track, kIntroSeconds, 1.0));
        // At the shape of the game card's window, so the card shows it undistorted.
        render(dir / ("preview-" + game + ".webm"), kPreviewWidth, kPreviewHeight, kLoopSeconds,
               false, scene, fit(track, kLoopSeconds, 0.5));
        if (argc == 4) {
            storyboard(argv[3], scene);
        }
    } catch (const std::exception& e) {
        std::cerr << argv[0] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace video
