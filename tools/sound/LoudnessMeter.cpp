/*
 * Measures loudness by running each channel through two filters in series, adding the squared
 * outputs into one power track and averaging that over overlapping blocks. The block means are
 * then gated twice, the second threshold depending on the first result. The peak is taken from the
 * unfiltered samples instead. Filters and buffers are built afresh in each call, so nothing
 * carries over between calls.
 */
#include "LoudnessMeter.h"

#include <cmath>
#include <limits>

namespace {

// Biquad coefficients of the K-weighting stages, derived for any sample rate from the analogue
// prototypes (pre-filter shelf and RLB high-pass).
struct Biquad {
    double b0, b1, b2, a1, a2;
    // The filter's memory between samples, so one instance must serve one channel, fed in time
    // order.
    double z1 = 0, z2 = 0;
    double process(double x) {
        const double y = b0 * x + z1;
        // z1 needs the previous z2, so it is updated first.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// Leaves the lowest frequencies at unity and lifts the highest by `g` decibels, a factor of about
// 1.58.
Biquad shelf(double rate) {
    const double f0 = 1681.974450955533, g = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(M_PI * f0 / rate);
    const double vh = std::pow(10.0, g / 20), vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    return {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

Biquad highpass(double rate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(M_PI * f0 / rate);
    const double a0 = 1 + k / q + k * k;
    // The numerator sums to zero, so a constant offset is removed.
    return {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
}

}  // namespace

double LoudnessMeter::integrated(const std::vector<std::vector<double>>& channels, double rate) {
    if (channels.empty() || channels[0].empty()) {
        return -std::numeric_limits<double>::infinity();
    }
    const std::size_t n = channels[0].size();
    const std::size_t block = static_cast<std::size_t>(0.4 * rate);
    const std::size_t hop = block / 4;
    // Squared K-weighted samples summed over channels (all weights 1 for mono and stereo).
    std::vector<double> power(n, 0.0);
    for (const auto& ch : channels) {
        Biquad a = shelf(rate), b = highpass(rate);
        for (std::size_t i = 0; i < n; ++i) {
            const double y = b.process(a.process(ch[i]));
            power[i] += y * y;
        }
    }
    std::vector<double> blocks;
    // A clip shorter than one block is measured as a single block over its whole length.
    if (n < block) {
        double s = 0;
        for (double p : power) {
            s += p;
        }
        blocks.push_back(s / static_cast<double>(n));
    } else {
        // Only full blocks count: one second at 44100 gives blocks of 17640 every 4410 samples, 7
        // in all.
        for (std::size_t start = 0; start + block <= n; start += hop) {
            double s = 0;
            for (std::size_t i = start; i < start + block; ++i) {
                s += power[i];
            }
            blocks.push_back(s / static_cast<double>(block));
        }
    }
    auto lufs = [](double z) { return -0.691 + 10 * std::log10(z); };
    auto gatedMean = [&](double gate) {
        double s = 0;
        int count = 0;
        for (double z : blocks) {
            if (z > 0 && lufs(z) > gate) {
                s += z;
                ++count;
            }
        }
        // Zero means no block passed the gate; both uses below turn it into minus infinity.
        return count ? s / count : 0.0;
    };
    const double absolute = gatedMean(-70);
    if (absolute <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    // Means are taken of power, not decibels. A first result of -20 sets this gate at -30.
    const double relative = gatedMean(lufs(absolute) - 10);
    return relative > 0 ? lufs(relative) : -std::numeric_limits<double>::infinity();
}

double LoudnessMeter::peakDbfs(const std::vector<std::vector<double>>& channels) {
    double peak = 0;
    for (const auto& ch : channels) {
        for (double x : ch) {
            peak = std::max(peak, std::abs(x));
        }
    }
    return peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity();
}
