/*
 * Renders a recipe as one mono buffer. render looks up the family in a table, seeds one noise
 * source and lets the family function fill a buffer of the asked length. A loop is rendered too
 * long and folded over itself, a one-shot is faded at its end, and both then get a single gain set
 * by loudness and peak. Family functions therefore only have to balance their own parts, not hit
 * an absolute level. Their random draws come from the one source in order, so adding or moving a
 * draw changes the noise after it.
 */
#include "SoundSynth.h"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "LoudnessMeter.h"

using namespace dsp;

namespace {

using Family = std::function<Buffer(const SoundRecipe&, Noise&, double length)>;

// Advances the caller's phase by one sample and returns its sine. Because the phase accumulates,
// freq may change on every call without a jump in the wave, which sin(kTau * freq * t) would
// cause. One subtraction is enough to wrap as long as freq stays below kRate. Each tone needs its
// own phase variable.
double sineAt(double& phase, double freq) {
    phase += kTau * freq / kRate;
    if (phase > kTau) {
        phase -= kTau;
    }
    return std::sin(phase);
}

// A soft sine blip whose pitch falls from pitch*(1+drop) to pitch: bubbles, buttons, pops.
Buffer pop(const SoundRecipe& r, Noise&, double length) {
    const double pitch = r.number("pitch", 700), drop = r.number("drop", 0.6);
    const double harm = r.number("harm", 0.15), decay = r.number("decay", length / 4);
    Buffer out(samples(length));
    double ph = 0, ph2 = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // With the defaults the pitch starts at 700 * 1.6 = 1120 Hz, is near 855 Hz after 25 ms
        // and settles towards 700.
        const double f = pitch * (1 + drop * std::exp(-t / 0.025));
        out[i] = ad(t, 0.003, decay) * (sineAt(ph, f) + harm * sineAt(ph2, 2 * f));
    }
    return out;
}

// Struck tones, one after another: bell (tone=bell) or wooden bar (tone=wood) partials.
Buffer chime(const SoundRecipe& r, Noise&, double length) {
    const double base = r.number("base", 660), step = r.number("step", 0.1);
    const double decay = r.number("decay", 0.35);
    const auto notes = r.numbers("notes", {0});
    const bool wood = r.text("tone", "bell") == "wood";
    // The partials are not whole multiples of the note, which gives the struck character. In both
    // tones the higher ones are quieter and die sooner. Any tone other than "wood" is a bell.
    const double ratios[3] = {1, wood ? 3.93 : 2.76, wood ? 9.8 : 5.4};
    const double gains[3] = {1, wood ? 0.25 : 0.35, wood ? 0.06 : 0.12};
    const double decays[3] = {1, wood ? 0.3 : 0.5, wood ? 0.12 : 0.25};
    Buffer out(samples(length));
    for (std::size_t n = 0; n < notes.size(); ++n) {
        const double f0 = base * semitones(notes[n]);
        // Notes are semitone offsets from base and start `step` seconds apart: at 0.1 the third
        // begins at 0.2 s. Each rings on to the end of the buffer, so they overlap, and one that
        // starts past the end adds nothing.
        const std::size_t start = samples(step * static_cast<double>(n));
        for (int p = 0; p < 3; ++p) {
            const double f = f0 * ratios[p];
            // Very high partials are dropped. For wood, the third one goes once the note is above
            // about 1633 Hz (16000 / 9.8).
            if (f > 16000) {
                continue;
            }
            for (std::size_t i = start; i < out.size(); ++i) {
                const double t = static_cast<double>(i - start) / kRate;
                out[i] += gains[p] * ad(t, 0.002, decay * decays[p]) * std::sin(kTau * f * t);
            }
        }
    }
    return out;
}

// Band-passed noise whose centre sweeps from `from` to `to` Hz.
Buffer whoosh(const SoundRecipe& r, Noise& noise, double length) {
    const double from = r.number("from", 300), to = r.number("to", 1800);
    const double q = r.number("q", 1.2), peak = r.number("peakAt", 0.5);
    Buffer out(samples(length));
    Svf f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The sweep moves by equal ratios, not equal steps in Hz: from 300 to 1800 it passes about
        // 735 Hz halfway. The filter is retuned at each sample but keeps its state, so the noise
        // stays continuous.
        f.set(from * std::pow(to / from, t / length), q);
        out[i] = hump(t, length, peak) * f.band(noise.white());
    }
    return out;
}

// A soft low knock: falling sine plus a muffled noise tap.
Buffer thump(const SoundRecipe& r, Noise& noise, double length) {
    const double pitch = r.number("pitch", 90), click = r.number("click", 0.3);
    Buffer out(samples(length));
    Svf lp;
    lp.set(r.number("cutoff", 900), 0.7);
    double ph = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The knock starts at 2.5 times the pitch, 225 Hz for the default 90, and drops towards it
        // with a 20 ms time constant.
        const double f = pitch * (1 + 1.5 * std::exp(-t / 0.02));
        out[i] = ad(t, 0.002, length / 4) * sineAt(ph, f) +
                 click * ad(t, 0.001, 0.012) * lp.low(noise.white()) * 3;
    }
    return out;
}

// A footstep on dirt, wood (bridge) or a soft floor; each seed scuffs differently.
Buffer step(const SoundRecipe& r, Noise& noise, double length) {
    const std::string surface = r.text("surface", "dirt");
    // Here pitch is a factor and not a frequency: it scales both filters and the body tone
    // together.
    const double pitch = r.number("pitch", 1);
    Buffer out(samples(length));
    Svf lp, bp;
    // A surface that is neither dirt nor wood takes the soft values throughout: the 700 Hz
    // low-pass, little grit and the weaker, shorter knock.
    lp.set((surface == "dirt" ? 1400 : 700) * pitch, 0.8);
    bp.set(2600 * pitch, 2.5);
    double ph = 0;
    const double body = surface == "wood" ? 170 * pitch : 95 * pitch;
    const double grit = surface == "dirt" ? 0.5 : 0.12;
    const double knock = surface == "wood" ? 0.8 : 0.45;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.white();
        // About one sample in fifty passes at full strength and the rest at 0.3, which makes the
        // grit uneven. The draw happens for every surface, even where grit is low.
        const double crunch = (noise.uniform() < 0.02 ? 1.0 : 0.3) * bp.band(n);
        out[i] = ad(t, 0.004, 0.03) * lp.low(n) * 2 + grit * ad(t, 0.002, 0.05) * crunch +
                 knock * ad(t, 0.002, surface == "wood" ? 0.06 : 0.025) * sineAt(ph, body);
    }
    return out;
}

// A small creature's voice: harmonics of a gliding pitch through vowel formants.
Buffer voice(const SoundRecipe& r, Noise& noise, double length) {
    const auto contour = r.numbers("contour", {420, 520});
    const std::string vowels = r.text("vowels", "a");
    const double vib = r.number("vib", 0.02), breath = r.number("breath", 0.05);
    static const std::map<char, std::array<double, 3>> kFormants = {{'a', {900, 1400, 2900}},
                                                                    {'o', {600, 1000, 2700}},
                                                                    {'e', {600, 2200, 3000}},
                                                                    {'i', {420, 2600, 3400}},
                                                                    {'u', {420, 900, 2600}}};
    Buffer out(samples(length));
    Svf f[3];
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        // Pitch contour: piecewise linear through the given points.
        const double pos = x * static_cast<double>(contour.size() - 1);
        // For two or more points, k stops at the last but one so that k + 1 stays inside the list.
        // With three points, x = 0.75 gives pos 1.5 and so the middle of the second segment.
        const std::size_t k = std::min(static_cast<std::size_t>(pos), contour.size() - 2);
        const double pitch =
            (contour[k] + (contour[k + 1] - contour[k]) * (pos - static_cast<double>(k))) *
            (1 + vib * std::sin(kTau * 5.5 * t));
        // This phase counts cycles, not radians. Dropping whole cycles leaves the harmonics below
        // unchanged because h is an integer.
        phase += pitch / kRate;
        phase -= std::floor(phase);
        double src = 0;
        // Harmonics stop below 6000 Hz, so their number follows the pitch: 14 of them at 420 Hz,
        // fewer as it rises.
        for (int h = 1; h * pitch < 6000; ++h) {
            src += std::sin(kTau * phase * h) / std::pow(h, 1.1);
        }
        src += breath * noise.white();
        // Vowel: blend between successive vowels of the word.
        const double vpos = x * static_cast<double>(vowels.size() - 1);
        // With a single vowel v and w are both 0 and the formants stand still. For "ai", halfway
        // through, the first formant is midway between 900 and 420, at 660 Hz.
        const std::size_t v = std::min(static_cast<std::size_t>(vpos), vowels.size() - 1);
        const std::size_t w = std::min(v + 1, vowels.size() - 1);
        const double blendV = vpos - static_cast<double>(v);
        // at() throws for a letter outside a, o, e, i and u.
        const auto& fa = kFormants.at(vowels[v]);
        const auto& fb = kFormants.at(vowels[w]);
        double y = 0;
        const double fg[3] = {1, 0.7, 0.25};
        for (int j = 0; j < 3; ++j) {
            f[j].set(fa[j] + (fb[j] - fa[j]) * blendV, 6);
            y += fg[j] * f[j].band(src);
        }
        // A 30 ms rise and an 80 ms fall keep the voice from starting or stopping on a step.
        out[i] = y * std::min(1.0, t / 0.03) * std::min(1.0, (length - t) / 0.08);
    }
    return out;
}

// Toy engines: a buzzing harmonic tone with putt-putt amplitude; mode loop, rev or stop.
Buffer engine(const SoundRecipe& r, Noise& noise, double length) {
    const double pitch = r.number("pitch", 70), bright = r.number("bright", 0.5);
    const double chug = r.number("chug", 0.5);
    const std::string mode = r.text("mode", "loop");
    Buffer out(samples(length));
    Svf lp;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        double speed = 1, gain = 1;
        // A rev doubles the speed at x = 0.3125 and is back to normal from x = 0.625, while its
        // gain fades over the last fifth. A stop slows to 0.4 of the speed as it dies away. Any
        // other mode runs steadily.
        if (mode == "rev") {
            speed = 1 + 1.0 * std::sin(M_PI * std::min(1.0, x * 1.6));
            gain = std::min(1.0, x * 20) * std::min(1.0, (1 - x) * 5);
        } else if (mode == "stop") {
            speed = 1 - 0.6 * x;
            gain = std::pow(1 - x, 1.5);
        }
        const double f = pitch * speed;
        phase += f / kRate;
        phase -= std::floor(phase);
        double tone = 0;
        for (int h = 1; h <= 8; ++h) {
            // Each harmonic is `bright` times the one before: 1, 0.5, 0.25 and so on at the
            // default. At 0 only the fundamental is left.
            tone += std::sin(kTau * phase * h) * std::pow(bright, h - 1);
        }
        // Within each cycle the gain climbs from 1 - chug to 1, then drops back when the phase
        // wraps. The drop is not heard as a step in the tone, since all the harmonics are at zero
        // there.
        const double putt = 1 - chug * 0.5 * (1 + std::cos(kTau * phase * 0.5));
        lp.set(900 + 1200 * bright * speed, 0.9);
        out[i] = gain * lp.low(tone * putt + 0.15 * noise.white());
    }
    return out;
}

// Helicopter rotor: a low hum chopped by noise bursts at `rate` Hz.
Buffer rotor(const SoundRecipe& r, Noise& noise, double length) {
    const double rate = r.number("rate", 13), pitch = r.number("pitch", 110);
    Buffer out(samples(length));
    Svf bp;
    bp.set(r.number("cutoff", 500), 1.2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Cubing narrows the raised cosine into short beats: where it stands at 0.5, only 0.125 is
        // left. Just the noise is chopped; the two hum sines keep a steady level.
        const double chop = std::pow(0.5 + 0.5 * std::cos(kTau * rate * t), 3);
        out[i] = chop * bp.band(noise.white()) * 2 + 0.3 * std::sin(kTau * pitch * t) +
                 0.1 * std::sin(kTau * pitch * 2 * t);
    }
    return out;
}

// A rocket's soft roar: rumbling low noise with a gentle hiss on top.
Buffer rocket(const SoundRecipe& r, Noise& noise, double length) {
    Buffer out(samples(length));
    Svf lp, bp;
    lp.set(r.number("cutoff", 320), 0.7);
    bp.set(2400, 0.8);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double n = noise.white();
        // One noise sample feeds both filters, so roar and hiss come from the same source. The
        // roar swells between 1.3 and 1.9 three times a second.
        out[i] = lp.low(n) * (1.6 + 0.3 * std::sin(kTau * 3 * t)) + 0.08 * bp.band(n);
    }
    return out;
}

// Running water: filtered noise with rising bubble chirps; mode loop, start or stop.
Buffer water(const SoundRecipe& r, Noise& noise, double length) {
    const double bubbles = r.number("bubbles", 12), hiss = r.number("hiss", 0.6);
    const std::string mode = r.text("mode", "loop");
    Buffer out(samples(length));
    Svf lp, hp;
    lp.set(r.number("cutoff", 2200), 0.7);
    hp.set(250, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        double gain = 1;
        // A start rises over the first quarter, holds until two thirds and then falls to nothing.
        // A stop falls from the first sample. The gain covers only the hiss; the bubbles are added
        // afterwards at their own level.
        if (mode == "start") {
            gain = std::min(1.0, x * 4) * std::min(1.0, (1 - x) * 3);
        } else if (mode == "stop") {
            gain = std::pow(1 - x, 2);
        }
        out[i] = gain * hiss * hp.high(lp.low(noise.white()));
    }
    // Bubbles are counted per second of the length passed in, which for a loop includes the part
    // to be folded: a 4 s loop is rendered as 4.5 s and gets 54 at the default 12.
    const int count = static_cast<int>(bubbles * length);
    for (int b = 0; b < count; ++b) {
        // Starting no later than 60 ms before the end leaves room for the whole 50 ms chirp.
        const std::size_t start = samples(noise.range(0, length - 0.06));
        const double f0 = noise.range(350, 900), a = noise.range(0.15, 0.45);
        for (std::size_t i = start; i < std::min(out.size(), start + samples(0.05)); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            // The squared term makes the pitch climb as f0 * (1 + 80 t): a 500 Hz bubble has
            // reached 980 Hz after 12 ms.
            out[i] += a * ad(t, 0.002, 0.012) * std::sin(kTau * f0 * (t + t * t * 40));
        }
    }
    return out;
}

// Tick-tock: two wooden clicks per `period` seconds.
Buffer clock(const SoundRecipe& r, Noise&, double length) {
    const double period = r.number("period", 1.0), pitch = r.number("pitch", 1900);
    Buffer out(samples(length));
    for (double at = 0.02; at < length; at += period / 2) {
        // With a period of 1, clicks fall at 0.02, 0.52, 1.02 and so on. The remainders 0.02 and
        // 0.52 lie on either side of 0.25, well clear of it, so rounding can't swap tick and tock.
        const bool tock = std::fmod(at, period) > period / 4;
        const double f = tock ? pitch * 0.8 : pitch;
        const std::size_t start = samples(at);
        for (std::size_t i = start; i < std::min(out.size(), start + samples(0.08)); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            out[i] +=
                ad(t, 0.001, 0.012) * (std::sin(kTau * f * t) + 0.4 * std::sin(kTau * f * 2.7 * t));
        }
    }
    return out;
}

// A cosy fire: low rumble and scattered crackles.
Buffer fire(const SoundRecipe& r, Noise& noise, double length) {
    Buffer out(samples(length));
    Svf lp, bp;
    lp.set(250, 0.7);
    bp.set(3000, 1.5);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = lp.low(noise.white()) * 1.5;
    }
    // The count scales with the length, rounded down. Crackles are added over the finished rumble,
    // which the loop above assigned and did not add.
    const int crackles = static_cast<int>(r.number("crackles", 9) * length);
    for (int c = 0; c < crackles; ++c) {
        const std::size_t start = samples(noise.range(0, length - 0.02));
        const double a = noise.range(0.2, 0.7);
        for (std::size_t i = start; i < std::min(out.size(), start + samples(0.015)); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            // The band-pass is shared, so its state carries over from one crackle to the next.
            out[i] += a * ad(t, 0.0005, 0.003) * bp.band(noise.white()) * 3;
        }
    }
    return out;
}

// A kettle on the boil: bubbling water under a soft, wavering whistle.
Buffer kettle(const SoundRecipe& r, Noise& noise, double length) {
    // The water reads this same recipe, so bubbles, hiss, cutoff and mode work for a kettle too.
    // Mode shapes only the water; the whistle is steady.
    Buffer out = water(r, noise, length);
    const double pitch = r.number("pitch", 1250);
    double ph = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The whistle wavers by 1 percent four times a second, 12.5 Hz either way at the default
        // pitch.
        out[i] = out[i] * 0.6 + 0.35 * sineAt(ph, pitch * (1 + 0.01 * std::sin(kTau * 4 * t)));
    }
    return out;
}

// Sliding furniture: doors, drawers, curtains. A muffled slide, an optional gentle creak, and a
// soft knock at the start or the end.
Buffer slide(const SoundRecipe& r, Noise& noise, double length) {
    const double cutoff = r.number("cutoff", 900), creak = r.number("creak", 0);
    const std::string knock = r.text("knock", "none");
    const double glass = r.number("glass", 0);
    Buffer out(samples(length));
    Svf lp;
    lp.set(cutoff, 0.8);
    double ph = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        // For a knock at the end, the slide is given the first 70 percent of the length and the
        // knock starts at 72 percent, so the furniture stops moving before it hits.
        const double slideGain = hump(t, knock == "end" ? length * 0.7 : length, 0.3);
        out[i] = slideGain * lp.low(noise.white()) * 2;
        if (creak > 0) {
            const double f = 260 + 140 * std::sin(M_PI * x) + 30 * std::sin(kTau * 7 * t);
            // tanh flattens the tops of the sine and so adds odd harmonics, which turn a plain
            // tone into a creak. The creak follows the slide's own gain.
            out[i] += creak * slideGain * 0.3 * std::tanh(2 * sineAt(ph, f));
        }
    }
    // Any text other than "none" and "end" puts the knock at the start. It has its own filter and
    // its own noise draws.
    if (knock != "none") {
        const double at = knock == "end" ? length * 0.72 : 0.0;
        Svf klp;
        klp.set(700, 0.8);
        const std::size_t start = samples(at);
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            out[i] += 1.3 * ad(t, 0.002, 0.045) *
                      (std::sin(kTau * r.number("knockPitch", 120) * t) + klp.low(noise.white()));
        }
    }
    if (glass > 0) {
        const double f = 2600;
        for (std::size_t i = 0; i < out.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            out[i] += glass * ad(t - length * 0.5, 0.002, 0.25) * std::sin(kTau * f * t) * 0.4;
        }
    }
    return out;
}

// Applause of small hands: many soft noise claps.
Buffer clap(const SoundRecipe& r, Noise& noise, double length) {
    Buffer out(samples(length));
    const int claps = static_cast<int>(r.number("claps", 30));
    for (int c = 0; c < claps; ++c) {
        // Claps begin within the first 85 percent, leaving the end to thin out.
        const double at = noise.range(0, length * 0.85);
        Svf bp;
        // Every clap gets a fresh filter with its own centre, so no two hands need sound alike.
        // Its loudness depends on where it falls in the whole applause.
        bp.set(noise.range(900, 2000), 1.5);
        const double a = noise.range(0.3, 1) * hump(at, length, 0.3);
        const std::size_t start = samples(at);
        for (std::size_t i = start; i < std::min(out.size(), start + samples(0.05)); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            out[i] += a * ad(t, 0.001, 0.01) * bp.band(noise.white());
        }
    }
    return out;
}

// Confetti: little pops and a sparkle of high bells.
Buffer confetti(const SoundRecipe& r, Noise& noise, double length) {
    Buffer out(samples(length));
    // Semitones of a major pentatonic scale, used over two octaves. Sparks overlap at random, and
    // these notes sit well together in any mix.
    const double scale[5] = {0, 2, 4, 7, 9};
    const int sparks = static_cast<int>(r.number("sparks", 14));
    for (int s = 0; s < sparks; ++s) {
        const double at = noise.range(0, length * 0.6);
        const double f = 1320 * semitones(scale[noise.next() % 5] +
                                          12.0 * static_cast<double>(noise.next() % 2));
        const double a = noise.range(0.2, 0.5);
        const std::size_t start = samples(at);
        for (std::size_t i = start; i < out.size(); ++i) {
            const double t = static_cast<double>(i - start) / kRate;
            out[i] += a * ad(t, 0.002, 0.12) * std::sin(kTau * f * t);
        }
    }
    SoundRecipe popRecipe;
    // pop reads only the parameters, so this recipe needs no name or family. The values are text
    // because the map holds text. Each pop starts at 500 * 2.2 = 1100 Hz.
    popRecipe.params = {{"pitch", "500"}, {"drop", "1.2"}};
    for (double at : {0.0, 0.05, 0.11}) {
        const Buffer p = pop(popRecipe, noise, 0.12);
        const std::size_t start = samples(at);
        // The second test cuts a pop off at the end of a short buffer.
        for (std::size_t i = 0; i < p.size() && start + i < out.size(); ++i) {
            out[start + i] += 0.8 * p[i];
        }
    }
    return out;
}

// A calm outdoor bed: a soft chord breathing slowly, a little wind and a few birds.
Buffer ambience(const SoundRecipe& r, Noise& noise, double length) {
    const double base = r.number("base", 220), wind = r.number("wind", 0.3);
    const auto chord = r.numbers("chord", {0, 4, 7});
    Buffer out(samples(length));
    Svf lp;
    lp.set(r.number("windCutoff", 500), 0.6);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double pad = 0;
        for (std::size_t k = 0; k < chord.size(); ++k) {
            const double f = base * semitones(chord[k]);
            // Each chord note breathes between 0.2 and 1 at its own slow rate: 0.11, 0.14 and 0.17
            // Hz for the first three. They drift apart, so the chord doesn't pulse as a block.
            pad += std::sin(kTau * f * t) *
                   (0.6 + 0.4 * std::sin(kTau * (0.11 + 0.03 * static_cast<double>(k)) * t));
        }
        // Dividing by the number of notes keeps the pad within 0.25 however large the chord is.
        out[i] = 0.25 * pad / static_cast<double>(chord.size()) +
                 wind * lp.low(noise.white()) * (0.7 + 0.3 * std::sin(kTau * 0.07 * t));
    }
    const int birds = static_cast<int>(r.number("birds", 3));
    for (int b = 0; b < birds; ++b) {
        // A bird sings two to four chirps 0.11 s apart. The fourth ends 0.41 s after the first
        // begins, so the 0.6 s margin holds the whole song.
        const double at = noise.range(0.2, length - 0.6);
        const double f0 = noise.range(2600, 3600);
        const int chirps = 2 + static_cast<int>(noise.next() % 3);
        for (int c = 0; c < chirps; ++c) {
            const std::size_t start = samples(at + c * 0.11);
            for (std::size_t i = start; i < std::min(out.size(), start + samples(0.08)); ++i) {
                const double t = static_cast<double>(i - start) / kRate;
                // The pitch rises as f0 * (1 + 12 t), nearly doubling over the 80 ms chirp.
                out[i] += 0.12 * hump(t, 0.08, 0.3) * std::sin(kTau * f0 * (t + 6 * t * t));
            }
        }
    }
    return out;
}

// Chalk on a board, kept soft: a breathy band of noise in strokes; mode loop, start or stop.
Buffer chalk(const SoundRecipe& r, Noise& noise, double length) {
    const std::string mode = r.text("mode", "loop");
    Buffer out(samples(length));
    Svf bp, lp;
    bp.set(r.number("pitch", 2200), 1.8);
    lp.set(5000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        // The strokes swing the gain between 0.2 and 1, twice a second by default. Start and stop
        // replace this gain entirely, so `strokes` has no effect there.
        double gain = 0.6 + 0.4 * std::sin(kTau * r.number("strokes", 2) * t);
        if (mode == "start") {
            gain = ad(t, 0.005, 0.05) + 0.3 * hump(t, length, 0.3);
        } else if (mode == "stop") {
            gain = (1 - x) * 0.5 + 0.8 * ad(t - length * 0.6, 0.003, 0.03);
        }
        out[i] = gain * lp.low(bp.band(noise.white()));
    }
    return out;
}

// A tyre skid kept gentle: a falling squeal tone inside soft noise.
Buffer skid(const SoundRecipe& r, Noise& noise, double length) {
    const double pitch = r.number("pitch", 900);
    Buffer out(samples(length));
    Svf bp;
    bp.set(1400, 1.2);
    double ph = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate, x = t / length;
        // The squeal falls in a straight line to 70 percent of its pitch, from 900 to 630 Hz at
        // the default.
        out[i] = hump(t, length, 0.15) *
                 (0.5 * bp.band(noise.white()) + 0.3 * sineAt(ph, pitch * (1 - 0.3 * x)));
    }
    return out;
}

// The table that links a recipe's family word to its function, built once on the first call. A new
// family needs an entry here before a recipe can use it; both public methods look here.
const std::map<std::string, Family>& families() {
    static const std::map<std::string, Family> kFamilies = {
        {"pop", pop},           {"chime", chime}, {"whoosh", whoosh}, {"thump", thump},
        {"step", step},         {"voice", voice}, {"engine", engine}, {"rotor", rotor},
        {"rocket", rocket},     {"water", water}, {"clock", clock},   {"fire", fire},
        {"kettle", kettle},     {"slide", slide}, {"clap", clap},     {"confetti", confetti},
        {"ambience", ambience}, {"chalk", chalk}, {"skid", skid}};
    return kFamilies;
}

// Folds the tail of a render onto its head with an equal-power crossfade: the last sample then
// leads straight into the first.
Buffer foldLoop(const Buffer& in, std::size_t length) {
    // The input must be at least `length` long, and its surplus must not exceed `length`. render
    // keeps to this by adding at most a quarter.
    const std::size_t fade = in.size() - length;
    Buffer out(in.begin(), in.begin() + static_cast<long>(length));
    for (std::size_t i = 0; i < fade; ++i) {
        const double w = static_cast<double>(i) / static_cast<double>(fade);
        // At i = 0 the result is exactly in[length], the sample that followed the last one kept,
        // which is why the join is smooth. The squares of the two weights add up to 1, which holds
        // the level of noise steady; tones that line up exactly swell to about 1.41 in the middle.
        out[i] = in[i] * std::sin(w * M_PI / 2) + in[length + i] * std::cos(w * M_PI / 2);
    }
    return out;
}

}  // namespace

// Tells beforehand whether render would throw for this family.
bool SoundSynth::knowsFamily(const std::string& family) {
    return families().count(family) > 0;
}

Buffer SoundSynth::render(const SoundRecipe& recipe) {
    const auto it = families().find(recipe.family);
    if (it == families().end()) {
        throw std::invalid_argument(recipe.name + ": unknown family " + recipe.family);
    }
    // The same name and seed give the same noise. Changing the seed gives a variant, its fraction
    // is dropped, and 0 leaves the name's hash as it is.
    Noise noise(hashName(recipe.name) ^ static_cast<std::uint64_t>(recipe.number("seed", 0)));
    const double length = recipe.number("length", recipe.isLoop() ? 4.0 : 0.3);
    Buffer out;
    if (recipe.isLoop()) {
        // A 4 s loop gets 0.5 s extra and a 1 s loop 0.25 s. The family function sees the longer
        // length, so envelopes that follow x stretch over the extra part too.
        const double fade = std::min(0.5, length / 4);
        out = foldLoop(it->second(recipe, noise, length + fade), samples(length));
    } else {
        out = it->second(recipe, noise, length);
        // A short fade at the very end, so no one-shot stops on a step.
        const std::size_t tail = std::min(out.size(), samples(0.01));
        // Runs backwards from the end: the last sample is multiplied by 0 and earlier ones by
        // more. A buffer shorter than the fade is faded whole.
        for (std::size_t i = 0; i < tail; ++i) {
            out[out.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(tail);
        }
    }
    // Remove any offset (a quiet DC step clicks at the start), then set the peak.
    double mean = 0;
    for (double x : out) {
        mean += x;
    }
    // The lower bound of 1 avoids dividing by zero for an empty buffer.
    mean /= std::max<std::size_t>(1, out.size());
    double peak = 0;
    for (double& x : out) {
        // Only loops lose their mean. In a one-shot, subtracting it would lift the faded last
        // sample off zero and bring back a step. The peak is taken after this change, as the gain
        // below depends on it.
        x -= recipe.isLoop() ? mean : 0;
        peak = std::max(peak, std::abs(x));
    }
    // Loudness-match: every effect aims at one loudness (loops and beds quieter), unless that
    // would push its peak past the recipe's ceiling.
    const double ceiling = std::pow(10.0, recipe.number("peak", -4.5) / 20);
    const double lufs = recipe.number("lufs", recipe.isLoop() ? -22.0 : -18.0);
    // Silence is left as it is, since the ceiling is divided by the peak.
    if (peak > 0) {
        const double byLoudness = std::pow(10.0, (lufs - LoudnessMeter::integrated({out})) / 20);
        // The smaller gain wins. For a one-shot measured at -24 with a peak of 0.4, loudness asks
        // for 6 dB, a gain of 2.0, but the default ceiling of 0.596 allows only 1.49. It ends near
        // -20.5 instead of -18.
        const double gain = std::min(ceiling / peak, byLoudness);
        for (double& x : out) {
            x *= gain;
        }
    }
    return out;
}
