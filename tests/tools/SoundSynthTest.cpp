#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LoudnessMeter.h"
#include "SoundSynth.h"

namespace {

SoundRecipe recipe(const std::string& name, const std::string& family) {
    SoundRecipe r;
    r.name = name;
    r.family = family;
    r.params["length"] = "0.8";  // short, to keep the sanitizer build quick
    return r;
}

}  // namespace

// Every family with its default parameters, once as a one-shot and once as a loop: sound comes
// out, it is finite, it stays under the peak ceiling and a second render gives the same samples.
TEST(SoundSynthTest, EveryFamilyRendersAudibleBoundedRepeatableSound) {
    for (const char* family :
         {"pop", "chime", "whoosh", "thump", "step", "voice", "engine", "rotor", "rocket", "water",
          "clock", "fire", "kettle", "slide", "clap", "confetti", "ambience", "chalk", "skid"}) {
        for (const std::string& name :
             {std::string("test-") + family, std::string("test-") + family + "-loop"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(SoundSynth::knowsFamily(family));
            const auto samples = SoundSynth::render(recipe(name, family));
            ASSERT_FALSE(samples.empty());
            bool finite = true;
            for (double x : samples) {
                finite = finite && std::isfinite(x);
            }
            EXPECT_TRUE(finite);
            const double peak = LoudnessMeter::peakDbfs({samples});
            EXPECT_LE(peak, -4.5 + 1e-9);
            EXPECT_GT(peak, -40.0);
            EXPECT_EQ(samples, SoundSynth::render(recipe(name, family)));
        }
    }
    EXPECT_FALSE(SoundSynth::knowsFamily("trumpet"));
    EXPECT_THROW(SoundSynth::render(recipe("x", "trumpet")), std::invalid_argument);
}

// Two recipes that differ only in name (and so in their noise seed) sound different: the
// footsteps of a walk do not repeat one sample.
TEST(SoundSynthTest, NamesSeedTheirOwnVariation) {
    EXPECT_NE(SoundSynth::render(recipe("chase-foot-l1", "step")),
              SoundSynth::render(recipe("chase-foot-l2", "step")));
}
