#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Building blocks of the synthesisers: a seeded noise source, a state-variable filter and a few
// envelope shapes. Everything is plain arithmetic on doubles, so the same recipe gives the same
// samples on every run.
namespace dsp {

constexpr double kRate = 44100;
constexpr double kTau = 2 * M_PI;

using Buffer = std::vector<double>;

inline std::uint64_t hashName(std::string_view s) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}

// xorshift64*: small, fast and identical everywhere.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 2685821657736338717ull;
    }
    double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }  // [0, 1)
    double white() { return uniform() * 2 - 1; }
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }

private:
    std::uint64_t state_;
};

// Chamberlin-style state-variable filter (trapezoidal form, stable at any cutoff).
class Svf {
public:
    void set(double cutoff, double q) {
        g_ = std::tan(M_PI * std::min(cutoff, kRate * 0.45) / kRate);
        k_ = 1 / q;
        a1_ = 1 / (1 + g_ * (g_ + k_));
    }
    struct Out {
        double low, band, high;
    };
    Out process(double x) {
        const double v3 = x - ic2_;
        const double v1 = a1_ * ic1_ + g_ * a1_ * v3;
        const double v2 = ic2_ + g_ * v1;
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        return {v2, v1, x - k_ * v1 - v2};
    }
    double low(double x) { return process(x).low; }
    double band(double x) { return process(x).band; }
    double high(double x) { return process(x).high; }

private:
    double g_ = 0, k_ = 1, a1_ = 1, ic1_ = 0, ic2_ = 0;
};

inline std::size_t samples(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * kRate);
}

// Attack-decay: linear rise over `attack`, exponential fall with time constant `decay`.
inline double ad(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

// A smooth hump from 0 to 1 and back over [0, length], peaking at `peak` (fraction).
inline double hump(double t, double length, double peak) {
    if (t <= 0 || t >= length) {
        return 0;
    }
    const double x = t / length;
    const double y = x < peak ? x / peak : (1 - x) / (1 - peak);
    return std::sin(y * M_PI / 2) * std::sin(y * M_PI / 2);
}

inline double semitones(double s) {
    return std::pow(2.0, s / 12);
}

// '#' starts a comment at the start of a line or after a space (F#3 is a pitch).
inline std::string withoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
            return line.substr(0, i);
        }
    }
    return line;
}

}  // namespace dsp
