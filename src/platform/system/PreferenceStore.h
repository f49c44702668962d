#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/EngineModule.h"
#include "platform/WorkQueue.h"

namespace platform {

class Engine;

// Integer settings kept across runs, in one JSON file of the data folder. Changes live in memory
// until `save`, which hands the file's new text to a background writer (with its syncs, a
// write takes milliseconds, too long for a frame): the latest text wins, so saves in quick
// succession write once or twice, never a stale text last. `flush` waits for the writer; the
// pause notice and the store going away (the application closing) flush, saving what is unsaved
// first. Without threads the write happens within `save`. A damaged file (no JSON object, not a
// regular file, over the size cap) is set aside as "preferences.json.damaged" (then "-2", "-3",
// never over an earlier one), reported once, and the store starts from the defaults. A file that is
// there but cannot be read (permissions) is left as it is: the store starts from the defaults and
// never saves over it in this run.
class PreferenceStore : public EngineModule {
public:
    static constexpr std::string_view kFileName = "preferences.json";

    // Reads `file` now; a missing file is an empty store.
    explicit PreferenceStore(std::filesystem::path file,
                             WorkQueue::Mode mode = WorkQueue::defaultMode());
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
    // Queues an atomic write of the whole file; false without a warning when the file could not
    // be read at the start. A write that fails is reported (a warning) at the end of a frame or
    // at `flush`, and the values count as unsaved again.
    bool save();
    // Returns once every save so far is on disk (or has failed); false if the last one failed.
    bool flush();
    bool readOnly() const { return readOnly_; }

    const std::filesystem::path& file() const { return file_; }

    // Reports the writer's failures; in the engine, at the end of every frame.
    void endOfFrame() override;
    void applicationPaused(bool paused) override;

    struct Writer;

private:
    void load();
    // What the writer has finished: a failed write is logged and leaves the store unsaved.
    bool collectWrites();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool dirty_ = false;
    bool readOnly_ = false;
    std::shared_ptr<Writer> writer_;
    bool writing_ = false;
    WorkQueue::Ticket writeTicket_ = 0;
    // Last, so it stops (finishing the write under way) before the rest goes.
    WorkQueue queue_;
};

}  // namespace platform
