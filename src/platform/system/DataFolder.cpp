/*
 * Gives the engine's modules one folder for their files and refuses names that would lead out of
 * it. Reading and writing check the name and then leave the file work to AtomicFile; only writing
 * creates the folder first.
 */
#include "platform/system/DataFolder.h"

#include <system_error>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/system/AtomicFile.h"

namespace platform {

DataFolder::DataFolder(std::filesystem::path root) : root_(std::move(root)) {}

DataFolder& DataFolder::of(Engine& engine) {
    if (DataFolder* existing = engine.module<DataFolder>()) {
        return *existing;
    }
    return engine.addModule<DataFolder>(engine.dataDir());
}

bool DataFolder::ensureExists() {
    if (created_) {
        return true;
    }
    std::error_code ec;
    std::filesystem::create_directories(root_, ec);
    if (ec) {
        Log::warning("Cannot create the data folder \"" + root_.string() + "\": " + ec.message());
        return false;
    }
    // Set only on success, so a failed creation is tried again on the next call, while later calls
    // after a success skip the disk.
    created_ = true;
    return true;
}

// Without a slash, "../x" and "/x" are both refused. A null character would cut the name short in
// system calls: "a\0b" would open "a".
bool DataFolder::isPlainName(std::string_view fileName) {
    return !fileName.empty() && fileName != "." && fileName != ".." &&
           fileName.find('/') == std::string_view::npos &&
           fileName.find('\0') == std::string_view::npos;
}

// Joins without checking the name; the methods that touch the disk call isPlainName first.
std::filesystem::path DataFolder::path(std::string_view fileName) const {
    return root_ / std::filesystem::path(fileName);
}

bool DataFolder::exists(std::string_view fileName) const {
    std::error_code ec;
    return isPlainName(fileName) && std::filesystem::is_regular_file(path(fileName), ec);
}

bool DataFolder::readText(std::string_view fileName, std::string& text, std::string& error) const {
    if (!isPlainName(fileName)) {
        error = "not a file name of the data folder: \"" + std::string(fileName) + "\"";
        return false;
    }
    return AtomicFile::read(path(fileName), text, error);
}

bool DataFolder::writeText(std::string_view fileName, std::string_view text, std::string& error) {
    if (!isPlainName(fileName)) {
        error = "not a file name of the data folder: \"" + std::string(fileName) + "\"";
        return false;
    }
    // Comes after the name check, so a refused name does not create the folder.
    if (!ensureExists()) {
        error = "cannot create the data folder \"" + root_.string() + "\"";
        return false;
    }
    return AtomicFile::write(path(fileName), text, error);
}

}  // namespace platform
