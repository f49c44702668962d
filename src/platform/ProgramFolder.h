#pragma once

#include <filesystem>

namespace platform {

// The folder holding the running executable, from the kernel (neither the current directory nor
// anything a caller can set); empty where the system does not say.
std::filesystem::path programFolder();

}  // namespace platform
