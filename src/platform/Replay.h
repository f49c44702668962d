#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/Input.h"

namespace platform {

// A script of touches keyed by frame number, fed through the same input path as real touches.
//
// One event per line: `<frame> <down|move|up> <finger> <x> <y>`, with the frame counted from 1,
// the finger a whole number from 0 to kLastFinger and x, y in window pixels from the top left
// (finite, within kFarthestPixel either way). Blank lines and lines starting with '#' are
// ignored. Several fingers and several events per frame are allowed; events of one frame apply
// in file order.
class Replay {
public:
    // As many fingers as the input follows at once.
    static constexpr std::int64_t kLastFinger = static_cast<std::int64_t>(Input::kMaxHeld) - 1;
    static constexpr float kFarthestPixel = 1000000.0f;

    // The script, or nothing with `error` saying which line is wrong and why.
    static std::optional<Replay> parse(std::istream& in, std::string& error);
    static std::optional<Replay> load(const std::string& path, std::string& error);

    // The events of a frame, in file order (none for a frame the script does not name).
    const std::vector<PointerEvent>& eventsFor(std::uint64_t frame) const;
    // Queues the events of `frame` on the input, for the frame about to run.
    void feed(Input& input, std::uint64_t frame) const;
    std::uint64_t lastFrame() const;
    std::size_t eventCount() const;

private:
    std::map<std::uint64_t, std::vector<PointerEvent>> frames_;
};

}  // namespace platform
