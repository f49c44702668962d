/*
 * Checks a web address and hands it to a replaceable launcher, which by default asks SDL to open
 * it. The launcher is one process-wide function, so a replacement stays in force for every caller
 * until it is reset.
 */
#include "platform/system/UrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

namespace platform {
namespace {

bool sdlLaunch(const std::string& url) {
    // Headless runs (tests, scripted sessions) have nobody to show a browser to.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::info("Not opening \"" + url + "\": no display");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::warning("Cannot open the address \"" + url + "\": " + SDL_GetError());
        return false;
    }
    return true;
}

UrlOpener::Launcher& launcher() {
    // Returned by reference so that the setters can assign to it; it starts as the SDL launcher at
    // first use.
    static UrlOpener::Launcher current = sdlLaunch;
    return current;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool UrlOpener::isAllowed(std::string_view url) {
    std::string_view rest;
    if (startsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (startsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and no control characters or spaces may hide anywhere.
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        // Without the cast, a platform with signed char would see UTF-8 bytes above 0x7f as
        // negative and refuse them.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
    return clean && !rest.empty() && rest.front() != '/';
}

bool UrlOpener::open(std::string_view url) {
    if (!isAllowed(url)) {
        Log::warning("Refused to open the address \"" + std::string(url) +
                     "\": only http and https addresses are opened");
        return false;
    }
    return launcher()(std::string(url));
}

void UrlOpener::setLauncher(Launcher replacement) {
    // An empty function selects the default, since calling an empty std::function throws.
    launcher() = replacement ? std::move(replacement) : Launcher(sdlLaunch);
}

void UrlOpener::resetLauncher() {
    launcher() = sdlLaunch;
}

}  // namespace platform
