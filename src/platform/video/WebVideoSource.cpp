#include "platform/video/WebVideoSource.h"

#include <emscripten.h>

#include <algorithm>
#include <fstream>

#include "platform/video/WebmInfo.h"

namespace platform {
namespace {

// clang-format off
EM_JS(int, pemmo_video_open, (const char* path), {
    const data = FS.readFile(UTF8ToString(path));
    const element = document.createElement('video');
    element.src = URL.createObjectURL(new Blob([data], {type: 'video/webm'}));
    element.playsInline = true;
    element.preload = 'auto';
    const videos = Module.pemmoVideos || (Module.pemmoVideos = {next: 1, all: {}});
    const id = videos.next++;
    videos.all[id] = {element: element, canvas: null, asked: 0};
    if (!videos.timer) {
        // Pictures no longer asked for: the player paused or stopped, so the element pauses too.
        videos.timer = setInterval(() => {
            const now = performance.now();
            for (const key in videos.all) {
                const v = videos.all[key];
                if (!v.element.paused && now - v.asked > 300) v.element.pause();
            }
        }, 250);
    }
    return id;
});

EM_JS(void, pemmo_video_close, (int id), {
    const v = Module.pemmoVideos.all[id];
    if (!v) return;
    v.element.pause();
    URL.revokeObjectURL(v.element.src);
    v.element.removeAttribute('src');
    delete Module.pemmoVideos.all[id];
});

// Plays from `seconds` when asked to rewind (seconds >= 0), else goes on; a browser that
// refuses sound before the first touch plays it muted.
EM_JS(void, pemmo_video_play, (int id, double seconds), {
    const v = Module.pemmoVideos.all[id];
    if (!v) return;
    v.asked = performance.now();
    if (seconds >= 0) v.element.currentTime = seconds;
    if (v.element.paused && !v.element.ended) {
        const started = v.element.play();
        if (started) started.catch(() => { v.element.muted = true; v.element.play().catch(() => {}); });
    }
});

EM_JS(int, pemmo_video_ended, (int id), {
    const v = Module.pemmoVideos.all[id];
    return !v || v.element.ended ? 1 : 0;
});

EM_JS(double, pemmo_video_duration, (int id), {
    const v = Module.pemmoVideos.all[id];
    return v && isFinite(v.element.duration) ? v.element.duration : -1;
});

// The element's picture as RGBA into `out`; false while it has none yet.
EM_JS(int, pemmo_video_picture, (int id, int width, int height, unsigned char* out), {
    const v = Module.pemmoVideos.all[id];
    if (!v || v.element.readyState < 2) return 0;
    if (!v.canvas) {
        v.canvas = document.createElement('canvas');
        v.canvas.width = width;
        v.canvas.height = height;
        v.context = v.canvas.getContext('2d', {willReadFrequently: true});
    }
    v.context.drawImage(v.element, 0, 0, width, height);
    HEAPU8.set(v.context.getImageData(0, 0, width, height).data, out);
    return 1;
});
// clang-format on

// BT.601 limited range, as the YUV textures are shown: U and V from the mean of each 2×2 block.
void toYuv420(const unsigned char* rgba, int width, int height, std::vector<std::uint8_t>& out) {
    const int chromaWidth = (width + 1) / 2;
    const int chromaHeight = (height + 1) / 2;
    const std::size_t lumaSize = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t chromaSize =
        static_cast<std::size_t>(chromaWidth) * static_cast<std::size_t>(chromaHeight);
    out.resize(lumaSize + 2 * chromaSize);
    std::uint8_t* y = out.data();
    std::uint8_t* u = y + lumaSize;
    std::uint8_t* v = u + chromaSize;
    const auto pixel = [&](int x, int row) {
        return rgba + (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4;
    };
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixel(x, row);
            y[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
              static_cast<std::size_t>(x)] =
                static_cast<std::uint8_t>(((66 * p[0] + 129 * p[1] + 25 * p[2] + 128) >> 8) + 16);
        }
    }
    for (int row = 0; row < chromaHeight; ++row) {
        for (int x = 0; x < chromaWidth; ++x) {
            int r = 0;
            int g = 0;
            int b = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const unsigned char* p =
                        pixel(std::min(2 * x + dx, width - 1), std::min(2 * row + dy, height - 1));
                    r += p[0];
                    g += p[1];
                    b += p[2];
                }
            }
            r /= 4;
            g /= 4;
            b /= 4;
            const std::size_t at =
                static_cast<std::size_t>(row) * static_cast<std::size_t>(chromaWidth) +
                static_cast<std::size_t>(x);
            u[at] = static_cast<std::uint8_t>(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
            v[at] = static_cast<std::uint8_t>(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
        }
    }
}

}  // namespace

std::unique_ptr<WebVideoSource> WebVideoSource::open(const std::filesystem::path& path,
                                                     std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    // The track header sits at the front; the size is needed before the browser has read it.
    std::string head(64 * 1024, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<std::size_t>(in.gcount()));
    const auto info = WebmInfo::read(head);
    if (!info) {
        error = "no video track";
        return nullptr;
    }
    std::unique_ptr<WebVideoSource> source(new WebVideoSource());
    source->element_ = pemmo_video_open(path.c_str());
    source->width_ = info->width;
    source->height_ = info->height;
    if (info->frameDuration > 0.0) {
        source->frameDuration_ = info->frameDuration;
    }
    // Black, opaque, until the element has a picture.
    source->rgba_.assign(
        static_cast<std::size_t>(source->width_) * static_cast<std::size_t>(source->height_) * 4,
        0);
    for (std::size_t i = 3; i < source->rgba_.size(); i += 4) {
        source->rgba_[i] = 255;
    }
    return source;
}

WebVideoSource::~WebVideoSource() {
    pemmo_video_close(element_);
}

bool WebVideoSource::decode(DecodedPicture& picture) {
    const double duration = pemmo_video_duration(element_);
    if (!rewound_ &&
        (pemmo_video_ended(element_) != 0 || (duration >= 0.0 && nextSeconds_ >= duration))) {
        return false;
    }
    pemmo_video_play(element_, rewound_ ? 0.0 : -1.0);
    rewound_ = false;
    pemmo_video_picture(element_, width_, height_, rgba_.data());
    toYuv420(rgba_.data(), width_, height_, picture.planes);
    picture.seconds = nextSeconds_;
    nextSeconds_ += frameDuration_;
    picture.nextSeconds = duration >= 0.0 && nextSeconds_ >= duration ? -1.0 : nextSeconds_;
    picture.sound.clear();
    picture.soundRate = 0;
    picture.soundChannels = 0;
    return true;
}

bool WebVideoSource::rewind() {
    nextSeconds_ = 0.0;
    rewound_ = true;
    return true;
}

}  // namespace platform
