#pragma once

#include "Dsp.h"
#include "SoundRecipe.h"

// Renders one recipe into mono samples at 44100 Hz. Families are parametric (pops, chimes,
// whooshes, thumps, footsteps, engines, water, clocks, voices ...), so a recipe line is a few
// numbers. Names ending in "-loop" are folded with a crossfade so they loop without a click.
// The result is set to the recipe's `lufs` (default -18, loops -22) unless its peak would then
// pass the recipe's `peak` ceiling (dBFS, default -4.5).
class SoundSynth {
public:
    static dsp::Buffer render(const SoundRecipe& recipe);
    static bool knowsFamily(const std::string& family);
};
