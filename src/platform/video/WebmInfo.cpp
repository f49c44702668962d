#include "platform/video/WebmInfo.h"

namespace platform {
namespace {

constexpr std::uint64_t kSegment = 0x18538067;
constexpr std::uint64_t kTracks = 0x1654AE6B;
constexpr std::uint64_t kTrackEntry = 0xAE;
constexpr std::uint64_t kTrackType = 0x83;
constexpr std::uint64_t kDefaultDuration = 0x23E383;
constexpr std::uint64_t kVideo = 0xE0;
constexpr std::uint64_t kPixelWidth = 0xB0;
constexpr std::uint64_t kPixelHeight = 0xBA;
constexpr std::uint64_t kVideoTrack = 1;

// An EBML variable-length number at `pos`: the element id keeps its length marker, a size drops
// it. A size of all ones means "unknown" (a live stream's segment): it runs to the end.
bool readVint(std::string_view bytes, std::size_t& pos, bool keepMarker, std::uint64_t& value,
              bool& unknown) {
    if (pos >= bytes.size()) {
        return false;
    }
    const auto first = static_cast<std::uint8_t>(bytes[pos]);
    int length = 1;
    while (length <= 8 && (first & (0x80u >> (length - 1))) == 0) {
        ++length;
    }
    if (length > 8 || bytes.size() - pos < static_cast<std::size_t>(length)) {
        return false;
    }
    value = keepMarker ? first : (first & (0xFFu >> length));
    bool allOnes = value == (0xFFu >> length);
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<std::uint8_t>(bytes[pos + static_cast<std::size_t>(i)]);
        value = (value << 8u) | byte;
        allOnes = allOnes && byte == 0xFF;
    }
    unknown = !keepMarker && allOnes;
    pos += static_cast<std::size_t>(length);
    return true;
}

struct Element {
    std::uint64_t id = 0;
    std::string_view body;
    bool whole = true;  // false when the bytes end inside it
};

// The next element of `bytes` from `pos`, its body cut to what is there: a container read so far
// still holds what it holds, but a number cut short is no number.
bool next(std::string_view bytes, std::size_t& pos, Element& element) {
    std::uint64_t size = 0;
    bool unknown = false;
    bool ignored = false;
    if (!readVint(bytes, pos, true, element.id, ignored) ||
        !readVint(bytes, pos, false, size, unknown)) {
        return false;
    }
    const std::size_t left = bytes.size() - pos;
    const std::size_t length = unknown || size > left ? left : static_cast<std::size_t>(size);
    element.whole = unknown || size <= left;
    element.body = bytes.substr(pos, length);
    pos += length;
    return true;
}

std::uint64_t unsignedValue(std::string_view body) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < body.size() && i < 8; ++i) {
        value = (value << 8u) | static_cast<std::uint8_t>(body[i]);
    }
    return value;
}

std::optional<std::uint64_t> number(const std::optional<Element>& element) {
    if (!element || !element->whole || element->body.empty() || element->body.size() > 8) {
        return std::nullopt;
    }
    return unsignedValue(element->body);
}

std::optional<Element> child(std::string_view parent, std::uint64_t id) {
    std::size_t pos = 0;
    Element element;
    while (next(parent, pos, element)) {
        if (element.id == id) {
            return element;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<WebmInfo> WebmInfo::read(std::string_view bytes) {
    const auto segment = child(bytes, kSegment);
    if (!segment) {
        return std::nullopt;
    }
    const auto tracks = child(segment->body, kTracks);
    if (!tracks) {
        return std::nullopt;
    }
    std::size_t pos = 0;
    Element entry;
    while (next(tracks->body, pos, entry)) {
        if (entry.id != kTrackEntry) {
            continue;
        }
        const auto type = number(child(entry.body, kTrackType));
        const auto video = child(entry.body, kVideo);
        if (!type || *type != kVideoTrack || !video) {
            continue;
        }
        const auto width = number(child(video->body, kPixelWidth));
        const auto height = number(child(video->body, kPixelHeight));
        if (!width || !height || *width == 0 || *height == 0 || *width > 16384 || *height > 16384) {
            return std::nullopt;
        }
        WebmInfo info;
        info.width = static_cast<int>(*width);
        info.height = static_cast<int>(*height);
        // Where the duration comes after the picture size, a cut file may not hold it yet.
        if (!entry.whole) {
            return std::nullopt;
        }
        if (const auto duration = number(child(entry.body, kDefaultDuration))) {
            info.frameDuration = static_cast<double>(*duration) / 1e9;
        }
        return info;
    }
    return std::nullopt;
}

}  // namespace platform
