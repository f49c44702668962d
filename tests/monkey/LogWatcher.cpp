/*
 * Turns the log's running total into the entries written since the last call.
 */
#include "LogWatcher.h"

#include <algorithm>

namespace monkey {

// Lines logged earlier are not news.
LogWatcher::LogWatcher() : seen_(platform::Log::totalWritten()) {}

LogWatcher::News LogWatcher::takeNews() {
    News news;
    const std::uint64_t total = platform::Log::totalWritten();
    const auto& sink = platform::Log::entries();
    const std::uint64_t fresh = total - seen_;
    // With 50 fresh lines and 20 in the sink, 20 are returned and 30 are missed.
    const std::uint64_t kept = std::min<std::uint64_t>(fresh, sink.size());
    news.missed = fresh - kept;
    news.entries.assign(sink.end() - static_cast<std::ptrdiff_t>(kept), sink.end());
    seen_ = total;
    return news;
}

}  // namespace monkey
