#include "platform/video/WebVideoSource.h"

#include <emscripten.h>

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
    videos.all[id] = {element: element, asked: 0};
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

// The element's current picture into the bound texture, opaque black while it has none yet. The
// texture takes the picture's own size (drawn over the same place whatever its size). A whole
// new image each time: updating the texture's storage in place (texSubImage2D) gave black
// pictures in headless Chromium's software GL, and took twenty times as long.
EM_JS(void, pemmo_video_draw, (int id), {
    const v = Module.pemmoVideos.all[id];
    const gl = GLctx;
    if (!v || !gl) return;
    if (v.element.readyState < 2) {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE,
                      new Uint8Array([0, 0, 0, 255]));
    } else {
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, v.element);
    }
});
// clang-format on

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
    picture.planes.clear();
    picture.seconds = nextSeconds_;
    nextSeconds_ += frameDuration_;
    picture.nextSeconds = duration >= 0.0 && nextSeconds_ >= duration ? -1.0 : nextSeconds_;
    picture.sound.clear();
    picture.soundRate = 0;
    picture.soundChannels = 0;
    return true;
}

std::function<void()> WebVideoSource::gpuPicture() const {
    // Only the element's number: a texture that outlives the source then draws nothing.
    return [element = element_]() { pemmo_video_draw(element); };
}

bool WebVideoSource::rewind() {
    nextSeconds_ = 0.0;
    rewound_ = true;
    return true;
}

}  // namespace platform
