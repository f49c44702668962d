#include "platform/system/PreferenceStore.h"

#include <limits>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/DataFolder.h"
#include "platform/system/Json.h"

namespace platform {

// The text waiting to be written, shared with the writer's job; guarded by `mutex`.
struct PreferenceStore::Writer {
    std::mutex mutex;
    std::filesystem::path file;
    std::optional<std::string> text;  // newer than what is on disk
    bool jobQueued = false;
    std::vector<std::string> failures;
    bool lastFailed = false;

    // Writes until no newer text is waiting; runs on the writer thread.
    void run() {
        for (;;) {
            std::string next;
            {
                const std::lock_guard lock(mutex);
                if (!text) {
                    jobQueued = false;
                    return;
                }
                next = std::move(*text);
                text.reset();
            }
            std::error_code ec;
            std::filesystem::create_directories(file.parent_path(), ec);
            std::string error;
            const bool ok = AtomicFile::write(file, next, error);
            const std::lock_guard lock(mutex);
            lastFailed = !ok;
            if (!ok) {
                failures.push_back(std::move(error));
            }
        }
    }
};

PreferenceStore::PreferenceStore(std::filesystem::path file, WorkQueue::Mode mode)
    : file_(std::move(file)), writer_(std::make_shared<Writer>()), queue_(mode) {
    writer_->file = file_;
    load();
}

PreferenceStore::~PreferenceStore() {
    flush();
}

PreferenceStore& PreferenceStore::of(Engine& engine) {
    if (PreferenceStore* existing = engine.module<PreferenceStore>()) {
        return *existing;
    }
    DataFolder& folder = DataFolder::of(engine);
    return engine.addModule<PreferenceStore>(folder.path(kFileName));
}

void PreferenceStore::load() {
    // What writes killed mid-way left behind; the data folder's lock keeps other copies out.
    AtomicFile::removeLeftovers(file_);
    std::string text;
    std::string error;
    std::optional<nlohmann::json> document;
    switch (AtomicFile::load(file_, text, error)) {
        case AtomicFile::ReadResult::Missing:
            return;
        case AtomicFile::ReadResult::Unreadable:
            // Not damage: the settings may be fine, so the file stays and is never saved over.
            readOnly_ = true;
            Log::warning("Cannot read the preferences file \"" + file_.string() + "\" (" + error +
                         "); using the defaults, and the file is left as it is and not saved");
            return;
        case AtomicFile::ReadResult::Ok:
            document = Json::parse(text, error);
            if (document && !document->is_object()) {
                document.reset();
                error = "not a JSON object";
            }
            break;
        case AtomicFile::ReadResult::Damaged:
            break;
    }
    if (!document) {
        // Keep the damaged file for a look later instead of overwriting it at the next save.
        std::string asideError;
        const auto aside = AtomicFile::moveAside(file_, ".damaged", asideError);
        Log::warning("Cannot read the preferences file \"" + file_.string() + "\" (" + error +
                     "); using the defaults" +
                     (aside ? ", the damaged file is kept as \"" + aside->string() + "\""
                            : ", and it cannot be kept aside: " + asideError));
        return;
    }
    for (const auto& [key, value] : document->items()) {
        if (const auto number = Json::wholeNumber(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max())) {
            values_[key] = static_cast<int>(*number);
        } else {
            Log::warning("Preference \"" + key + "\" in \"" + file_.string() +
                         "\" is not a whole number; it reads as its default");
        }
    }
}

int PreferenceStore::getInt(std::string_view key, int defaultValue) const {
    const auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

void PreferenceStore::setInt(std::string_view key, int value) {
    const auto found = values_.find(key);
    if (found == values_.end()) {
        values_.emplace(std::string(key), value);
    } else {
        found->second = value;
    }
    dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void PreferenceStore::deleteKey(std::string_view key) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        values_.erase(found);
        dirty_ = true;
    }
}

void PreferenceStore::deleteAll() {
    values_.clear();
    dirty_ = true;
}

bool PreferenceStore::save() {
    if (readOnly_) {
        return false;  // said once, when loading
    }
    // Keys come out sorted either way; the ordered object would look each one up one by one,
    // which takes seconds for a store of many keys.
    nlohmann::json document = nlohmann::json::object();
    for (const auto& [key, value] : values_) {
        document[key] = value;
    }
    bool queue = false;
    {
        const std::lock_guard lock(writer_->mutex);
        writer_->text = Json::toText(document);
        queue = !writer_->jobQueued;
        writer_->jobQueued = true;
    }
    if (queue) {
        writeTicket_ = queue_.submit([writer = writer_] { writer->run(); });
    }
    writing_ = true;
    dirty_ = false;
    if (queue_.mode() == WorkQueue::Mode::Inline) {
        return flush();
    }
    return true;
}

bool PreferenceStore::flush() {
    if (dirty_) {
        save();
    }
    // One job writes every text given while it runs, and a new one is queued only once it has
    // ended, so the last job given is the one to wait for.
    queue_.finish(writeTicket_);
    return collectWrites();
}

bool PreferenceStore::collectWrites() {
    if (!writing_) {
        return true;
    }
    std::vector<std::string> failures;
    bool lastFailed = false;
    bool idle = false;
    {
        const std::lock_guard lock(writer_->mutex);
        failures.swap(writer_->failures);
        lastFailed = writer_->lastFailed;
        idle = !writer_->jobQueued;
    }
    for (const std::string& error : failures) {
        Log::warning("Cannot save the preferences: " + error);
    }
    if (idle) {
        writing_ = false;
        if (lastFailed) {
            dirty_ = true;  // tried again at the next save, the pause notice or the end
            return false;
        }
    }
    return true;
}

void PreferenceStore::endOfFrame() {
    collectWrites();
}

void PreferenceStore::applicationPaused(bool paused) {
    if (paused) {
        flush();
    }
}

}  // namespace platform
