/*
 * Writes two small files into a temporary folder and looks them up by kind and bare name, where
 * the kind decides the folder and the extension.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/AssetRegistry.h"

using platform::AssetKind;
using platform::AssetRegistry;

TEST(AssetRegistryTest, FindsAssetsByKindAndNameAndRefusesPaths) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "assets-test";
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::create_directories(root / "atlases");
    std::ofstream(root / "sounds" / "pop.wav") << "x";
    std::ofstream(root / "atlases" / "pemmo-trousers.json") << "{}";
    // Each stream above is a temporary that closes at the end of its statement, so the files are
    // complete by now.
    const AssetRegistry assets(root);

    EXPECT_EQ(assets.find(AssetKind::Sound, "pop"), root / "sounds" / "pop.wav");
    EXPECT_EQ(assets.find(AssetKind::Atlas, "pemmo-trousers"),
              root / "atlases" / "pemmo-trousers.json");
    EXPECT_FALSE(assets.find(AssetKind::Sound, "missing"));
    EXPECT_FALSE(assets.find(AssetKind::Music, "pop"));  // another kind's folder
    // This path would lead back to the existing pop.wav, so an empty answer shows that the name
    // itself was refused.
    EXPECT_FALSE(assets.find(AssetKind::Sound, "../sounds/pop"));
    EXPECT_FALSE(assets.find(AssetKind::Sound, ""));
}
