#pragma once

#include <string>
#include <string_view>

#include "ScratchFolder.h"

namespace fuzzing {

// Opens the preference store on one "preferences.json" text and checks what came of it:
// - a file that is not taken is set aside unchanged;
// - a file that is taken holds every key whose value is a whole number that fits an int, with
//   exactly that value, and no other key;
// - the store saved and opened again holds the same keys with the same values, and nothing else.
class PreferenceFileCheck {
public:
    PreferenceFileCheck();

    // Empty when everything held, else what did not.
    std::string run(std::string_view fileText);

private:
    ScratchFolder scratch_;
};

}  // namespace fuzzing
