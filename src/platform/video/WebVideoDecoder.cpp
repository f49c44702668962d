// The browser's VideoDecoder: the page's own decoder plays the clip in a <video> element, and
// each picture asked for is the element's current one, drawn through a canvas into RGBA. Built
// instead of the FFmpeg decoder for the web. The element plays its own sound, so no samples
// reach the mixer; it pauses by itself once the player stops asking for pictures.
#include <emscripten.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "platform/video/VideoDecoder.h"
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

}  // namespace

std::unique_ptr<VideoDecoder> VideoDecoder::open(const std::filesystem::path& path,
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
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    decoder->videoStream_ = pemmo_video_open(path.c_str());
    decoder->width_ = info->width;
    decoder->height_ = info->height;
    decoder->frameDuration_ = info->frameDuration > 0.0 ? info->frameDuration : 1.0 / 30.0;
    decoder->pictureSeconds_ = -1.0;
    return decoder;
}

VideoDecoder::~VideoDecoder() {
    pemmo_video_close(videoStream_);
}

int VideoDecoder::width() const {
    return width_;
}

int VideoDecoder::height() const {
    return height_;
}

double VideoDecoder::frameDuration() const {
    return frameDuration_;
}

bool VideoDecoder::decodeNext() {
    const bool first = pictureSeconds_ < 0.0;
    const double nextSeconds = first ? 0.0 : pictureSeconds_ + frameDuration_;
    const double duration = pemmo_video_duration(videoStream_);
    if (!first &&
        (pemmo_video_ended(videoStream_) != 0 || (duration >= 0.0 && nextSeconds >= duration))) {
        return false;
    }
    pemmo_video_play(videoStream_, first ? 0.0 : -1.0);
    pictureSeconds_ = nextSeconds;
    return true;
}

void VideoDecoder::convert(VideoFrame& frame) {
    const std::size_t bytes =
        static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (frame.width != width_ || frame.height != height_ || frame.rgba.size() != bytes) {
        frame.width = width_;
        frame.height = height_;
        frame.rgba.assign(bytes, 0);
        for (std::size_t i = 3; i < bytes; i += 4) {
            frame.rgba[i] = 255;  // black until the element has a picture
        }
    }
    pemmo_video_picture(videoStream_, width_, height_, frame.rgba.data());
    frame.seconds = pictureSeconds_;
    ++frame.serial;
}

bool VideoDecoder::rewind() {
    pictureSeconds_ = -1.0;
    return true;
}

}  // namespace platform
