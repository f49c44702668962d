/*
 * Builds the version label at start, provided both the build text and the target text are present.
 */
#include "services/VersionText.h"

#include <algorithm>

#include "platform/Engine.h"

namespace services {

std::string VersionText::label(const std::string& version, const std::string& buildLabel) {
    std::string build = buildLabel;
    // Line breaks go first so that blanks before them can be trimmed: " build 17 \r\n" becomes
    // "build 17".
    std::erase_if(build, [](char c) { return c == '\n' || c == '\r'; });
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    build.erase(build.begin(), std::find_if_not(build.begin(), build.end(), blank));
    build.erase(std::find_if_not(build.rbegin(), build.rend(), blank).base(), build.end());
    return "v" + version + "(" + build + ")";
}

void VersionText::onStart() {
    if (textAsset && text) {
        text->setText(label(engine().applicationVersion(), *textAsset));
    }
}

}  // namespace services
