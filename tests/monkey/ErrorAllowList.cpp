/*
 * Compares the beginning of a message with a table of expected errors.
 */
#include "ErrorAllowList.h"

#include <array>

namespace monkey {
namespace {

struct Expected {
    std::string_view start;  // the message begins with this
    std::string_view why;
};

// With no entries, allows() returns false for every message. The size in the type must grow with
// the table.
constexpr std::array<Expected, 0> kExpected{};

}  // namespace

bool ErrorAllowList::allows(std::string_view message) {
    for (const Expected& e : kExpected) {
        if (message.starts_with(e.start)) {
            return true;
        }
    }
    return false;
}

}  // namespace monkey
