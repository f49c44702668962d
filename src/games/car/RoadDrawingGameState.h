#pragma once

namespace car {

// What a board of the Car game is doing.
enum class RoadDrawingGameState : int {
    Drawing = 0,     // the child may draw; the road is checked as it grows
    Driving = 1,     // the road is accepted and the car drives it
    FailedRoad = 2,  // the road is rejected: it blinks red and is cleared
    Waiting = 3,     // the board is hidden, or was just completed
    Complete = 4,    // never entered
};

}  // namespace car
