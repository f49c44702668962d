#pragma once

#include <cairo.h>

#include <string_view>
#include <vector>

#include "Shapes.h"

// The scenery of the Car game's five boards (meadow, beach, snow, farm and speedway): trees,
// rocks, sandcastles, a barn, a grandstand and small things to scatter over the ground. Each
// drawing paints on its own canvas in pixels at 150 a unit; `base` says where the thing stands
// (its pivot, from the canvas's top left).
namespace art::car {

struct SceneryPiece {
    std::string_view name;
    int width, height;
    double baseX, baseY;
    library::Picture draw;
};

// Every piece, board by board.
const std::vector<SceneryPiece>& scenery();
// The piece named so, or null.
const SceneryPiece* sceneryPiece(std::string_view name);

}  // namespace art::car
