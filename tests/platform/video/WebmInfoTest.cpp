#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/video/VideoDecoder.h"
#include "platform/video/WebmInfo.h"

namespace {

std::string head(const std::filesystem::path& path, std::size_t bytes) {
    std::ifstream in(path, std::ios::binary);
    std::string text(bytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The header reader and FFmpeg agree on every baked clip, from the first 64 KiB the browser
// build reads.
TEST(WebmInfoTest, AgreesWithTheDecoderOnEveryBakedClip) {
    int clips = 0;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(PEMMO_BAKED_ASSETS) / "videos")) {
        if (entry.path().extension() != ".webm") {
            continue;
        }
        ++clips;
        SCOPED_TRACE(entry.path().filename().string());
        std::string error;
        const auto decoder = platform::VideoDecoder::open(entry.path(), error);
        ASSERT_NE(decoder, nullptr) << error;
        const auto info = platform::WebmInfo::read(head(entry.path(), 64 * 1024));
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->width, decoder->width());
        EXPECT_EQ(info->height, decoder->height());
        EXPECT_NEAR(info->frameDuration, decoder->frameDuration(), 1e-6);
    }
    EXPECT_GT(clips, 0);
}

// A file cut anywhere (inside a number too) reads as nothing or as the whole answer, never as a
// wrong size or rate; bytes that are no WebM read as nothing.
TEST(WebmInfoTest, CutOrForeignBytesNeverGiveAWrongSize) {
    const auto clip = std::filesystem::path(PEMMO_BAKED_ASSETS) / "videos" / "preview-car.webm";
    // The audio track, with its codec headers, comes first: the video track ends past 4 KiB.
    const std::string bytes = head(clip, 16 * 1024);
    const auto whole = platform::WebmInfo::read(bytes);
    ASSERT_TRUE(whole.has_value());
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const auto cut = platform::WebmInfo::read(std::string_view(bytes).substr(0, length));
        if (cut) {
            EXPECT_EQ(cut->width, whole->width) << length;
            EXPECT_EQ(cut->height, whole->height) << length;
            EXPECT_EQ(cut->frameDuration, whole->frameDuration) << length;
        }
    }
    for (const std::string& foreign :
         {std::string(), std::string("\x89PNG\r\n\x1a\n", 8), std::string(64, '\xff'),
          std::string(64, '\0'), std::string("\x1a\x45\xdf\xa3\x80", 5)}) {
        EXPECT_FALSE(platform::WebmInfo::read(foreign).has_value());
    }
}

}  // namespace
