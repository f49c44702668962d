#pragma once

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/toolkit/Image.h"

namespace ui {

// A flash over the screen (or part of it) that fades out by itself and then switches its object
// off; switching the object on again flashes again.
class WhiteFlash : public platform::Component {
public:
    platform::Color FlashColor = platform::Color::white();
    float StartAlpha = 1.0f;
    float Duration = 0.5f;  // seconds of game time
    float timer = 0.0f;

protected:
    void onCreate() override;
    void onEnable() override;
    void onTick() override;

private:
    void apply();

    platform::Ref<platform::Image> image;
};

}  // namespace ui
