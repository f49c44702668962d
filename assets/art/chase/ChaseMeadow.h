#pragma once

#include "ChasePages.h"

// The meadow the chase runs across, the atlas "chase-meadow": a sky gradient and a sun that stay
// with the camera, hills far and near, trees and clouds that scroll by at their own paces, and
// the ground strip with the sandy path the hero runs along. Pieces that repeat side by side join
// without a seam.
namespace chase_art {

// Frame pixels of the ground strip above its path line (the hero's ground), and its size.
constexpr int kGroundW = 1000;
constexpr int kGroundH = 220;
constexpr int kGroundPathY = 46;

void drawMeadowAtlas(Frames& writer);

}  // namespace chase_art
