#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/ObjectTemplate.h"
#include "platform/Ref.h"

namespace house {

class HouseGame;

// The debug panel's handlers. The panel has no content in the shipped game: the controller only
// shows and hides it.
class HouseGameDebugScreen : public platform::Component {
public:
    platform::Ref<platform::SceneObject> ScrollContentObjects;
    platform::Ref<platform::SceneObject> ScrollContentRooms;
    platform::Ref<house::HouseGame> HouseGame;
    platform::Ref<const platform::ObjectTemplate> ObjectButton;
    platform::Ref<const platform::ObjectTemplate> Separator;
    platform::Color ObjectActiveColor = platform::Color::white();
    platform::Color ObjectInactiveColor = platform::Color::white();
    std::string currentRoom;

    void Init() {}
    void OnRoomButtonClicked(const std::string& /*houseRoom*/) {}
    void OnObjectButtonClicked(platform::SceneObject& /*clickedButton*/, int /*groupIndex*/,
                               int /*itemIndex*/) {}
};

}  // namespace house
