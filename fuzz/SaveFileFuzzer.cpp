// libFuzzer entry point: every input is a "data.gd" the game finds at start-up.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "SaveFileCheck.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Log::setEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for all later ones, so the engine and catalogue are set up
    // once.
    static fuzzing::SaveFileCheck check(PEMMO_STICKERS_LIST);
    const std::string failure =
        check.run(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!failure.empty()) {
        std::fprintf(stderr, "save file check failed: %s\n", failure.c_str());
        // The abort is what makes libFuzzer report this input as a crash and keep it.
        std::abort();
    }
    platform::Log::clear();
    return 0;
}
