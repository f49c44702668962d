#pragma once

#include <string_view>

namespace monkey {

// The error-level log lines the game is expected to write while a child plays, each with why.
// Any other error line is a fault the monkey reports.
class ErrorAllowList {
public:
    // True when the message is one of the expected errors.
    static bool allows(std::string_view message);
};

}  // namespace monkey
