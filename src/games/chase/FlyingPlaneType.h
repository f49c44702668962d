#pragma once

namespace chase {

// The flying toys the hero chases; a level's toy is its difficulty mod 5 in the order
// Helicopter, Plane, PlaneFast, Rocket, Ufo (the numbers are the toys' own and differ from it).
enum class FlyingPlaneType { Helicopter = 0, Plane = 1, Rocket = 2, PlaneFast = 3, Ufo = 4 };

}  // namespace chase
