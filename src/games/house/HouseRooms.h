#pragma once

#include <string>
#include <vector>

#include "games/house/HouseRoom.h"
#include "platform/ObjectTemplate.h"

namespace house {

// The five room templates of the house, each a `Room` at its root with its furniture, its
// doors and drawers and its hiding places (a place for every kind of thing in every room).
class HouseRooms {
public:
    static const platform::ObjectTemplate& of(HouseRoom room);
    // The atlases the rooms draw from.
    static std::vector<std::string> atlases();
};

}  // namespace house
