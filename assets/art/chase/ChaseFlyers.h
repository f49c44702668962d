#pragma once

#include <string>
#include <vector>

#include "ChasePages.h"

// The flying toys of the chase in flight, from the art library's drawings: "helicopter-fly" and
// its "helicopter-dip", "plane-fly" and its loop "plane-rotate", "rocket-fly" and its burst
// "rocket-fire", "fast-plane" with its "fast-plane-smoke" puff, and "ufo-fly". A library unit is
// a hundredth of a world unit, the size the hero holds them at when he catches one, drawn at 80
// pixels to the unit as he is.
namespace chase_art {

constexpr int kFlyerPixelsPerUnit = 80;

std::vector<std::string> flyerAtlases();
void drawFlyerAtlas(const std::string& atlas, Frames& writer);

}  // namespace chase_art
