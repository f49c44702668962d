#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// The names of the 32 object layers, set once at start-up by the game. Layer 0 is "Default".
// Masks of layers are bit sets: bit n stands for layer n, and -1 is every layer.
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kAll = -1;

    // Names layer `index` (0..31); an empty name frees it.
    static void setName(int index, std::string name);
    // The layer's name, or "" for an unnamed or out-of-range layer.
    static const std::string& name(int index);
    // The layer with this name, or -1.
    static int byName(std::string_view name);
    // The mask of the named layers; unknown names add nothing.
    static int mask(std::initializer_list<std::string_view> names);
    static constexpr int bit(int layer) {
        return layer >= 0 && layer < kCount ? static_cast<int>(1u << layer) : 0;
    }
    static constexpr bool inMask(int layer, int mask) { return (bit(layer) & mask) != 0; }
    // Back to the start-up state: only "Default".
    static void reset();

private:
    static std::array<std::string, kCount>& names();
};

}  // namespace platform
