/*
 * Turns a text score into two channels of samples. Reading takes one directive a line, unfolds
 * repeated groups and places each chord on a running beat count, with its pitches already
 * converted to frequencies. Rendering computes every note sample by sample, mixes it by gain and
 * pan, and finally levels the whole mix to the requested loudness. One noise source runs through
 * the entire render, so the order of voices and notes affects the noise samples.
 */
#include "MusicScore.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Dsp.h"
#include "LoudnessMeter.h"

using namespace dsp;

namespace {

// Counts semitones from A4: Bb3 is 11 - 1 + 12 * 4 - 69 = -11, about 233.1 Hz. Capital B is the
// note and small b the flat; accidentals may be stacked. A missing octave makes stoi throw.
double pitchOf(const std::string& name) {
    static const std::map<char, int> kSteps = {{'C', 0}, {'D', 2}, {'E', 4}, {'F', 5},
                                               {'G', 7}, {'A', 9}, {'B', 11}};
    if (name.size() < 2 || !kSteps.count(name[0])) {
        throw std::invalid_argument("bad pitch " + name);
    }
    int semis = kSteps.at(name[0]);
    std::size_t i = 1;
    for (; i < name.size() && (name[i] == '#' || name[i] == 'b'); ++i) {
        semis += name[i] == '#' ? 1 : -1;
    }
    const int octave = std::stoi(name.substr(i));
    return 440.0 * std::pow(2.0, (semis + 12 * (octave + 1) - 69) / 12.0);
}

// Each open group has its own list on the stack, above the output at the bottom, so groups can
// nest: ( C4/1 ( D4/1 )*2 )*2 gives C D D C D D. The brackets must be separate tokens.
std::vector<std::string> expand(std::vector<std::string> tokens) {
    std::vector<std::vector<std::string>> stack(1);
    for (const auto& t : tokens) {
        if (t == "(") {
            stack.emplace_back();
        } else if (t.rfind(")*", 0) == 0) {
            if (stack.size() < 2) {
                throw std::invalid_argument("unmatched )");
            }
            const int times = std::stoi(t.substr(2));
            // The group is taken off first, so that the top of the stack is the list enclosing it.
            // A count of zero drops the group.
            auto group = std::move(stack.back());
            stack.pop_back();
            for (int k = 0; k < times; ++k) {
                stack.back().insert(stack.back().end(), group.begin(), group.end());
            }
        } else {
            stack.back().push_back(t);
        }
    }
    if (stack.size() != 1) {
        throw std::invalid_argument("unmatched (");
    }
    return stack[0];
}

// One note of an instrument: samples from its start, `held` seconds long before release.
double instrument(const std::string& name, double f, double t, double held, Noise& noise) {
    // Stays 0 while the note is held, which keeps the release factor at 1. Instruments that do not
    // use it ring on at their own decay, however short the note.
    const double rel = std::max(0.0, t - held);
    auto release = [rel](double r) { return std::exp(-rel / r); };
    if (name == "marimba") {
        return ad(t, 0.002, 0.45) * std::sin(kTau * f * t) +
               0.2 * ad(t, 0.002, 0.08) * std::sin(kTau * f * 3.93 * t);
    }
    if (name == "bell") {
        return ad(t, 0.002, 1.0) * std::sin(kTau * f * t) +
               0.3 * ad(t, 0.002, 0.4) * std::sin(kTau * f * 2.76 * t) +
               0.1 * ad(t, 0.002, 0.2) * std::sin(kTau * f * 5.4 * t);
    }
    if (name == "pluck") {
        double y = 0;
        // Higher harmonics are weaker and die sooner: the fourth has a quarter of the amplitude
        // and a decay of 0.25 s against 0.5 s for the first.
        for (int h = 1; h <= 6; ++h) {
            y += std::sin(kTau * f * h * t) * ad(t, 0.003, 0.5 / std::sqrt(h)) / h;
        }
        return y * release(0.08);
    }
    if (name == "pad") {
        // The slightly detuned second sine beats slowly against the first, at 1.32 Hz for a 440 Hz
        // note. The division by 1.8, the sum of the three amplitudes, keeps the result within -1
        // to 1.
        const double env = std::min(1.0, t / 0.35) * release(0.5);
        return env *
               (std::sin(kTau * f * t) + 0.5 * std::sin(kTau * f * 1.003 * t) +
                0.3 * std::sin(kTau * f * 2.002 * t)) /
               1.8;
    }
    if (name == "bass") {
        const double env =
            std::min(1.0, t / 0.01) * (0.6 + 0.4 * std::exp(-t / 0.3)) * release(0.08);
        return env * (std::sin(kTau * f * t) + 0.25 * std::sin(kTau * 2 * f * t));
    }
    if (name == "flute") {
        const double env = std::min(1.0, t / 0.06) * release(0.1);
        const double vib = 1 + 0.004 * std::sin(kTau * 5 * t) * std::min(1.0, t / 0.3);
        return env * (std::sin(kTau * f * vib * t) + 0.12 * std::sin(kTau * 3 * f * vib * t));
    }
    // The note's pitch is ignored, though the score must still give one because a rest sounds
    // nothing. The phase advances at 55 + 40 * exp(-t / 0.03) Hz, where 40 is 1.2 / 0.03.
    if (name == "kick") {
        // A soft felt drum: a low sine falling quickly from 95 to 55 Hz.
        return ad(t, 0.002, 0.09) * std::sin(kTau * (55 * t + 1.2 * (1 - std::exp(-t / 0.03))));
    }
    if (name == "shaker") {
        return ad(t, 0.004, 0.025) * noise.white() * 0.5;
    }
    throw std::invalid_argument("unknown instrument " + name);
}

// Seconds rendered past the held time, before the note is cut off. It has to suit the slowest
// decay: after 3 s a bell's 1 s decay is down to about 5 %.
double tailOf(const std::string& name) {
    if (name == "bell") {
        return 3.0;
    }
    if (name == "kick" || name == "shaker") {
        return 0.4;
    }
    return 1.5;
}

}  // namespace

MusicScore MusicScore::readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    MusicScore score;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = dsp::withoutComment(line);
        std::stringstream words(line);
        std::string word;
        if (!(words >> word)) {
            continue;
        }
        // Errors from the helpers know nothing of their place in the score; the catch below adds
        // the file and line number.
        try {
            if (word == "tempo") {
                words >> score.tempo;
            } else if (word == "volume") {
                words >> score.volume;
            } else if (word == "voice") {
                Voice v;
                words >> v.instrument;
                std::vector<std::string> tokens;
                bool notes = false;
                for (std::string w; words >> w;) {
                    // Settings such as gain=0.5 come first, then a colon standing alone, then the
                    // notes.
                    if (w == ":") {
                        notes = true;
                    } else if (!notes) {
                        const auto eq = w.find('=');
                        const std::string key = w.substr(0, eq);
                        const double value = std::stod(w.substr(eq + 1));
                        (key == "gain" ? v.gain : v.pan) = value;
                    } else {
                        tokens.push_back(w);
                    }
                }
                double beat = 0;
                for (const auto& t : expand(tokens)) {
                    const auto slash = t.find('/');
                    if (slash == std::string::npos) {
                        throw std::invalid_argument("note without length: " + t);
                    }
                    Note n;
                    n.beat = beat;
                    n.beats = std::stod(t.substr(slash + 1));
                    // C4+E4/2 becomes one note of two frequencies lasting 2 beats. A rest adds no
                    // frequency but still moves the beat on.
                    std::stringstream chord(t.substr(0, slash));
                    for (std::string p; std::getline(chord, p, '+');) {
                        if (p != "r") {
                            n.freqs.push_back(pitchOf(p));
                        }
                    }
                    beat += n.beats;
                    v.notes.push_back(std::move(n));
                }
                // The first voice fixes the length and the others must match it, so that all parts
                // end together. The tolerance absorbs rounding in sums of fractional beats.
                if (score.voices.empty()) {
                    score.beats = beat;
                } else if (std::abs(beat - score.beats) > 1e-9) {
                    throw std::invalid_argument("voice lasts " + std::to_string(beat) +
                                                " beats, the first " + std::to_string(score.beats));
                }
                score.voices.push_back(std::move(v));
            } else {
                throw std::invalid_argument("unknown word " + word);
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) + ": " +
                                     e.what());
        }
    }
    if (score.voices.empty()) {
        throw std::runtime_error(path.string() + ": no voices");
    }
    return score;
}

std::vector<std::vector<double>> MusicScore::render(bool loop, double lufs,
                                                    double tailSeconds) const {
    const double secondsPerBeat = 60 / tempo;
    // A loop gets no extra tail, as its ringing is folded back onto the start.
    const std::size_t length = samples(seconds()) + (loop ? 0 : samples(tailSeconds));
    std::vector<std::vector<double>> out(2, Buffer(length, 0.0));
    const std::size_t loopLength = samples(seconds());
    // Seeded from the tempo alone, so rendering the same score again repeats the same noise.
    Noise noise(hashName(std::to_string(tempo)));
    for (const auto& v : voices) {
        // Constant-power panning: -1 is fully left, 0 gives each side about 0.707, and the squares
        // of the two always sum to 1.
        const double left = std::cos((v.pan + 1) * M_PI / 4),
                     right = std::sin((v.pan + 1) * M_PI / 4);
        for (const auto& n : v.notes) {
            const std::size_t start = samples(n.beat * secondsPerBeat);
            const double held = n.beats * secondsPerBeat;
            const std::size_t span = samples(held + tailOf(v.instrument));
            for (double f : n.freqs) {
                for (std::size_t i = 0; i < span; ++i) {
                    std::size_t at = start + i;
                    // In an 8 s loop, a note ringing until 10.5 s puts its last 2.5 s at the
                    // beginning, so the seam sounds as if the music had already been playing.
                    if (loop) {
                        at %= loopLength;
                    } else if (at >= length) {
                        break;
                    }
                    // Time runs from the note's own start, not from the output position, so
                    // wrapping does not restart the envelope.
                    const double y =
                        v.gain *
                        instrument(v.instrument, f, static_cast<double>(i) / kRate, held, noise);
                    out[0][at] += y * left;
                    out[1][at] += y * right;
                }
            }
        }
    }
    // Loudness first, then a gentle limiter if a peak would pass -1 dBFS, then loudness again.
    for (int pass = 0; pass < 3; ++pass) {
        // Measured anew in each pass, because the limiter takes away some loudness. The limiter
        // also comes last, so the peak bound holds at the end even if the loudness falls slightly
        // short.
        const double gain = std::pow(10.0, (lufs - LoudnessMeter::integrated(out)) / 20);
        for (auto& ch : out) {
            for (double& x : ch) {
                x *= gain;
            }
        }
        const double ceiling = std::pow(10.0, -1.5 / 20);
        for (auto& ch : out) {
            for (double& x : ch) {
                const double a = std::abs(x);
                // Samples below about 0.589 pass unchanged; above that the curve bends smoothly
                // towards the ceiling of about 0.841. A sample of 1.0 comes out near 0.823, with
                // its sign kept.
                if (a > ceiling * 0.7) {
                    const double knee = ceiling * 0.7;
                    x = std::copysign(
                        knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)), x);
                }
            }
        }
    }
    return out;
}
