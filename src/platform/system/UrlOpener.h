#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Opens web addresses in the system browser. Only http and https addresses are opened; any other
// scheme (file:, javascript:, intent:, a bare path) is refused with a warning, so a setting or a
// link can never launch a local program or file.
class UrlOpener {
public:
    // Hands a checked address to the system; the default asks SDL. Tests replace it.
    using Launcher = std::function<bool(const std::string& url)>;

    static bool isAllowed(std::string_view url);
    // True when the address was handed to the system.
    static bool open(std::string_view url);
    static void setLauncher(Launcher launcher);
    static void resetLauncher();
};

}  // namespace platform
