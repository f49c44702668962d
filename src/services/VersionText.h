#pragma once

#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/toolkit/Text.h"

namespace services {

// Shows "v<version>(<build label>)" in an interface text, e.g. "v1.4(build 17)".
class VersionText : public platform::Component {
public:
    // The content of the text asset holding the build label.
    std::optional<std::string> textAsset;
    platform::Ref<platform::Text> text;

    static std::string label(const std::string& version, const std::string& buildLabel);

protected:
    void onStart() override;
};

}  // namespace services
