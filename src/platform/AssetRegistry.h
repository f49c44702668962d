#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

// Kinds of baked asset, each in its own folder of the asset root.
enum class AssetKind {
    Atlas,  // atlases/<name>.json with atlases/<name>.png
    Sound,  // sounds/<name>.ogg or sounds/<name>.wav
    Music,  // music/<name>.ogg or music/<name>.wav
    Video,  // videos/<name>.webm
    Data,   // data/<name>.json
    Font,   // fonts/<name>.ttf
};

// Finds baked assets by kind and name under one root folder. An artist's file of the same name
// and format replaces a baked one without any code change.
class AssetRegistry {
public:
    AssetRegistry() = default;
    explicit AssetRegistry(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    void setRoot(std::filesystem::path root) { root_ = std::move(root); }

    // The file of this asset, or nothing when no such file exists.
    std::optional<std::filesystem::path> find(AssetKind kind, std::string_view name) const;
    static std::string_view folder(AssetKind kind);

private:
    std::filesystem::path root_;
};

}  // namespace platform
