#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One line of a sound recipe file: `name family key=value ...`. Lists are comma separated.
// '#' starts a comment.
class SoundRecipe {
public:
    std::string name;
    std::string family;
    std::map<std::string, std::string> params;

    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    std::vector<double> numbers(const std::string& key, std::vector<double> fallback) const;
    bool isLoop() const;

    // Every recipe of a file, in file order. Throws with the file and line on a bad line or a
    // repeated name.
    static std::vector<SoundRecipe> readFile(const std::filesystem::path& path);
};
