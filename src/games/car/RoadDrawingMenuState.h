/*
 * Names the two phases of the road-drawing menu, car selection and play.
 */
#pragma once

namespace car {

enum class RoadDrawingMenuState : int { CarSelection = 0, Game = 1 };

}  // namespace car
