#pragma once

#include "platform/AssetRegistry.h"
#include "platform/Color.h"

namespace ui {

// The menu colours of the data asset "InterfaceColors"; the values below stand in for any that
// are missing.
struct InterfaceColors {
    platform::Color menuBackground{0.996f, 0.914f, 0.769f, 1.0f};
    platform::Color panel{1.0f, 0.957f, 0.878f, 1.0f};
    platform::Color ink{0.42f, 0.208f, 0.098f, 1.0f};

    static InterfaceColors load(const platform::AssetRegistry& assets);
};

}  // namespace ui
