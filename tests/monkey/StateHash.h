#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

namespace monkey {

// FNV-1a over the values fed in, in order: a cheap fingerprint of an event log or an end state
// that two runs can compare.
class StateHash {
public:
    void add(std::string_view text) {
        for (const char c : text) {
            addByte(static_cast<std::uint8_t>(c));
        }
        addByte(0);  // "ab" + "c" must differ from "a" + "bc"
    }
    void add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            addByte(static_cast<std::uint8_t>(value >> (i * 8)));
        }
    }
    void add(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
    void add(int value) { add(static_cast<std::uint64_t>(static_cast<std::int64_t>(value))); }
    void add(bool value) { addByte(value ? 1 : 0); }
    void add(float value) { add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }

    std::uint64_t value() const { return hash_; }

private:
    void addByte(std::uint8_t byte) {
        hash_ ^= byte;
        hash_ *= 1099511628211ULL;
    }

    std::uint64_t hash_ = 14695981039346656037ULL;
};

}  // namespace monkey
