#pragma once

#include <cstdint>
#include <vector>

#include "platform/Log.h"

namespace monkey {

// The log entries written since the last look. The log's sink keeps only its latest entries, so
// a look after a flood reports how many went by unseen instead of silently missing them.
class LogWatcher {
public:
    LogWatcher();

    struct News {
        std::vector<platform::LogEntry> entries;  // oldest first
        std::uint64_t missed = 0;                 // written and already dropped by the sink
    };
    News takeNews();

private:
    std::uint64_t seen_ = 0;
};

}  // namespace monkey
