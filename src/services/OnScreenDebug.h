#pragma once

#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/toolkit/Text.h"

namespace services {

// A text over the screen for messages while developing, made on first use.
class OnScreenDebug : public platform::Component {
public:
    // Made on first use on a new object "DebugText" with a rectangle and a text.
    static OnScreenDebug& Instance();

    void Log(std::string_view message);
    void Clear();

    platform::Ref<platform::Text> text;

protected:
    void onStart() override;

private:
    static platform::Ref<OnScreenDebug> _instance;
};

}  // namespace services
