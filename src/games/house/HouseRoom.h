#pragma once

#include <string_view>

namespace house {

// The rooms of the house; stored and compared as integers, and in this order the arrows cycle.
enum class HouseRoom { Fireplace = 0, DiningRoom = 1, Bedroom = 2, Bathroom = 3, Kitchen = 4 };

inline constexpr int kHouseRoomCount = 5;

constexpr std::string_view houseRoomName(HouseRoom room) {
    switch (room) {
        case HouseRoom::Fireplace:
            return "Fireplace";
        case HouseRoom::DiningRoom:
            return "DiningRoom";
        case HouseRoom::Bedroom:
            return "Bedroom";
        case HouseRoom::Bathroom:
            return "Bathroom";
        case HouseRoom::Kitchen:
            return "Kitchen";
    }
    return "Unknown";
}

}  // namespace house
