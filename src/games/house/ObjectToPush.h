#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PointerListener.h"

namespace house {

// Something that works while it is held down, such as the kettle's switch: the steam shows and
// the kettle sings until the finger lets go.
class ObjectToPush : public platform::Component, public platform::PointerListener {
public:
    // Configured per object.
    platform::Ref<platform::SceneObject> objectToActivate;
    std::string soundToActivate;  // a loop; may be empty

    // Set by the code.
    platform::Ref<platform::AudioSource> loopSound;

    void onPointerPress(platform::Vec2 screenPixels) override;
    void onPointerRelease(platform::Vec2 screenPixels) override;

protected:
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace house
