#pragma once

#include "platform/Vec2.h"
#include "platform/toolkit/LayoutGroup.h"

namespace platform {

// Children in cells of one size, left to right then top to bottom, from the top-left corner.
// With `rows` set the grid fills columns of that many rows (one row: a strip); otherwise rows
// as wide as the rectangle allows (or `columns`, when set).
class GridLayoutGroup : public LayoutGroup {
public:
    Vec2 cellSize{100.0f, 100.0f};
    int columns = 0;  // 0: as many as fit
    int rows = 0;     // 0: as many as needed

    void arrange() override;
};

}  // namespace platform
