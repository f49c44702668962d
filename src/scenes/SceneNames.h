#pragma once

#include <string_view>

#include "stickers/GamesTable.h"

namespace scenes {

// The names scenes are loaded by; except the video scene they are also the history entries and
// the screen names of the analytics log. The games' scenes are named by the games table.
struct SceneNames {
    static constexpr std::string_view StartUp = "StartUp";
    static constexpr std::string_view MainMenu = "MainMenu";
    static constexpr std::string_view GameSelectionMenu = "GameSelectionMenu";
    static constexpr std::string_view SettingsMenu = "SettingsMenu";
    static constexpr std::string_view CreditsMenu = "CreditsMenu";
    static constexpr std::string_view Album = "Album";
    static constexpr std::string_view VideoPlaybackScene = "VideoPlaybackScene";
    static constexpr std::string_view HouseGame =
        stickers::GamesTable::of(stickers::Minigame::House).scene;
    static constexpr std::string_view RoadDrawingGame =
        stickers::GamesTable::of(stickers::Minigame::Car).scene;
    static constexpr std::string_view FlyingBookGame =
        stickers::GamesTable::of(stickers::Minigame::Book).scene;
    static constexpr std::string_view DownhillDrivingGame =
        stickers::GamesTable::of(stickers::Minigame::Downhill).scene;
    static constexpr std::string_view ChasingFlyingObjectsGame =
        stickers::GamesTable::of(stickers::Minigame::Chase).scene;
};

}  // namespace scenes
