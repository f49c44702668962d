/*
 * Keeps the layer names in one static table behind names(), built on first use with layer 0 set.
 * Lookups scan it in index order, so a name given to two layers finds the lower one.
 */
#include "platform/physics/Layers.h"

#include <utility>

namespace platform {

std::array<std::string, Layers::kCount>& Layers::names() {
    static std::array<std::string, kCount> table = [] {
        std::array<std::string, kCount> t;
        t[0] = "Default";
        return t;
    }();
    return table;
}

void Layers::setName(int index, std::string name) {
    if (index >= 0 && index < kCount) {
        names()[static_cast<std::size_t>(index)] = std::move(name);
    }
}

const std::string& Layers::name(int index) {
    static const std::string none;
    if (index < 0 || index >= kCount) {
        return none;
    }
    return names()[static_cast<std::size_t>(index)];
}

int Layers::byName(std::string_view name) {
    // Unnamed layers hold empty names, so without this an empty name would find the first of them.
    if (name.empty()) {
        return -1;
    }
    const auto& table = names();
    for (int i = 0; i < kCount; ++i) {
        if (table[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

int Layers::mask(std::initializer_list<std::string_view> layerNames) {
    int result = 0;
    for (std::string_view n : layerNames) {
        // An unknown name gives -1, for which bit() is 0. Layers 0 and 3 give 1 | 8 = 9.
        result |= bit(byName(n));
    }
    return result;
}

void Layers::reset() {
    auto& table = names();
    for (auto& n : table) {
        n.clear();
    }
    table[0] = "Default";
}

}  // namespace platform
