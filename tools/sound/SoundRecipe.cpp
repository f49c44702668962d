/*
 * Parses recipe lines into a name, a family and a map of settings kept as text. Values are
 * converted only when a synth asks for them, so a malformed number surfaces in number or numbers
 * and not in readFile. The getters use the caller's fallback only when the key is absent.
 */
#include "SoundRecipe.h"

#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "Dsp.h"

double SoundRecipe::number(const std::string& key, double fallback) const {
    const auto it = params.find(key);
    if (it == params.end()) {
        return fallback;
    }
    std::size_t used = 0;
    const double v = std::stod(it->second, &used);
    // stod stops at the first character it can't use: "0.5s" uses 3 of 4 characters and is
    // refused.
    if (used != it->second.size()) {
        throw std::invalid_argument(name + ": " + key + " is not a number");
    }
    return v;
}

std::string SoundRecipe::text(const std::string& key, const std::string& fallback) const {
    const auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

std::vector<double> SoundRecipe::numbers(const std::string& key,
                                         std::vector<double> fallback) const {
    const auto it = params.find(key);
    if (it == params.end()) {
        return fallback;
    }
    std::vector<double> out;
    std::stringstream in(it->second);
    // "0,4,7" gives three values. A key with nothing after its "=" gives an empty list, not the
    // fallback.
    for (std::string item; std::getline(in, item, ',');) {
        out.push_back(std::stod(item));
    }
    return out;
}

bool SoundRecipe::isLoop() const {
    return name.size() > 5 && name.compare(name.size() - 5, 5, "-loop") == 0;
}

std::vector<SoundRecipe> SoundRecipe::readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    std::vector<SoundRecipe> recipes;
    std::set<std::string> names;
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        line = dsp::withoutComment(line);
        std::stringstream words(line);
        SoundRecipe r;
        // Blank and comment-only lines end here, already counted, so error messages keep the true
        // line number.
        if (!(words >> r.name)) {
            continue;
        }
        auto fail = [&](const std::string& why) {
            throw std::runtime_error(path.string() + ":" + std::to_string(lineNo) + ": " + why);
        };
        if (!(words >> r.family)) {
            fail("no family for " + r.name);
        }
        for (std::string word; words >> word;) {
            const auto eq = word.find('=');
            if (eq == std::string::npos || eq == 0) {
                fail("expected key=value, got " + word);
            }
            // The split is at the first "=", and a key given twice keeps its last value.
            r.params[word.substr(0, eq)] = word.substr(eq + 1);
        }
        if (!names.insert(r.name).second) {
            fail("repeated name " + r.name);
        }
        recipes.push_back(std::move(r));
    }
    return recipes;
}
