#include "platform/system/SystemLanguage.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace platform {
namespace {

constexpr const char* kDefault = "en";

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::string SystemLanguage::fromLocaleName(std::string_view locale) {
    // A language code is two letters, then the end or a separator of region, encoding or variant.
    if (locale.size() < 2 || !isLetter(locale[0]) || !isLetter(locale[1])) {
        return "";
    }
    if (locale.size() > 2 && std::string_view("_-.@:").find(locale[2]) == std::string_view::npos) {
        return "";
    }
    return {static_cast<char>(std::tolower(static_cast<unsigned char>(locale[0]))),
            static_cast<char>(std::tolower(static_cast<unsigned char>(locale[1])))};
}

std::string SystemLanguage::fromEnvironment(const Environment& environment) {
    // LANGUAGE is a colon-separated list of preferences; the others name one locale.
    if (const char* list = environment("LANGUAGE"); list != nullptr && *list != '\0') {
        std::string_view rest(list);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            const std::string code = fromLocaleName(rest.substr(0, colon));
            if (!code.empty()) {
                return code;
            }
            rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        }
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = environment(name); value != nullptr && *value != '\0') {
            // The first variable that is set decides, also when it says "C".
            const std::string code = fromLocaleName(value);
            return code.empty() ? kDefault : code;
        }
    }
    return kDefault;
}

std::string SystemLanguage::code() {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
            std::string code;
            for (const SDL_Locale* l = locales; l->language != nullptr && code.empty(); ++l) {
                code = fromLocaleName(l->language);
            }
            SDL_free(locales);
            if (!code.empty()) {
                return code;
            }
        }
    }
    return fromEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace platform
