// The baked sounds and music, read back through the catalogue and decoded with libvorbisfile.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LoudnessMeter.h"

namespace fs = std::filesystem;

namespace {

const fs::path kBaked = PEMMO_BAKED_DIR;
// Source assets, as opposed to baked ones: the list of required effect names is read from here, so
// the catalogue is checked against something other than itself.
const fs::path kSources = PEMMO_ASSET_SOURCE_DIR;

// One sample vector per channel, all of equal length, in the shape LoudnessMeter takes.
struct Decoded {
    long rate = 0;
    std::vector<std::vector<double>> channels;
};

// Decodes the whole file into memory. An empty result means that it couldn't be opened as Ogg
// Vorbis or that an error turned up partway, so a damaged clip never passes as a shorter one.
std::optional<Decoded> decode(const fs::path& path) {
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    Decoded d;
    d.rate = info->rate;
    d.channels.resize(static_cast<std::size_t>(info->channels));
    int section = 0;
    for (;;) {
        // The library owns the buffers behind pcm and reuses them on later reads, so the samples
        // are copied out at once. The count n is per channel, not a total over the channels.
        float** pcm = nullptr;
        const long n = ov_read_float(&file, &pcm, 4096, &section);
        // A negative count reports a gap or corrupt data. Reading could go on after it, but a
        // baked clip is expected to have none.
        if (n < 0) {
            ov_clear(&file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        for (std::size_t c = 0; c < d.channels.size(); ++c) {
            d.channels[c].insert(d.channels[c].end(), pcm[c], pcm[c] + n);
        }
    }
    ov_clear(&file);
    return d;
}

nlohmann::json catalogue() {
    std::ifstream in(kBaked / "data" / "GameSounds.json");
    return nlohmann::json::parse(in);
}

// How far the wrap from the last sample to the first jumps, against the large steps between
// neighbouring samples inside the track (their 99.9th percentile). A seamless loop stays below
// 1.5; a loop cut at an arbitrary point jumps many times further than the signal ever moves in
// one sample.
double seamRatio(const std::vector<double>& ch) {
    // Needs at least two samples, as a single one leaves no step to measure against.
    std::vector<double> steps;
    steps.reserve(ch.size());
    for (std::size_t i = 1; i < ch.size(); ++i) {
        steps.push_back(std::abs(ch[i] - ch[i - 1]));
    }
    // For 44100 samples there are 44099 steps and the index is 44054, so the 44 largest steps are
    // passed over and a few stray clicks inside the track can't raise the yardstick. nth_element
    // puts the right value at that position without sorting the rest.
    const auto at = steps.begin() + static_cast<long>(steps.size() * 999 / 1000);
    std::nth_element(steps.begin(), at, steps.end());
    // The floor of 1e-4 keeps a silent or nearly constant track from dividing by zero or by a tiny
    // number.
    return std::abs(ch.front() - ch.back()) / std::max(*at, 1e-4);
}

}  // namespace

TEST(BakedAudioTest, EveryEffectNameHasAPlayableClipInTheCatalogue) {
    const auto sounds = catalogue();
    std::set<std::string> names;
    std::map<std::string, std::string> clipOf;
    for (const auto& e : sounds.at("soundEffects")) {
        EXPECT_TRUE(names.insert(e.at("name").get<std::string>()).second) << e.at("name");
        // An effect's clip may be named differently from the effect, so files are looked up
        // through this map and not by effect name.
        clipOf[e.at("name")] = e.at("clip");
        const double volume = e.at("volume");
        EXPECT_GT(volume, 0.0) << e.at("name");
        EXPECT_LE(volume, 1.0) << e.at("name");
    }
    std::ifstream list(kSources / "sounds" / "names.txt");
    std::vector<std::string> wanted;
    for (std::string name; std::getline(list, name);) {
        wanted.push_back(name);
    }
    // Stops here if the list can't be opened, as the loop below would then pass with nothing
    // checked. Adding or removing a name in the list means changing this count too.
    ASSERT_EQ(wanted.size(), 121u) << "the name list itself is incomplete";
    for (const auto& name : wanted) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(clipOf.count(name)) << "no catalogue entry";
        const auto decoded = decode(kBaked / "sounds" / (clipOf[name] + ".ogg"));
        ASSERT_TRUE(decoded) << "missing or not Ogg Vorbis";
        EXPECT_EQ(decoded->rate, 44100);
        ASSERT_EQ(decoded->channels.size(), 1u) << "effects are mono";
        // 44100 / 20 is 2205 samples, or 50 ms at the rate checked above.
        EXPECT_GT(decoded->channels[0].size(), 44100u / 20) << "shorter than 50 ms";
        const double peak = LoudnessMeter::peakDbfs(decoded->channels);
        EXPECT_LE(peak, -3.0) << "too loud";
        EXPECT_GE(peak, -20.0) << "practically silent";
    }
}

TEST(BakedAudioTest, MusicSitsNearMinus16LufsAndLoopsWithoutAClick) {
    const auto sounds = catalogue();
    std::set<std::string> tracks;
    for (const auto& m : sounds.at("music")) {
        const std::string name = m.at("name");
        SCOPED_TRACE(name);
        tracks.insert(name);
        const auto decoded = decode(kBaked / "music" / (m.at("clip").get<std::string>() + ".ogg"));
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->rate, 44100);
        ASSERT_GE(decoded->channels.size(), 1u);
        EXPECT_GT(decoded->channels[0].size(), 44100u * 8) << "a loop of at least 8 s";
        // Accepts readings from -17 to -15 LUFS, measured over all channels together.
        EXPECT_NEAR(LoudnessMeter::integrated(decoded->channels), -16.0, 1.0);
        EXPECT_LE(LoudnessMeter::peakDbfs(decoded->channels), -1.0);
        for (const auto& ch : decoded->channels) {
            // Each channel is measured by itself, since a click in one could be missed in a mix of
            // them.
            EXPECT_LT(seamRatio(ch), 1.5);
        }
    }
    for (const char* wanted : {"menu-music", "house-music", "car-music", "book-music",
                               "downhill-music", "chase-music"}) {
        EXPECT_TRUE(tracks.count(wanted)) << wanted;
    }
}

TEST(BakedAudioTest, LoopingEffectsJoinTheirEndToTheirStart) {
    int loops = 0;
    const auto sounds = catalogue();
    for (const auto& e : sounds.at("soundEffects")) {
        const std::string name = e.at("name");
        // The length test must come first: for a shorter name, size() - 5 would wrap round to a
        // huge offset and substr would throw.
        if (name.size() < 5 || name.substr(name.size() - 5) != "-loop") {
            continue;
        }
        ++loops;
        SCOPED_TRACE(name);
        const auto decoded = decode(kBaked / "sounds" / (e.at("clip").get<std::string>() + ".ogg"));
        ASSERT_TRUE(decoded);
        EXPECT_LT(seamRatio(decoded->channels[0]), 1.5);
    }
    EXPECT_GT(loops, 0) << "no loops found: the name test above would have caught a lost list";
}

// The seam measure itself: a sine cut mid-cycle clicks, one cut on a whole cycle does not.
TEST(BakedAudioTest, SeamMeasureTellsACutFromAJoin) {
    // At 441 Hz a cycle takes 100 samples, so 44100 samples hold 441 whole cycles and the wrap is
    // one ordinary step of about 0.031, a ratio near 1. The extra 37 samples end the other at
    // about 0.385, and falling from there to 0 is some 12 ordinary steps.
    std::vector<double> whole(44100), cut(44100 + 37);
    for (std::size_t i = 0; i < cut.size(); ++i) {
        const double v = 0.5 * std::sin(2 * M_PI * 441 * static_cast<double>(i) / 44100);
        if (i < whole.size()) {
            whole[i] = v;
        }
        cut[i] = v;
    }
    EXPECT_LT(seamRatio(whole), 1.5);
    EXPECT_GT(seamRatio(cut), 5.0);
}
