/*
 * Chooses a number of cells per row, places the children row by row, then passes the width in use
 * to `fitTo`.
 */
#include "platform/toolkit/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/SceneObject.h"
#include "platform/toolkit/RectTransform.h"

namespace platform {

void GridLayoutGroup::arrange() {
    const std::vector<RectTransform*> cells = children();
    const auto count = static_cast<int>(cells.size());
    int perRow = columns;
    if (rows > 0) {
        // Rounds up: 7 children in 3 rows give 9 / 3 = 3 per row. The minimum of 1 keeps the
        // divisions below valid with no children.
        perRow = std::max(1, (count + rows - 1) / rows);
    } else if (perRow <= 0) {
        auto* self = object().getComponent<RectTransform>();
        const float width = self != nullptr ? self->rect().width - paddingLeft : cellSize.x;
        // The last cell needs no spacing after it, so one is added to the width: (320 + 10) / (100
        // + 10) = 3.
        perRow =
            std::max(1, static_cast<int>(std::floor((width + spacingX) / (cellSize.x + spacingX))));
    }
    for (int i = 0; i < count; ++i) {
        RectTransform& cell = *cells[static_cast<std::size_t>(i)];
        cell.setSize(cellSize);
        const int col = i % perRow;
        const int row = i / perRow;
        placeTopLeft(cell, paddingLeft + static_cast<float>(col) * (cellSize.x + spacingX),
                     paddingTop + static_cast<float>(row) * (cellSize.y + spacingY));
    }
    const int usedColumns = std::min(count, perRow);
    fitTo(paddingLeft * 2.0f + static_cast<float>(usedColumns) * cellSize.x +
          static_cast<float>(std::max(usedColumns - 1, 0)) * spacingX);
}

}  // namespace platform
