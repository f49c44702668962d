/*
 * Reads a text script of pointer events into lists keyed by frame number and queues one frame's
 * list on the input when asked. `load` checks and opens the file, then leaves the reading to
 * `parse`, which gives up at the first bad line and returns no partial script. Queued events take
 * effect when the input begins its next frame, so `feed` has to run before that.
 */
#include "platform/Replay.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {
namespace {

// "nan" and "inf" read as floats, and 1e30 is no pixel either.
bool onScreenScale(float value) {
    return std::isfinite(value) && std::abs(value) <= Replay::kFarthestPixel;
}

template <class T>
bool parseNumber(const std::string& text, T& value) {
    // The whole text must be used up: "12x" stops at the x and fails. from_chars ignores the
    // locale, accepts no leading plus sign, and reports a value too large for the type as an
    // error.
    const char* begin = text.data();
    const char* end = begin + text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::optional<Replay> Replay::parse(std::istream& in, std::string& error) {
    Replay replay;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Counting the carriage return as blank lets empty lines with Windows endings be skipped.
        // A '#' may also follow an indent.
        const std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string frameText, phaseText, fingerText, xText, yText, extra;
        fields >> frameText >> phaseText >> fingerText >> xText >> yText;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        // An empty fifth field means too few were given, and a readable sixth means too many. A
        // remark after the event, as in `5 down 0 10 20 # tap`, is thus refused.
        if (yText.empty() || (fields >> extra)) {
            error = where + "expected `<frame> <down|move|up> <finger> <x> <y>`";
            return std::nullopt;
        }
        std::uint64_t frame = 0;
        // The type is unsigned, so "-1" already fails to parse; 0 parses and needs its own test
        // because frames count from 1.
        if (!parseNumber(frameText, frame) || frame == 0) {
            error = where + "frame must be a whole number from 1, not \"" + frameText + "\"";
            return std::nullopt;
        }
        PointerEvent event;
        if (phaseText == "down") {
            event.phase = PointerPhase::Down;
        } else if (phaseText == "move") {
            event.phase = PointerPhase::Move;
        } else if (phaseText == "up") {
            event.phase = PointerPhase::Up;
        } else {
            error = where + "action must be down, move or up, not \"" + phaseText + "\"";
            return std::nullopt;
        }
        std::int64_t finger = 0;
        // Refusing negative numbers also keeps a script from using the ids below 0 that the input
        // reserves for the mouse and for cancelling every pointer.
        if (!parseNumber(fingerText, finger) || finger < 0 || finger > kLastFinger) {
            error = where + "finger must be a whole number from 0 to " +
                    std::to_string(kLastFinger) + ", not \"" + fingerText + "\"";
            return std::nullopt;
        }
        float x = 0.0f;
        float y = 0.0f;
        // Both texts are parsed before either range test, so the tests see only values that were
        // really read.
        if (!parseNumber(xText, x) || !parseNumber(yText, y) || !onScreenScale(x) ||
            !onScreenScale(y)) {
            error = where + "x and y must be numbers of pixels from -" +
                    std::to_string(static_cast<int>(kFarthestPixel)) + " to " +
                    std::to_string(static_cast<int>(kFarthestPixel)) + ", not \"" + xText +
                    "\" and \"" + yText + "\"";
            return std::nullopt;
        }
        event.pointerId = finger;
        event.position = {x, y};
        // The first event of a frame creates its list. Lines may name frames in any order, while
        // events of the same frame keep their file order.
        replay.frames_[frame].push_back(event);
    }
    return replay;
}

std::optional<Replay> Replay::load(const std::string& path, std::string& error) {
    // A folder opens as a stream that reads as nothing: it would replay as an empty script.
    std::error_code ec;
    // With an error code this returns false for a missing path instead of throwing, and the open
    // below then reports it.
    if (std::filesystem::is_directory(path, ec)) {
        error = "the replay file \"" + path + "\" is a folder";
        return std::nullopt;
    }
    std::ifstream in(path);
    if (!in) {
        error = "cannot open replay file \"" + path + "\"";
        return std::nullopt;
    }
    std::optional<Replay> replay = parse(in, error);
    if (!replay) {
        error = path + ": " + error;
    } else if (in.bad()) {
        // The line loop ends the same way at the end of the file and on a read error. Without this
        // test a script cut short by a failed read would pass as complete.
        error = "cannot read replay file \"" + path + "\"";
        return std::nullopt;
    }
    return replay;
}

const std::vector<PointerEvent>& Replay::eventsFor(std::uint64_t frame) const {
    // The result is a reference, so frames without events need an empty list that outlives the
    // call.
    static const std::vector<PointerEvent> none;
    const auto it = frames_.find(frame);
    return it != frames_.end() ? it->second : none;
}

void Replay::feed(Input& input, std::uint64_t frame) const {
    for (const PointerEvent& event : eventsFor(frame)) {
        input.queue(event);
    }
}

std::uint64_t Replay::lastFrame() const {
    // The map is sorted, so its last key is the highest frame. 0 can stand for an empty script
    // because no event is stored under it.
    return frames_.empty() ? 0 : frames_.rbegin()->first;
}

std::size_t Replay::eventCount() const {
    std::size_t count = 0;
    for (const auto& [frame, events] : frames_) {
        count += events.size();
    }
    return count;
}

}  // namespace platform
