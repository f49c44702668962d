#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Color.h"
#include "platform/render/Texture.h"

namespace platform {

// Shared drawing settings: a colour that tints, an optional texture and named float parameters.
// Renderers hold materials by shared pointer, so changing one changes everything drawn with it.
// "_FlashAmount" whitens what is drawn: 0 normal, 1 white.
class Material {
public:
    Color color = Color::white();
    std::shared_ptr<const Texture> texture;

    void setFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
    float getFloat(std::string_view name, float fallback = 0.0f) const {
        const auto it = floats_.find(name);
        return it != floats_.end() ? it->second : fallback;
    }
    bool hasFloat(std::string_view name) const { return floats_.find(name) != floats_.end(); }

    static constexpr std::string_view kFlashAmount = "_FlashAmount";

private:
    std::map<std::string, float, std::less<>> floats_;
};

}  // namespace platform
