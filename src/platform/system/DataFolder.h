#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/EngineModule.h"

namespace platform {

class Engine;

// The persistent data folder of this run (`Engine::dataDir()`): progress, preferences, the
// analytics log and crash reports live here. Created on first use. File names are plain names
// inside the folder; anything that would leave it is refused.
class DataFolder : public EngineModule {
public:
    explicit DataFolder(std::filesystem::path root);

    static DataFolder& of(Engine& engine);

    const std::filesystem::path& root() const { return root_; }
    // The folder exists (made now if needed); false with a warning logged if it cannot be made.
    bool ensureExists();
    std::filesystem::path path(std::string_view fileName) const;
    bool exists(std::string_view fileName) const;
    // The whole file as text, or false with `error` set.
    bool readText(std::string_view fileName, std::string& text, std::string& error) const;
    // Replaces the file atomically (see AtomicFile), or false with `error` set.
    bool writeText(std::string_view fileName, std::string_view text, std::string& error);

private:
    static bool isPlainName(std::string_view fileName);

    std::filesystem::path root_;
    bool created_ = false;
};

}  // namespace platform
