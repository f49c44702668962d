#pragma once

#include "platform/toolkit/LayoutGroup.h"

namespace platform {

// Children side by side from the left, each at its own size, centred in the height.
class RowLayoutGroup : public LayoutGroup {
public:
    void arrange() override;
};

}  // namespace platform
