#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// The device's language as a lowercase two-letter code ("en", "sl").
class SystemLanguage {
public:
    using Environment = std::function<const char*(const char* name)>;

    // The system's preferred language (SDL's locale list where the video system runs, else the
    // environment); "en" when nothing says otherwise.
    static std::string code();
    // From LANGUAGE, LC_ALL, LC_MESSAGES and LANG, in that order of precedence.
    static std::string fromEnvironment(const Environment& environment);
    // "sl_SI.UTF-8" -> "sl"; "C", "POSIX" or anything without a two-letter language -> "".
    static std::string fromLocaleName(std::string_view locale);
};

}  // namespace platform
