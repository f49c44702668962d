#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "platform/EngineModule.h"

namespace platform {

class Engine;

// Integer settings kept across runs, in one JSON file of the data folder. Changes live in memory
// until `save`; whatever is unsaved when the store goes away (the application closing) is saved
// then. A damaged file (no JSON object, not a regular file, over the size cap) is set aside as
// "preferences.json.damaged" (then "-2", "-3", never over an earlier one), reported once, and the
// store starts from the defaults. A file that is there but cannot be read (permissions) is left
// as it is: the store starts from the defaults and never saves over it in this run.
class PreferenceStore : public EngineModule {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Reads `file` now; a missing file is an empty store.
    explicit PreferenceStore(std::filesystem::path file);
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    ~PreferenceStore() override;

    // The store in the engine's data folder, read on first use.
    static PreferenceStore& of(Engine& engine);

    int getInt(std::string_view key, int defaultValue = 0) const;
    void setInt(std::string_view key, int value);
    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    // Every key goes; each then reads as its default.
    void deleteAll();
    // Writes the file atomically; false (with a warning logged) if it could not be written, and
    // false without one when the file could not be read at the start.
    bool save();
    bool readOnly() const { return readOnly_; }

    const std::filesystem::path& file() const { return file_; }

private:
    void load();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
};

}  // namespace platform
