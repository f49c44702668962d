#pragma once

#include <string_view>

#include "platform/Vec3.h"

namespace car {

// The board every piece of the game draws on: its atlas, and the directions of its plane (angles
// on it are signed about the axis towards the viewer).
inline constexpr std::string_view kBoardAtlas = "car-board";
inline constexpr platform::Vec3 kRight{1, 0, 0};
inline constexpr platform::Vec3 kTowardsViewer{0, 0, -1};

}  // namespace car
