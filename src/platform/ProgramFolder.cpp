/*
 * Follows the link Linux keeps to the running executable and returns its parent folder, or an
 * empty path on failure.
 */
#include "platform/ProgramFolder.h"

#include <system_error>

namespace platform {

std::filesystem::path programFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed || program.empty()) {
        return {};
    }
    return program.parent_path();
}

}  // namespace platform
