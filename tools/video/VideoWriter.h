#pragma once

#include <cairo.h>

#include <filesystem>
#include <memory>
#include <vector>

// Writes a WebM file: VP8 video (yuv420p) at a fixed frame rate and a stereo 44100 Hz Vorbis
// track, both through FFmpeg's libraries. Bit-exact flags and a single encoder thread make the
// same frames and samples give the same bytes.
class VideoWriter {
public:
    // `audio` is the whole sound track (two channels); frames are added one by one after.
    VideoWriter(const std::filesystem::path& path, int width, int height, int fps,
                std::vector<std::vector<double>> audio);
    ~VideoWriter();
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // An ARGB32 cairo surface of the video's size.
    void addFrame(cairo_surface_t* frame);
    // Flushes both encoders and writes the end of the file. Throws on any failure.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};
