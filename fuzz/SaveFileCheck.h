#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "ScratchFolder.h"

namespace platform {
class Engine;
}

namespace fuzzing {

// Starts the sticker progress from one "data.gd" text, the way the game does at start-up, with the
// game's own catalogue, and checks what came of it:
// - a file that is not taken is set aside unchanged and the progress starts empty;
// - a file that is taken gives every sticker a count and a glued mark that the file holds for it
//   (or the defaults): a count is what a number there plainly says, rounded down and held to
//   0 .. 2^31 - 1, also when it is written as text;
// - that progress saved and loaded again comes back equal, the save keeps the taken file as the
//   backup, and saving the reloaded progress writes the same text again.
class SaveFileCheck {
public:
    // `catalogue` is the sticker list to load against (the game's "StickersList").
    explicit SaveFileCheck(const std::filesystem::path& catalogue);
    SaveFileCheck(const SaveFileCheck&) = delete;
    SaveFileCheck& operator=(const SaveFileCheck&) = delete;
    ~SaveFileCheck();

    // Empty when everything held, else what did not.
    std::string run(std::string_view fileText);
    // The last file run was not taken (and was set aside).
    bool lastWasSetAside() const { return setAside_; }

private:
    ScratchFolder scratch_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
    bool setAside_ = false;
};

}  // namespace fuzzing
