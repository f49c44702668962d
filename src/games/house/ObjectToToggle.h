#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/PointerListener.h"
#include "platform/render/SpriteRenderer.h"

namespace house {

class ObjectToFind;
class Room;

// A switch that starts open, such as a running tap: a tap closes it and shows the things it
// lists, the next opens it again and hides them. While open it may sound a loop.
class ObjectToToggle : public platform::Component, public platform::PointerListener {
public:
    // Configured per object.
    platform::Ref<platform::SpriteRenderer> spriteToToggle;
    platform::Ref<platform::SceneObject> objectToToggle;
    platform::Ref<Room> CurrentRoom;
    std::vector<platform::Ref<ObjectToFind>> objectsToActivate;
    std::string SoundOnOpen;
    std::string SoundOnClose;
    std::string SoundOnOpened;  // a loop, heard while open

    // Set by the code.
    platform::Ref<platform::AudioSource> onOpenedSoundLoop;
    float defaultVolume = 1.0f;
    bool isOpened = true;

    void Open();
    void Close();

    void onPointerPress(platform::Vec2 screenPixels) override;

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void flipObjectToToggle();
};

}  // namespace house
